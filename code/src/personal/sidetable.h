// The tables that only decorate records, with a title, a place or a name, and are read once into a map.
#pragma once

#include <string>
#include <unordered_map>

#include "common/sqlite/lazyquery.h"
#include "common/sqlite/query.h"

namespace qx {

template <typename Value>
using ById = std::unordered_map<int64_t, Value>;

// Null when the map lacks the key.
template <typename Map>
const typename Map::mapped_type* FindIn(const Map& map, const typename Map::key_type& key) {
  const auto entry = map.find(key);
  return entry != map.end() ? &entry->second : nullptr;
}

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
  LazySideQuery(SqliteDatabase& database, std::string sql, SourceLine where = {})
      : LazyQuery(database, std::move(sql), {}, where) {}

  SqliteStatement& Get() { return LazyQuery::Get().AllowToFail(); }
};

// From rows of an id and a text. The first text of an id stays.
inline ById<std::string> ReadTextsById(SqliteStatement rows) {
  ById<std::string> texts;
  while (rows.Next()) texts.try_emplace(rows.ColumnInt64(0), rows.ColumnTextView(1));
  return texts;
}

}  // namespace qx
