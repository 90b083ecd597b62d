// One prepared statement.
#pragma once

#include <sqlite3.h>

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytereader.h"

namespace qx {

// What a connection shares with its statements, so that they may be destroyed in any order.
struct SqliteConnection {
  sqlite3* handle = nullptr;           // null once closed
  std::set<sqlite3_stmt*> statements;  // still prepared; closing finalises them
  std::string path;
  bool damaged = false;
  // SQLite found the file damaged, also in a lookup that was allowed to fail: records may be missing.
  bool corrupt = false;
  // A statement that prepared reads one of the app's tables; SQLite's own do not count.
  bool has_read_table = false;
  bool is_preparing_read = false;  // set while a prepare names such a table
};

// Says that bytes are to be bound as a blob, not as text.
struct Blob {
  ByteView bytes;
};

// A holder that did not prepare, or whose connection has closed, is false, yields no row and reads as 0
// and empty. Columns count from 0, parameters from 1.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(std::shared_ptr<SqliteConnection> connection, std::string_view sql);
  SqliteStatement(SqliteStatement&& other) noexcept { *this = std::move(other); }
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  ~SqliteStatement() { Finalize(); }

  explicit operator bool() const { return handle() != nullptr; }
  sqlite3_stmt* handle() const {
    return stmt_ != nullptr && connection_->handle != nullptr ? stmt_ : nullptr;
  }

  // SQLite's answer to the last prepare, bind or step.
  int last_result() const { return last_result_; }

  // Answers SQLite's code. An error is logged and marks the connection damaged, unless it only says that a
  // write was refused for the row's own values. Damage to the file marks it corrupt in any case.
  int Step();
  bool Next() { return Step() == SQLITE_ROW; }

  // For a lookup that the result can do without: its errors are logged, but are not the job's failure,
  // unless they say that the file is damaged.
  SqliteStatement& AllowToFail() {
    may_fail_ = true;
    return *this;
  }

  // Starts over with these parameters: `if (lookup.With(id).Next()) ...`. Texts and blobs are copied.
  template <typename... Values>
  SqliteStatement& With(const Values&... values) {
    Reset();
    [[maybe_unused]] int index = 0;
    (Bind(++index, values), ...);
    return *this;
  }

  // Rewinds, and sets every parameter to NULL.
  void Reset();
  void Bind(int index, std::integral auto value) { BindInt(index, static_cast<int64_t>(value)); }
  // No value binds NULL, which only `IS ?` matches.
  void Bind(int index, std::optional<int64_t> value);
  void Bind(int index, double value);
  void Bind(int index, std::string_view text);
  void Bind(int index, Blob blob);
  // A column of another statement's row, exactly as it is stored: `Bind(1, chats.ColumnValue(0))`.
  void Bind(int index, const sqlite3_value* value);

  int ColumnCount() const { return sqlite3_column_count(handle()); }
  // Lives as long as the process, so it can serve as a JSON key that is not copied.
  const char* ColumnName(int column) const;
  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL. Ask before reading the column.
  int ColumnType(int column) const { return sqlite3_column_type(handle(), column); }
  bool ColumnIsNull(int column) const { return ColumnType(column) == SQLITE_NULL; }
  int32_t ColumnInt(int column) const { return sqlite3_column_int(handle(), column); }
  int64_t ColumnInt64(int column) const { return sqlite3_column_int64(handle(), column); }
  double ColumnDouble(int column) const { return sqlite3_column_double(handle(), column); }
  // Up to the first zero byte.
  std::string ColumnText(int column) const { return std::string(ColumnTextView(column)); }

  // These three are borrowed until the next step, or until the column is read as another type.
  std::string_view ColumnTextView(int column) const;
  ByteView ColumnBlob(int column) const;
  const sqlite3_value* ColumnValue(int column) const { return sqlite3_column_value(handle(), column); }

  void Finalize();

 private:
  void BindInt(int index, int64_t value);
  void NoteBind(int result);

  std::shared_ptr<SqliteConnection> connection_;
  sqlite3_stmt* stmt_ = nullptr;
  int last_result_ = SQLITE_OK;
  bool may_fail_ = false;
  bool has_ended_ = false;
  bool has_logged_ = false;
  mutable std::vector<const char*> column_names_;
};

// Whether a write failed for the row's own values: a constraint, a type mismatch, its size.
bool IsRowRefused(int sqlite_result);

// Whether SQLite says that the file is damaged or no database, in a basic or an extended code.
bool IsDamage(int sqlite_result);

}  // namespace qx
