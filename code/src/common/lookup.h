// Finding a value by its key, in a map or in a constant table of pairs.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>

namespace qx {

// Null when the map lacks the key.
template <typename Map, typename Key>
const typename Map::mapped_type* FindIn(const Map& map, const Key& key) {
  const auto entry = map.find(key);
  return entry != map.end() ? &entry->second : nullptr;
}

// An empty value when the map lacks the key.
template <typename Map, typename Key>
const typename Map::mapped_type& ValueOf(const Map& map, const Key& key) {
  static const typename Map::mapped_type kEmpty{};
  const auto* value = FindIn(map, key);
  return value != nullptr ? *value : kEmpty;
}

// The value of the first row that has the key.
template <typename RowKey, typename Value, size_t kCount, typename Key>
std::optional<Value> FindInTable(const std::pair<RowKey, Value> (&table)[kCount], const Key& key) {
  for (const auto& [row_key, value] : table) {
    if (row_key == key) return value;
  }
  return std::nullopt;
}

}  // namespace qx
