#include "job/jobrecord.h"

#include <atomic>

#include "common/text.h"

namespace qx {
namespace {

std::atomic<Json::ValueType> empty_json_type = Json::nullValue;

std::string ValueOf(const JobRecord::TextMap& map, std::string_view key) {
  const auto entry = map.find(key);
  return entry != map.end() ? entry->second : std::string();
}

}  // namespace

std::string JobRecord::PrimaryFile(std::string_view key) const {
  return ValueOf(primary_files, key);
}

std::string JobRecord::OtherInfo(std::string_view key) const {
  return ValueOf(other_info, key);
}

bool JobRecord::OtherInfoIsSet(std::string_view key) const {
  return ParseLeadingInteger(OtherInfo(key)) != 0;
}

Json::Value EmptyJsonValue() {
  return {empty_json_type.load()};
}

void InitEmptyJsonValue() {
  empty_json_type = Json::arrayValue;
}

}  // namespace qx
