// Finding the same person under numbers that are written with or without a calling code and punctuation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qx {

// Drops the first "+", the calling code after it and whatever stands before it. The text stays as it is
// when no known code follows the "+", or nothing follows the code.
void StripCallingCode(std::string& number);

// Numbers compare by their digits after the calling code. An e-mail address, or any text without a digit,
// equals only the same text in either case. The empty text equals nothing.
bool IsSamePhoneNumber(std::string_view a, std::string_view b);
uint64_t PhoneNumberHash(std::string_view number);

template <typename Value>
class PhoneNumberMap {
 public:
  // The first value of a number stays.
  void Insert(const std::string& number, Value value) {
    if (!number.empty()) entries_.emplace(number, std::move(value));
  }

  const Value* Find(const std::string& number) const {
    const auto entry = entries_.find(number);
    return entry == entries_.end() ? nullptr : &entry->second;
  }

 private:
  struct Hash {
    size_t operator()(const std::string& number) const { return PhoneNumberHash(number); }
  };
  struct Equal {
    bool operator()(const std::string& a, const std::string& b) const { return IsSamePhoneNumber(a, b); }
  };

  std::unordered_map<std::string, Value, Hash, Equal> entries_;
};

}  // namespace qx
