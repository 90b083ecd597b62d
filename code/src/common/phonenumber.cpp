#include "common/phonenumber.h"

#include <algorithm>

#include "common/digest.h"
#include "common/text.h"

namespace qx {
namespace {

struct CodeRange {
  int first;
  int last = first;
};

// clang-format off
constexpr CodeRange kCallingCodes[] = {
    {1}, {7},
    {20}, {27}, {30, 34}, {36}, {39, 41}, {43, 49}, {51, 58}, {60, 66}, {81, 82}, {84}, {86}, {90, 95}, {98},
    {210, 213}, {216}, {218}, {220, 246}, {248, 258}, {260, 269}, {290, 291}, {297, 299}, {350, 359},
    {370, 382}, {385, 387}, {389}, {420, 421}, {423}, {500, 509}, {590, 599}, {670}, {672, 692}, {850},
    {852, 853}, {855, 856}, {880}, {886}, {960, 968}, {970, 977}, {992, 996}, {998},
    {1242}, {1246}, {1264}, {1268}, {1284}, {1340}, {1345}, {1441}, {1473}, {1481}, {1649}, {1664},
    {1670, 1671}, {1758}, {1767}, {1784}, {1787}, {1809}, {1868, 1869}, {1876},
};
// clang-format on
constexpr size_t kLongestCode = 4;

bool IsDigit(char character) {
  return character >= '0' && character <= '9';
}

// The length of the longest code that `text` begins with; 0 for none.
size_t CallingCodeLength(std::string_view text) {
  size_t length = 0;
  int code = 0;
  for (size_t i = 0; i < std::min(kLongestCode, text.size()) && IsDigit(text[i]); ++i) {
    code = code * 10 + (text[i] - '0');
    if (code == 0) break;
    const auto holds_code = [code](CodeRange range) { return code >= range.first && code <= range.last; };
    if (std::ranges::any_of(kCallingCodes, holds_code)) length = i + 1;
  }
  return length;
}

std::string NormalForm(std::string_view key) {
  std::string digits(Contains(key, "@") ? "" : key);
  StripCallingCode(digits);
  std::erase_if(digits, [](char character) { return !IsDigit(character); });
  return digits.empty() ? ToLowerAscii(key) : digits;
}

}  // namespace

void StripCallingCode(std::string& number) {
  const size_t plus = number.find('+');
  if (plus >= number.find('\0')) return;
  const size_t length = CallingCodeLength(std::string_view(number).substr(plus + 1));
  const size_t end = plus + 1 + length;
  if (length > 0 && end < number.size()) number.erase(0, end);
}

bool IsSamePhoneNumber(std::string_view a, std::string_view b) {
  return !a.empty() && (a == b || NormalForm(a) == NormalForm(b));
}

uint64_t PhoneNumberHash(std::string_view number) {
  return Fnv1a64(NormalForm(number));
}

}  // namespace qx
