// One contact of the iOS address book in memory, and its form in a chunk file.
#pragma once

#include <json/value.h>

#include <string>
#include <vector>

#include "common/sqlite/fieldrecord.h"

namespace qx::ioscontacts {

// ABMultiValue.property.
enum class Property : int64_t {
  Phone = 3,
  Email = 4,
  Address = 5,
  Date = 12,
  InstantMessage = 13,
  Url = 22,
  RelatedName = 23,
  RecoveredSocialProfile = 44,  // our own number, for a profile rebuilt from the search index
  SocialProfile = 46,
};

// An item that has parts, such as the street and the city of an address.
struct MultiValueRecord {
  FieldRecord row;
  std::vector<FieldRecord> entries;
};

struct ContactRecord {
  FieldRecord person;
  FieldRecord extra;                // the paths of the pictures
  std::vector<FieldRecord> values;  // phone numbers, e-mail addresses and URLs
  std::vector<FieldRecord> related_names;
  std::vector<FieldRecord> dates;
  std::vector<MultiValueRecord> addresses;
  std::vector<MultiValueRecord> instant_messages;
  std::vector<MultiValueRecord> social_profiles;
};

inline Property PropertyOf(const FieldRecord& item) {
  return static_cast<Property>(GetIntField(item, "property"));
}

inline void SetDeletedTag(FieldRecord& record) {
  record.Set("tag", "deleted");
}

Json::Value ContactRecordToJson(const ContactRecord& contact);

}  // namespace qx::ioscontacts
