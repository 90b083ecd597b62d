#include "personal/notes/store.h"

#include "common/sqlite/query.h"

namespace qx::notes {

Json::Value WithFile(const Store& store, Json::Value item, PathKeys keys, const std::string& relative_path) {
  constexpr std::string_view kDomain = "AppDomainGroup-group.com.apple.notes";
  item[Json::StaticString(keys.backup)] = store.backup.PathOf(kDomain, relative_path);
  item[Json::StaticString(keys.relative)] = relative_path;
  return item;
}

std::string InAccount(const std::string& account, const std::string& relative_path) {
  return "Accounts/" + account + "/" + relative_path;
}

std::string MediaPath(const std::string& media, const std::string& generation, const std::string& file_name) {
  return "Media/" + media + "/" + (generation.empty() ? "" : generation + "/") + file_name;
}

std::string TimeSql(std::string_view column) {
  return AppleTimeSql(column, kMonthFirstFormat);
}

}  // namespace qx::notes
