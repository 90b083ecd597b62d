#include "common/sqlite/sqlitestatement.h"

#include <mutex>
#include <set>
#include <utility>

#include "common/log.h"

namespace qx {
namespace {

// The names are those of our own queries and of the apps' schemas, so the set stays small.
const char* Intern(const char* name) {
  static std::mutex mutex;
  static std::set<std::string> names;
  const std::lock_guard lock(mutex);
  return names.emplace(name != nullptr ? name : "").first->c_str();
}

// SQLite would bind NULL for the null pointer of an empty view.
const char* DataOf(std::string_view bytes) {
  return bytes.empty() ? "" : bytes.data();
}

}  // namespace

SqliteStatement::SqliteStatement(std::shared_ptr<SqliteConnection> connection, std::string_view sql)
    : connection_(std::move(connection)) {
  connection_->is_preparing_read = false;
  last_result_ =
      sqlite3_prepare_v2(connection_->handle, DataOf(sql), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (IsDamage(last_result_)) connection_->corrupt = true;
  if (stmt_ == nullptr) return;
  connection_->statements.insert(stmt_);
  connection_->has_read_table = connection_->has_read_table || connection_->is_preparing_read;
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this == &other) return *this;
  Finalize();
  connection_ = std::move(other.connection_);
  stmt_ = std::exchange(other.stmt_, nullptr);
  last_result_ = other.last_result_;
  may_fail_ = other.may_fail_;
  has_ended_ = other.has_ended_;
  has_logged_ = other.has_logged_;
  column_names_ = std::move(other.column_names_);
  return *this;
}

int SqliteStatement::Step() {
  if (!*this) return SQLITE_MISUSE;
  // SQLite would begin again at the first row, and the caller would report the rows twice.
  if (has_ended_) return last_result_;
  last_result_ = sqlite3_step(stmt_);
  if (last_result_ == SQLITE_ROW) return last_result_;

  has_ended_ = true;
  const bool is_refusal = sqlite3_stmt_readonly(stmt_) == 0 && IsRowRefused(last_result_);
  if (last_result_ == SQLITE_DONE || is_refusal) return last_result_;
  if (!may_fail_) connection_->damaged = true;
  if (IsDamage(last_result_)) connection_->corrupt = true;
  // A lookup may meet the same damage for every row.
  if (!std::exchange(has_logged_, true)) {
    LogAt(LogLevel::Error, "step failed in %s : %s.", connection_->path, sqlite3_errmsg(connection_->handle));
  }
  return last_result_;
}

void SqliteStatement::Reset() {
  if (!*this) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  last_result_ = SQLITE_OK;
  has_ended_ = false;
}

void SqliteStatement::BindInt(int index, int64_t value) {
  if (*this) NoteBind(sqlite3_bind_int64(stmt_, index, value));
}

void SqliteStatement::Bind(int index, std::optional<int64_t> value) {
  if (*this) NoteBind(value ? sqlite3_bind_int64(stmt_, index, *value) : sqlite3_bind_null(stmt_, index));
}

void SqliteStatement::Bind(int index, double value) {
  if (*this) NoteBind(sqlite3_bind_double(stmt_, index, value));
}

void SqliteStatement::Bind(int index, std::string_view text) {
  if (*this) {
    NoteBind(sqlite3_bind_text64(stmt_, index, DataOf(text), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  }
}

void SqliteStatement::Bind(int index, Blob blob) {
  if (*this) {
    NoteBind(sqlite3_bind_blob64(stmt_, index, DataOf(blob.bytes), blob.bytes.size(), SQLITE_TRANSIENT));
  }
}

void SqliteStatement::Bind(int index, const sqlite3_value* value) {
  if (*this) NoteBind(sqlite3_bind_value(stmt_, index, value));
}

// A failed bind leaves NULL, and the query would then find nothing without anyone noticing.
void SqliteStatement::NoteBind(int result) {
  if (result == SQLITE_OK || has_ended_) return;
  last_result_ = result;
  has_ended_ = true;
  if (!may_fail_ && !IsRowRefused(result)) connection_->damaged = true;
  LogAt(LogLevel::Error, "bind failed in %s : %s.", connection_->path, sqlite3_errstr(result));
}

const char* SqliteStatement::ColumnName(int column) const {
  if (column_names_.empty()) {
    for (int i = 0; i < ColumnCount(); ++i) column_names_.push_back(Intern(sqlite3_column_name(stmt_, i)));
  }
  return column >= 0 && column < std::ssize(column_names_) ? column_names_[column] : "";
}

std::string_view SqliteStatement::ColumnTextView(int column) const {
  const unsigned char* text = sqlite3_column_text(handle(), column);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

ByteView SqliteStatement::ColumnBlob(int column) const {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(handle(), column));
  return bytes != nullptr ? ByteView(bytes, sqlite3_column_bytes(handle(), column)) : ByteView("");
}

void SqliteStatement::Finalize() {
  if (*this) {
    connection_->statements.erase(stmt_);
    sqlite3_finalize(stmt_);
  }
  stmt_ = nullptr;
  column_names_.clear();
}

bool IsRowRefused(int sqlite_result) {
  return sqlite_result == SQLITE_CONSTRAINT || sqlite_result == SQLITE_MISMATCH ||
         sqlite_result == SQLITE_TOOBIG;
}

bool IsDamage(int sqlite_result) {
  const int basic = sqlite_result & 0xff;
  return basic == SQLITE_CORRUPT || basic == SQLITE_NOTADB;
}

}  // namespace qx
