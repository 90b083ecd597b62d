// Rebuilds contacts from rows of the address book's search index. A row holds each kind of value as one text
// of words, so a value with a blank in it comes back in pieces, and labels are lost.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "phone/ioscontactrecord.h"

namespace qx::ioscontacts {

class ContactRebuilder {
 public:
  // Passes over a row that does not look like a contact. Rows with the same names make one contact.
  void Add(const FieldRecord& row);

  std::vector<ContactRecord> TakeContacts() && { return std::move(contacts_); }

 private:
  std::vector<ContactRecord> contacts_;
  std::unordered_map<std::string, size_t> positions_;  // by name key
  std::unordered_set<std::string> seen_values_;
};

}  // namespace qx::ioscontacts
