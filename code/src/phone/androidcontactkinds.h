// What the columns data1 to data15 of Android's contacts provider mean for each MIME type, and the names of
// the type numbers.
#pragma once

#include <span>
#include <string_view>

namespace qx::androidcontacts {

constexpr std::string_view kPhotoKind = "photo";

struct ContactKind {
  std::string_view name;     // the MIME type after its "/", and the kind's member of a contact
  std::string_view columns;  // a select list, with the members of an item as aliases
  std::span<const std::string_view> type_labels;
};

// Null for the kinds that are not packaged, such as those that apps define.
const ContactKind* FindContactKind(std::string_view mime_type);

// Empty when the kind has no label for the number, which is given in decimal.
std::string_view FindTypeLabel(const ContactKind& kind, std::string_view number);

}  // namespace qx::androidcontacts
