// The two keys by which a contact rebuilt from the search index is told from those already reported.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "phone/ioscontactrecord.h"

namespace qx::ioscontacts {

constexpr const char* kNameColumns[] = {"First", "Last", "Middle", "Organization", "Note"};

// The texts of those columns, run together.
std::string BuildContactNameKey(const FieldRecord& person);

// The values of those items that have the property, and the user names of accounts; both in order.
std::vector<std::string> CollectValues(const std::vector<FieldRecord>& items, Property property);
std::vector<std::string> CollectUsernameEntries(const std::vector<MultiValueRecord>& accounts);

class ContactKeys {
 public:
  void CollectContactKeys(const ContactRecord& contact);

  // Equal values make a duplicate. An equal name alone does not: the index may hold an earlier number.
  bool IsDuplicateRecoveredContact(const ContactRecord& contact) const;

 private:
  std::unordered_set<std::string> value_keys_;
  bool has_nameless_contact_ = false;
};

}  // namespace qx::ioscontacts
