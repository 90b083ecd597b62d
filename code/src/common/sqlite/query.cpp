#include "common/sqlite/query.h"

#include "common/text.h"

namespace qx {

void LogQueryFailure(const SqliteDatabase& database, std::string_view sql, QueryLog log, SourceLine where) {
  const std::string message = GetLastErrorMessage(database);
  switch (log.form) {
    case QueryLog::Handler:
      return LogAt(LogLevel::Error, {"sqlite error message : %s.", where}, message);
    case QueryLog::Silent:
      return;
    case QueryLog::PrepareFailed:
      return LogIn(LogLevel::Error, log.step,
                   {"Sql prepare failed, error code:{%d}, error message:{%s}", where}, database.ErrorCode(),
                   message);
    case QueryLog::SqliteError:
      return LogIn(LogLevel::Error, log.step, {"Sqlite error.\nmsg:{%s}", where}, message);
    case QueryLog::SqliteErrorWithSql:
      return LogIn(LogLevel::Error, log.step, {"Sqlite error.\nmsg:{%s}\nsql:{%s}", where}, message, sql);
  }
}

SqliteStatement Query(SqliteDatabase& database, std::string_view sql, QueryLog log, SourceLine where) {
  SqliteStatement statement = database.Prepare(sql);
  if (!statement) LogQueryFailure(database, sql, log, where);
  return statement;
}

SqliteStatement QueryFirst(SqliteDatabase& database, const std::vector<std::string>& variants, QueryLog log,
                           SourceLine where) {
  for (const std::string& sql : variants) {
    if (SqliteStatement statement = Query(database, sql, log, where)) return statement;
  }
  return {};
}

std::string QuoteName(std::string_view name) {
  return "`" + ReplaceString(name, "`", "``") + "`";
}

std::string EscapeLike(std::string_view text) {
  std::string pattern;
  for (const char character : text) {
    if (character == '%' || character == '_' || character == '\\') pattern += '\\';
    pattern += character;
  }
  return pattern;
}

std::string UnixTimeSql(std::string_view seconds_since_1970, std::string_view format) {
  return "strftime('" + std::string(format) + "', " + std::string(seconds_since_1970) +
         ", 'unixepoch', 'localtime')";
}

std::string AppleTimeSql(std::string_view seconds_since_2001, std::string_view format) {
  return UnixTimeSql("(" + std::string(seconds_since_2001) + ") + " + std::to_string(kAppleEpoch), format);
}

std::string AndroidDateExpression(std::string_view column) {
  return UnixTimeSql("substr(" + std::string(column) + ", 1, 10)", "%m - %d - %Y %H:%M : %S");
}

}  // namespace qx
