#include "common/plist/keyedarchive.h"

#include <algorithm>

namespace qx {

int32_t GetKeyedArchiveRootIndex(const CPListDictionary& archive) {
  const auto root = archive.GetDictionary("$top").GetUID("root");
  return root ? static_cast<int32_t>(*root) : -1;
}

std::unordered_map<std::string, int32_t> DecodeKeyedArchiveDictionary(const CPListArray& objects,
                                                                      uint32_t index) {
  const CPListDictionary dictionary = objects.GetDictionary(index);
  const CPListArray keys = dictionary.GetArray("NS.keys");
  const CPListArray values = dictionary.GetArray("NS.objects");

  std::unordered_map<std::string, int32_t> entries;
  const int32_t count = std::min(keys.GetCount(), values.GetCount());
  for (int32_t i = 0; i < count; ++i) {
    auto key = objects.GetString(keys.GetUID(i).value_or(0));
    if (!key) break;
    entries.try_emplace(std::move(*key), static_cast<int32_t>(values.GetUID(i).value_or(0)));
  }
  return entries;
}

ArchivedObject::ArchivedObject(CPListArray objects, uint32_t index)
    : objects_(std::move(objects)), index_(index), value_(index != 0 ? objects_.Get(index) : CPListValue()) {}

std::vector<ArchivedObject> ArchivedObject::Elements() const {
  const CPListArray references = Field("NS.objects").AsArray();
  std::vector<ArchivedObject> elements;
  elements.reserve(references.GetCount());
  for (int32_t i = 0; i < references.GetCount(); ++i) {
    elements.emplace_back(objects_, references.GetUID(i).value_or(0));
  }
  return elements;
}

std::unordered_map<std::string, ArchivedObject> ArchivedObject::Entries() const {
  std::unordered_map<std::string, ArchivedObject> entries;
  for (const auto& [key, index] : DecodeKeyedArchiveDictionary(objects_, index_)) {
    entries.try_emplace(key, objects_, index);
  }
  return entries;
}

}  // namespace qx
