// A lookup that only some records need. It is prepared when the first of them comes, so a database without
// such records may lack its tables and leave no complaint in the log.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "common/sqlite/query.h"

namespace qx {

class LazyQuery {
 public:
  // A packager's own log line for a query that does not prepare.
  using Complaint = std::function<void(const std::string& sqlite_message)>;

  LazyQuery(SqliteDatabase& database, std::string sql, QueryLog log = {}, SourceLine where = {})
      : database_(database), sql_(std::move(sql)), log_(log), where_(where) {}
  LazyQuery(SqliteDatabase& database, std::string sql, Complaint complain)
      : database_(database), sql_(std::move(sql)), complain_(std::move(complain)) {}

  // False when the query does not prepare, which is logged once.
  SqliteStatement& Get() {
    if (statement_) return *statement_;
    statement_ = complain_ ? database_.Prepare(sql_) : Query(database_, sql_, log_, where_);
    if (complain_ && !*statement_) complain_(GetLastErrorMessage(database_));
    return *statement_;
  }

 private:
  SqliteDatabase& database_;
  std::string sql_;
  QueryLog log_;
  SourceLine where_;
  Complaint complain_;
  std::optional<SqliteStatement> statement_;
};

}  // namespace qx
