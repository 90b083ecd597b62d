// The tables that only decorate records, with a title, a place or a name. Their failures fail no job,
// unless they say that the file is damaged.
#pragma once

#include <string>
#include <unordered_map>

#include "common/sqlite/lazyquery.h"
#include "common/sqlite/query.h"

namespace qx {

template <typename Value>
using ById = std::unordered_map<int64_t, Value>;

// Older schemas lack many such tables and columns, and the records can do without them.
inline SqliteStatement QuerySideTable(SqliteDatabase& database, std::string_view sql,
                                      QueryLog log = {QueryLog::Silent}, SourceLine where = {}) {
  SqliteStatement rows = Query(database, sql, log, where);
  rows.AllowToFail();
  return rows;
}

// The same for a lookup that only some records need, and whose absence then costs a piece of them.
class LazySideQuery : private LazyQuery {
 public:
  LazySideQuery(SqliteDatabase& database, std::string sql, QueryLog log = {}, SourceLine where = {})
      : LazyQuery(database, std::move(sql), log, where) {}

  SqliteStatement& Get() { return LazyQuery::Get().AllowToFail(); }
};

// From rows of an id and a text. The first text of an id stays.
inline ById<std::string> ReadTextsById(SqliteStatement rows) {
  ById<std::string> texts;
  while (rows.Next()) texts.try_emplace(rows.ColumnInt64(0), rows.ColumnTextView(1));
  return texts;
}

}  // namespace qx
