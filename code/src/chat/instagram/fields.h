// Reading the fields of the app's archived objects. Most keys are the field's type followed by its name.
#pragma once

#include <json/value.h>

#include <optional>
#include <string>

#include "chat/universaltype.h"
#include "common/json.h"
#include "common/plist/keyedarchive.h"

namespace qx::instagram {

// Which of its variants an object is, such as "SUBTYPE_TEXT".
inline std::string SubtypeOf(const ArchivedObject& object) {
  return object.TextOf("codedSubtype");
}

inline bool FlagOf(const ArchivedObject& object, const std::string& key) {
  return object.Field(key).AsBool().value_or(false);
}

inline int32_t IntOf(const ArchivedObject& object, const std::string& key) {
  return object.Field(key).AsInt().value_or(0);
}

// Nothing when the field is nil; empty when it refers to something that is no string.
inline std::optional<std::string> OptionalTextOf(const ArchivedObject& object, const std::string& key) {
  const ArchivedObject text = object.Follow(key);
  return text.index() != 0 ? std::optional(text.Text()) : std::nullopt;
}

// The text of an archived URL.
inline std::string GetInstagramUrlRelative(const ArchivedObject& url) {
  return url.TextOf("NS.relative");
}

inline void SetType(Json::Value& message, UniversalType type) {
  message["type"_key] = ToNumber(type);
}

}  // namespace qx::instagram
