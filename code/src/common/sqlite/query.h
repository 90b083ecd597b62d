// Preparing queries with the log line that their failure takes, and the pieces that queries are made of.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/log.h"
#include "common/sqlite/sqlitedatabase.h"

namespace qx {

// How a query that does not prepare is logged. The default is the line of the function-table handlers.
struct QueryLog {
  enum Form {
    Handler,             // [file], at 1 line, sqlite error message : ...
    Silent,              // the failure is expected
    PrepareFailed,       // [step](1): Sql prepare failed, error code:{...}, error message:{...}
    SqliteError,         // [step](1): Sqlite error. msg:{...}
    SqliteErrorWithSql,  // [step](1): Sqlite error. msg:{...} sql:{...}
  };
  Form form = Handler;
  std::string_view step;
};

// Logs the connection's last error.
void LogQueryFailure(const SqliteDatabase& database, std::string_view sql, QueryLog log = {},
                     SourceLine where = {});

SqliteStatement Query(SqliteDatabase& database, std::string_view sql, QueryLog log = {},
                      SourceLine where = {});

// The first variant that prepares; list them from the newest schema to the oldest. Each failure is logged.
SqliteStatement QueryFirst(SqliteDatabase& database, const std::vector<std::string>& variants,
                           QueryLog log = {}, SourceLine where = {});

// A table or column name from outside. In backticks, because SQLite takes an unknown name in double quotes
// for a string.
std::string QuoteName(std::string_view name);

// Makes a text match only itself in a pattern of `LIKE ? ESCAPE '\'`.
std::string EscapeLike(std::string_view text);

// SQL for a stored time as local time. `format` is strftime's, and both arguments are our own text.
constexpr int64_t kAppleEpoch = 978307200;  // 2001-01-01, in seconds since 1970
constexpr std::string_view kMonthFirstFormat = "%m-%d-%Y %H:%M:%S";
constexpr std::string_view kYearFirstFormat = "%Y-%m-%d %H:%M:%S";
std::string UnixTimeSql(std::string_view seconds_since_1970, std::string_view format);
std::string AppleTimeSql(std::string_view seconds_since_2001, std::string_view format);

// Android counts milliseconds in most tables and seconds in some; the first ten digits are seconds in both.
std::string AndroidDateExpression(std::string_view column);

}  // namespace qx
