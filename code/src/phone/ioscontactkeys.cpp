#include "phone/ioscontactkeys.h"

namespace qx::ioscontacts {
namespace {

// Dates and postal addresses take no part.
std::string BuildContactValueKey(const ContactRecord& contact) {
  std::string key;
  const auto append = [&](const std::vector<std::string>& texts) {
    for (const std::string& text : texts) key.append(text).push_back(' ');
  };
  append(CollectValues(contact.values, Property::Phone));
  append(CollectValues(contact.values, Property::Email));
  append(CollectValues(contact.values, Property::Url));
  append(CollectUsernameEntries(contact.instant_messages));
  append(CollectUsernameEntries(contact.social_profiles));
  append(CollectValues(contact.related_names, Property::RelatedName));
  return key;
}

}  // namespace

std::string BuildContactNameKey(const FieldRecord& person) {
  std::string key;
  for (const char* name : kNameColumns) key += GetTextField(person, name);
  return key;
}

std::vector<std::string> CollectValues(const std::vector<FieldRecord>& items, Property property) {
  std::vector<std::string> values;
  for (const FieldRecord& item : items) {
    if (PropertyOf(item) == property) values.push_back(GetTextField(item, "value"));
  }
  return values;
}

std::vector<std::string> CollectUsernameEntries(const std::vector<MultiValueRecord>& accounts) {
  std::vector<std::string> names;
  for (const MultiValueRecord& account : accounts) {
    for (const FieldRecord& entry : account.entries) {
      if (GetTextField(entry, "entry_key") == "username") names.push_back(GetTextField(entry, "entry"));
    }
  }
  return names;
}

void ContactKeys::CollectContactKeys(const ContactRecord& contact) {
  value_keys_.insert(BuildContactValueKey(contact));
  if (BuildContactNameKey(contact.person).empty()) has_nameless_contact_ = true;
}

bool ContactKeys::IsDuplicateRecoveredContact(const ContactRecord& contact) const {
  const std::string value_key = BuildContactValueKey(contact);
  return value_keys_.contains(value_key) ||
         (has_nameless_contact_ && value_key.empty() && BuildContactNameKey(contact.person).empty());
}

}  // namespace qx::ioscontacts
