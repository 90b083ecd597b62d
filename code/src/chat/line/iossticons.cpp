#include "chat/line/iossticons.h"

#include <algorithm>

namespace qx::line {
namespace {

// Of the characters of plane 16, in UTF-8.
constexpr char kLeadByte = '\xF4';
constexpr size_t kCharacterSize = 4;

// A sticon is one such character, or two of them, its keyword and a third. `text` begins with it.
size_t SizeOfSticon(std::string_view text, std::string_view keyword) {
  if (text.size() > 3 * kCharacterSize && text[kCharacterSize] == kLeadByte) {
    const std::string_view rest = text.substr(2 * kCharacterSize);
    if (rest.find(kLeadByte) == keyword.size() && rest.starts_with(keyword)) {
      return 3 * kCharacterSize + keyword.size();
    }
  }
  return kCharacterSize;
}

}  // namespace

bool HasSticon(std::string_view text) {
  return text.find(kLeadByte) != std::string_view::npos;
}

std::string SpellOutSticons(std::string_view text, const std::vector<std::string>& keywords) {
  std::string spelled;
  for (const std::string& keyword : keywords) {
    const size_t start = text.find(kLeadByte);
    if (start == std::string_view::npos) break;
    spelled.append(text.substr(0, start)).append("[").append(keyword).append("]");
    text.remove_prefix(std::min(text.size(), start + SizeOfSticon(text.substr(start), keyword)));
  }
  return spelled.append(text);
}

}  // namespace qx::line
