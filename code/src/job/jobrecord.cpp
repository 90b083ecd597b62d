#include "job/jobrecord.h"

#include <algorithm>
#include <atomic>

#include "common/lookup.h"
#include "common/text.h"

namespace qx {
namespace {

std::atomic<Json::ValueType> empty_json_type = Json::nullValue;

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

bool JobRecord::Names(std::initializer_list<std::string_view> primary_keys,
                      std::initializer_list<std::string_view> info_keys) const {
  return std::ranges::all_of(primary_keys, [this](auto key) { return primary_files.contains(key); }) &&
         std::ranges::all_of(info_keys, [this](auto key) { return other_info.contains(key); });
}

Backup JobRecord::NamedBackup() const {
  return Backup(additional_param, OtherInfoIsSet(kHasSubDirKey));
}

Json::Value EmptyJsonValue() {
  return {empty_json_type.load()};
}

void InitEmptyJsonValue() {
  empty_json_type = Json::arrayValue;
}

}  // namespace qx
