// A lookup that only some records need. It is prepared when the first of them comes, so a database without
// such records may lack its tables and leave no complaint in the log.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "common/sqlite/query.h"

namespace qx {

class LazyQuery {
 public:
  LazyQuery(SqliteDatabase& database, std::string sql, QueryLog log = {}, SourceLine where = {})
      : database_(database), sql_(std::move(sql)), log_(log), where_(where) {}

  // False when the query does not prepare, which is logged once.
  SqliteStatement& Get() {
    if (!statement_) statement_ = Query(database_, sql_, log_, where_);
    return *statement_;
  }

 private:
  SqliteDatabase& database_;
  std::string sql_;
  QueryLog log_;
  SourceLine where_;
  std::optional<SqliteStatement> statement_;
};

}  // namespace qx
