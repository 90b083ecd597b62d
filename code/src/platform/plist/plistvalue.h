// A property list in memory, and its readers and writer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/bytereader.h"

namespace qx {

// Whatever the property-list layer hands out and later releases: values and streams.
struct PlistObject {
  virtual ~PlistObject() = default;
};

struct PlistValue;
// Shared, because a binary list stores an equal value once and refers to it from many places.
using PlistPointer = std::shared_ptr<const PlistValue>;

struct PlistValue final : PlistObject {
  struct Null {};
  struct Date {
    double seconds_since_2001;
  };
  struct Data {
    Bytes bytes;
  };
  struct Uid {
    uint32_t index;
  };
  using Array = std::vector<PlistPointer>;
  using Dictionary = std::map<std::string, PlistPointer, std::less<>>;
  using Content = std::variant<Null, bool, int64_t, double, std::string, Date, Data, Uid, Array, Dictionary>;

  template <typename T>
  PlistValue(std::in_place_t /*tag*/, T&& value) : content(std::forward<T>(value)) {}

  template <typename T>
  const T* As() const {
    return std::get_if<T>(&content);
  }

  Content content;  // A string is well-formed UTF-8.
};

template <typename T>
PlistPointer MakePlistValue(T content) {
  return std::make_shared<const PlistValue>(std::in_place, std::move(content));
}

// Far beyond what apps write, and safe to recurse through on a host's small thread stack.
constexpr int kDeepestPlist = 128;

// Each answers null for a list that is malformed, cut short, cyclic, too deep or expands without bound.
PlistPointer ParseBinaryPlist(ByteView bytes);
PlistPointer ParseXmlPlist(ByteView bytes);

inline PlistPointer ParsePlist(ByteView bytes) {
  return bytes.starts_with("bplist") ? ParseBinaryPlist(bytes) : ParseXmlPlist(bytes);
}

std::string FormatXmlPlist(const PlistValue& root);

}  // namespace qx
