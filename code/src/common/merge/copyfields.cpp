#include "common/merge/copyfields.h"

#include <algorithm>

#include "common/log.h"
#include "common/text.h"

namespace qx {
namespace {

// The columns by which a table of a second copy can be read, generated ones included, in lower case as
// SQLite compares names. Empty when the copy has no such table, or SQLite cannot read its schema.
std::set<std::string> ReadableColumns(SqliteDatabase& second, const std::string& table) {
  SqliteStatement columns = second.Prepare(R"(
      SELECT lower(name) FROM pragma_table_xinfo(?1)
      WHERE EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE))");
  columns.AllowToFail().With(table);
  std::set<std::string> names;
  while (columns.Next()) names.insert(columns.ColumnText(0));
  return names;
}

enum class TableFit { Missing, Unmatched, Fits };

// An older version of the app may lack a column. Leaves in `fields` those that the copy's table has: one that
// it lacks gets the primary copy's default, as one that is not configured. Without a key field the rows
// cannot be matched.
TableFit FitCopyTable(SqliteDatabase& second, const std::string& table, FieldList& fields) {
  const std::set<std::string> columns = ReadableColumns(second, table);
  const auto is_readable = [&](const TableFieldInfo& field) {
    return field.field_name == "is_deleted" || columns.contains(ToLowerAscii(field.field_name));
  };
  // With `is_deleted` alone it is a table of that name, but not the app's.
  if (std::ranges::count_if(fields, is_readable) <= 1) return TableFit::Missing;
  for (const TableFieldInfo& field : fields) {
    if (is_readable(field)) continue;
    if (IsUniqueField(field)) {
      LogAt(LogLevel::Error, "Table %s of second file %s has no key field %s, and is not merged.", table,
            second.path(), field.field_name);
      return TableFit::Unmatched;
    }
    LogAt(LogLevel::Warning, "Table %s of second file %s has no field %s, which gets its default.", table,
          second.path(), field.field_name);
  }
  std::erase_if(fields, [&](const TableFieldInfo& field) { return !is_readable(field); });
  return TableFit::Fits;
}

}  // namespace

CopyFields MatchCopyFields(SqliteDatabase& second, const TableFieldMap& tables) {
  CopyFields copy;
  std::vector<std::string> missing;
  for (const auto& [table, fields] : tables) {
    FieldList kept = fields;
    const TableFit fit = FitCopyTable(second, table, kept);
    if (fit == TableFit::Missing) missing.push_back(table);
    if (fit == TableFit::Fits) copy.fields.emplace(table, std::move(kept));
    copy.is_whole = copy.is_whole && fit != TableFit::Unmatched;
  }
  if (missing.size() < tables.size()) {
    for (const std::string& table : missing) {
      LogAt(LogLevel::Warning, "Second file %s has no table %s.", second.path(), table);
    }
    return copy;
  }
  // A database of another app, or an empty one.
  LogAt(LogLevel::Error, "Second file %s holds none of the tables to merge, and is not merged.",
        second.path());
  copy.is_whole = false;
  return copy;
}

}  // namespace qx
