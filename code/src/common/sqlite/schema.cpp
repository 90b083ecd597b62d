#include "common/sqlite/schema.h"

#include <algorithm>

#include "common/sqlite/fieldrecord.h"
#include "common/sqlite/query.h"
#include "common/sqlite/sqlite3wrapper.h"
#include "common/text.h"

namespace qx {
namespace {

// The plan of an indexed lookup reads "SEARCH t USING INDEX i (a=? AND b=?)". One that does not prepare
// needs no index.
bool NeedsIndex(SqliteDatabase& database, std::string_view table, const std::vector<std::string>& columns) {
  SqliteStatement plan = database.Prepare("EXPLAIN QUERY PLAN SELECT 1 FROM " + QuoteName(table) + " WHERE " +
                                          BuildWhereClause(columns));
  if (!plan.Next()) return false;
  const std::string detail = plan.ColumnText(3);
  return !Contains(detail, "INTEGER PRIMARY KEY") && std::ranges::count(detail, '?') < std::ssize(columns);
}

}  // namespace

bool CheckIsTableExist(SqliteDatabase& database, std::string_view table) {
  constexpr std::string_view kSql =
      "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND tbl_name = ?";
  SqliteStatement count = database.Prepare(kSql);
  if (!count) {
    LogIn(LogLevel::Warning, "CheckIsTableExist", "Query failed! sql:{%s}, Sqlite3 error message:{%s}", kSql,
          GetLastErrorMessage(database));
  }
  return count.With(table).Next() && count.ColumnInt(0) == 1;
}

bool TableHasColumn(SqliteDatabase& database, std::string_view table, std::string_view column) {
  const std::vector<std::string> columns = GetColumnNames(database, table);
  return std::ranges::find(columns, column) != columns.end();
}

std::vector<std::string> GetColumnNames(SqliteDatabase& database, std::string_view table) {
  SqliteStatement columns = database.Prepare("PRAGMA table_info(" + QuoteName(table) + ")");
  std::vector<std::string> names;
  while (columns.Next()) names.push_back(columns.ColumnText(1));
  return names;
}

SdkResult AddIsDeletedColumn(SqliteDatabase& database, std::string_view table, int value) {
  const std::string sql =
      "ALTER TABLE " + QuoteName(table) + " ADD COLUMN is_deleted INTEGER DEFAULT " + std::to_string(value);
  if (!Query(database, sql)) return SdkResult::SqlPrepareError;
  if (database.ChangeSchema(sql) == SQLITE_OK) return SdkResult::Ok;
  SQLite3Wrapper::SQLiteErrorLog(database);
  return SdkResult::SqlStepError;
}

void EnsureIsDeletedColumn(SqliteDatabase& database, std::initializer_list<std::string_view> tables) {
  for (const std::string_view table : tables) {
    const std::vector<std::string> columns = GetColumnNames(database, table);
    if (!columns.empty() && std::ranges::find(columns, "is_deleted") == columns.end()) {
      AddIsDeletedColumn(database, table);
    }
  }
}

std::string EnsureIndex(SqliteDatabase& database, std::string_view table,
                        const std::vector<std::string>& columns) {
  // New pages of a file that was cut short would take the numbers of the lost ones.
  if (database.damaged() || !NeedsIndex(database, table, columns)) return {};
  std::string name = "qx_lookup_" + std::string(table) + "_" + Join(columns, "_");
  const std::string sql =
      "CREATE INDEX " + QuoteName(name) + " ON " + QuoteName(table) + "(" + JoinNames(columns) + ")";
  return database.ChangeSchema(sql, /*may_fail=*/true) == SQLITE_OK ? name : std::string();
}

}  // namespace qx
