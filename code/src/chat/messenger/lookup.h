// A query for the details of a chat or message. Versions of the app differ in their tables, so it is
// prepared, and its failure logged, only once a row needs it.
#pragma once

#include <optional>
#include <string>

#include "common/sqlite/query.h"

namespace qx::messenger {

class Lookup {
 public:
  // `step` names the query in the log.
  Lookup(SqliteDatabase& db, std::string_view step, std::string sql, SourceLine where = {})
      : db_(db), step_(step), sql_(std::move(sql)), where_(where) {}

  template <typename Key>
  SqliteStatement& With(const Key& key) {
    if (!rows_) rows_ = Query(db_, sql_, {QueryLog::SqliteError, step_}, where_);
    return rows_->AllowToFail().With(key);
  }

 private:
  SqliteDatabase& db_;
  std::string_view step_;
  std::string sql_;
  SourceLine where_;
  std::optional<SqliteStatement> rows_;
};

}  // namespace qx::messenger
