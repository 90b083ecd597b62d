#include "platform/unicode.h"

#include <algorithm>
#include <cstdint>

namespace qx {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kIllFormed = 0xFFFFFFFF;

bool IsSurrogate(char32_t code) {
  return code >= 0xD800 && code <= 0xDFFF;
}

// Takes one character off the front of `text`; of an ill-formed sequence, only its first unit.
char32_t TakeCharacter(std::string_view& text) {
  const auto lead = static_cast<uint8_t>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  if (lead < 0xC2 || lead > 0xF4) return kIllFormed;

  const size_t trail_count = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  if (text.size() < trail_count) return kIllFormed;
  char32_t code = lead & (0x3F >> trail_count);
  for (const char trail : text.substr(0, trail_count)) {
    if ((trail & 0xC0) != 0x80) return kIllFormed;
    code = code << 6 | (trail & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[trail_count] || code > 0x10FFFF || IsSurrogate(code)) return kIllFormed;
  text.remove_prefix(trail_count);
  return code;
}

char32_t TakeCharacter(std::u16string_view& text) {
  const char32_t high = text.front();
  text.remove_prefix(1);
  if (!IsSurrogate(high)) return high;
  if (high >= 0xDC00 || text.empty() || (text.front() & 0xFC00) != 0xDC00) return kIllFormed;
  const char32_t low = text.front();
  text.remove_prefix(1);
  return 0x10000 + ((high & 0x3FF) << 10 | (low & 0x3FF));
}

void Append(std::string& text, char32_t code) {
  const int trail_count = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
  constexpr char32_t kLeadBits[] = {0, 0xC0, 0xE0, 0xF0};
  text += static_cast<char>(kLeadBits[trail_count] | code >> (6 * trail_count));
  for (int trail = trail_count - 1; trail >= 0; --trail) {
    text += static_cast<char>(0x80 | (code >> (6 * trail) & 0x3F));
  }
}

void Append(std::u16string& text, char32_t code) {
  if (code < 0x10000) {
    text += static_cast<char16_t>(code);
  } else {
    text += static_cast<char16_t>(0xD800 | (code - 0x10000) >> 10);
    text += static_cast<char16_t>(0xDC00 | (code & 0x3FF));
  }
}

template <typename View>
bool IsWellFormed(View text) {
  while (!text.empty()) {
    if (TakeCharacter(text) == kIllFormed) return false;
  }
  return true;
}

template <typename Result, typename View>
Result Convert(View text) {
  Result result;
  result.reserve(text.size());
  while (!text.empty()) {
    const char32_t code = TakeCharacter(text);
    Append(result, code == kIllFormed ? kReplacement : code);
  }
  return result;
}

}  // namespace

std::optional<std::u16string> Utf8ToWide(std::string_view text) {
  if (!IsWellFormed(text)) return std::nullopt;
  return Convert<std::u16string>(text);
}

std::optional<std::string> WideToUtf8(std::u16string_view text) {
  if (!IsWellFormed(text)) return std::nullopt;
  return Convert<std::string>(text);
}

std::u16string Utf8ToWideLenient(std::string_view text) {
  auto wide = Convert<std::u16string>(text);
  std::ranges::replace(wide, u'\u2028', u'\n');
  return wide;
}

std::string WideToUtf8Lenient(std::u16string_view text) {
  return Convert<std::string>(text.substr(0, text.find(u'\0')));
}

bool IsValidUtf8(std::string_view text) {
  const auto is_ascii = [](char byte) { return (byte & 0x80) == 0; };
  return std::ranges::all_of(text, is_ascii) || IsWellFormed(text);
}

std::string ToValidUtf8(std::string_view text) {
  return Convert<std::string>(text);
}

std::string ToValidUtf8(std::u16string_view text) {
  return Convert<std::string>(text);
}

}  // namespace qx
