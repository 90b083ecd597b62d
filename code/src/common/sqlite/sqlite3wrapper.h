// A connection for bulk writes: the merge's primary copy, and databases of recovered records.
#pragma once

#include <memory>

#include "common/log.h"
#include "common/sqlite/sqlitedatabase.h"

namespace qx {

class SQLite3Wrapper : public SqliteDatabase {
 public:
  using SqliteDatabase::SqliteDatabase;

  // A failure of either is logged and marks the connection damaged.
  void BeginTransaction() { Execute("BEGIN"); }
  void CommitTransaction() { Execute("COMMIT"); }

  static void SQLiteErrorLog(const SqliteDatabase& database, SourceLine where = {}) {
    LogIn(LogLevel::Error, "SQLite3Wrapper::SQLiteErrorLog", {"SQLite Error : %s\n", where},
          GetLastErrorMessage(database));
  }
};

// Opens the file, creating a UTF-8 database when there is none. Null when it does not open.
inline std::unique_ptr<SQLite3Wrapper> CreateSQLite3Wrapper(std::string path) {
  auto wrapper = std::make_unique<SQLite3Wrapper>(std::move(path));
  if (wrapper->Open() != SQLITE_OK) return nullptr;
  return wrapper;
}

}  // namespace qx
