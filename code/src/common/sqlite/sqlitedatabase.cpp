#include "common/sqlite/sqlitedatabase.h"

#include <utility>

#include "common/digest.h"
#include "common/log.h"
#include "platform/filesystem.h"

namespace qx {
namespace {

// Some builds of SQLite take any name that begins with "file:" for a URI.
std::string ToPlainName(const std::string& path) {
  return path.starts_with("file:") ? "./" + path : path;
}

// Every byte is escaped, so no "?", "#" or "%" of the path can be read as part of the URI.
std::string ToImmutableUri(std::string_view path) {
  std::string uri = "file:";
  for (const char& byte : path) uri.append("%").append(ToHex({&byte, 1}));
  return uri + "?immutable=1";
}

// An authorizer, which SQLite asks for every table and column that a statement names while it prepares.
int NoteTableRead(void* connection, int action, const char* table, const char* /*column*/,
                  const char* /*schema*/, const char* /*trigger*/) {
  const std::string_view name = table != nullptr ? table : "";
  if (action == SQLITE_READ && !name.empty() && !name.starts_with("sqlite_") &&
      !name.starts_with("pragma_")) {
    static_cast<SqliteConnection*>(connection)->is_preparing_read = true;
  }
  return SQLITE_OK;
}

// Opening a pipe waits for a writer that may never come, and a folder or a device answers only errors, so
// a path that names one counts as naming no database at all.
bool NamesNoPlainFile(const std::string& path) {
  const std::optional<FileStatus> status = GetFileStatus(path);
  return status && !status->is_regular_file;
}

int Run(SqliteStatement& statement) {
  while (statement.Next()) {
  }
  return statement.last_result() == SQLITE_DONE ? SQLITE_OK : statement.last_result();
}

}  // namespace

SqliteDatabase::SqliteDatabase(std::string path)
    : connection_(std::make_shared<SqliteConnection>(SqliteConnection{.path = std::move(path)})) {}

int SqliteDatabase::Open() {
  return open_result_ = Connect(ToPlainName(path()), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

int SqliteDatabase::OpenExisting() {
  return open_result_ = Connect(ToPlainName(path()), SQLITE_OPEN_READWRITE);
}

int SqliteDatabase::OpenStaged() {
  open_result_ = Connect(ToPlainName(path()), SQLITE_OPEN_READWRITE);
  return open_result_ == SQLITE_OK ? CheckContent() : open_result_;
}

int SqliteDatabase::OpenInPlace() {
  open_result_ = Connect(ToImmutableUri(path()), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  return open_result_ == SQLITE_OK ? CheckContent() : open_result_;
}

int SqliteDatabase::Connect(const std::string& name, int flags) {
  Close();
  // Statements of an earlier opening keep the closed state, and so never reach the new handle.
  connection_ = std::make_shared<SqliteConnection>(SqliteConnection{.path = path()});
  if (path().empty() || !IsUsablePath(path()) || NamesNoPlainFile(path())) return SQLITE_CANTOPEN;
  const int result =
      sqlite3_open_v2(name.c_str(), &connection_->handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (result != SQLITE_OK) {
    Close();
  } else {
    sqlite3_set_authorizer(connection_->handle, NoteTableRead, connection_.get());
  }
  return result;
}

int SqliteDatabase::CheckContent() {
  const auto read_schema = [this] {
    return sqlite3_exec(handle(), "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
  };
  const auto pragma = [this](std::string_view sql) {
    SqliteStatement row = Prepare(sql);
    return row.Next() ? row.ColumnInt64(0) : 0;
  };

  open_result_ = read_schema();
  if (open_result_ == SQLITE_CORRUPT) {
    // SQLite refuses a file that is shorter than its header says, or whose schema has one bad entry, as a
    // whole. With this setting it reads what is there.
    connection_->damaged = connection_->corrupt = true;
    sqlite3_db_config(handle(), SQLITE_DBCONFIG_WRITABLE_SCHEMA, 1, nullptr);
    open_result_ = SQLITE_OK;
  } else if (open_result_ == SQLITE_ERROR) {
    open_result_ = SQLITE_NOTADB;  // The header names a format that does not exist.
  } else if (open_result_ == SQLITE_OK) {
    // To SQLite an empty file is an empty database, and a torn last page is one that ends in zeros.
    const auto page_size = static_cast<uint64_t>(pragma("PRAGMA page_size"));
    const auto page_count = static_cast<uint64_t>(pragma("PRAGMA page_count"));
    const uint64_t size = GetFileStatus(path()).value_or(FileStatus{}).size;
    if (page_size == 0 || page_count == 0) {
      open_result_ = SQLITE_NOTADB;
    } else if (size % page_size != 0 && size < page_count * page_size) {
      connection_->damaged = connection_->corrupt = true;
    }
  }

  if (open_result_ != SQLITE_OK) {
    Close();
    return open_result_;
  }
  if (damaged()) LogAt(LogLevel::Error, "database is damaged or cut short : %s.", path());
  sqlite3_exec(handle(), "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);  // 64 MB at most
  return SQLITE_OK;
}

void SqliteDatabase::Close() {
  // Not sqlite3_next_stmt: that also lists the statements that full-text tables own and finalise themselves.
  for (sqlite3_stmt* statement : connection_->statements) sqlite3_finalize(statement);
  connection_->statements.clear();
  sqlite3_close_v2(std::exchange(connection_->handle, nullptr));
  is_reading_ = false;
}

int SqliteDatabase::Execute(std::string_view sql) {
  SqliteStatement statement = Prepare(sql);
  return Run(statement);
}

void SqliteDatabase::BeginReading() {
  is_reading_ = Execute("BEGIN") == SQLITE_OK;
}

int SqliteDatabase::ChangeSchema(std::string_view sql, bool may_fail) {
  SqliteStatement change = Prepare(sql);
  if (!change) return change.last_result();
  if (may_fail) change.AllowToFail();
  if (is_reading_) sqlite3_exec(handle(), "COMMIT", nullptr, nullptr, nullptr);
  const int result = Run(change);
  if (is_reading_) BeginReading();
  return result;
}

std::string GetLastErrorMessage(const SqliteDatabase& database) {
  return database.handle() != nullptr ? sqlite3_errmsg(database.handle())
                                      : sqlite3_errstr(database.ErrorCode());
}

}  // namespace qx
