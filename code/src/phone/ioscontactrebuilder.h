// Rebuilds contacts from rows of the address book's search index. A row holds each kind of value as one text
// of words, so a value with a blank in it comes back in pieces, and labels are lost.
#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "phone/ioscontactrecord.h"

namespace qx::ioscontacts {

// The values and user names that a contact has, so that a further row of its name does not repeat them.
using KnownValues = std::set<std::pair<Property, std::string>>;

class ContactRebuilder {
 public:
  void Reserve(size_t rows) { contacts_.reserve(rows); }

  // Passes over a row that does not look like a contact. Rows with the same names make one contact.
  void Add(const FieldRecord& row);

  std::vector<ContactRecord> TakeContacts() && { return std::move(contacts_); }

 private:
  std::vector<ContactRecord> contacts_;
  std::unordered_map<std::string, size_t> positions_;  // by name key
  std::unordered_set<std::string> seen_values_;
  std::unordered_map<size_t, KnownValues> known_values_;  // by position, from a name's second row on
};

}  // namespace qx::ioscontacts
