// One SQLite connection, used by one thread at a time. It remembers the damage that it meets.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/sqlite/sqlitestatement.h"

namespace qx {

class SqliteDatabase {
 public:
  explicit SqliteDatabase(std::string path);
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;
  ~SqliteDatabase() { Close(); }

  // The four ways to open answer SQLite's code.

  // For a file that we write: creates it when it is missing, and does not look inside.
  int Open();

  // For a file of the host's that we may change but never create: fails when it is missing, and does not
  // look inside.
  int OpenExisting();

  // For a staged copy. A missing file, an empty one and one that is no database all fail, and queries then
  // do not prepare. A file that is cut short opens, marked damaged, and gives the rows that are left.
  int OpenStaged();

  // The same for a file of the backup itself: nothing in its folder is created, changed or locked.
  int OpenInPlace();

  // Statements that are still prepared are finalised; their holders turn false.
  void Close();

  SqliteStatement Prepare(std::string_view sql) { return {connection_, sql}; }

  // Runs one statement to its end and answers SQLITE_OK or the error.
  int Execute(std::string_view sql);

  // Holds one read transaction from here on, which spares each lookup the locking of the file.
  void BeginReading();

  // Execute, for a lasting change to a staged copy that may be in the midst of that transaction.
  int ChangeSchema(std::string_view sql, bool may_fail = false);

  // Whether a read ended early or a write failed, at any time since the database was opened.
  bool damaged() const { return connection_->damaged; }

  // Whether SQLite found the file damaged, in any statement since the database was opened.
  bool corrupt() const { return connection_->corrupt; }

  // Whether any statement that prepared reads one of its tables, other than SQLite's own.
  bool has_read_table() const { return connection_->has_read_table; }

  const std::string& path() const { return connection_->path; }
  sqlite3* handle() const { return connection_->handle; }

  // Of the last failure, a failure to open included.
  int ErrorCode() const { return handle() != nullptr ? sqlite3_errcode(handle()) : open_result_; }

 private:
  int Connect(const std::string& name, int flags);
  int CheckContent();

  std::shared_ptr<SqliteConnection> connection_;
  int open_result_ = SQLITE_CANTOPEN;
  bool is_reading_ = false;
};

std::string GetLastErrorMessage(const SqliteDatabase& database);

}  // namespace qx
