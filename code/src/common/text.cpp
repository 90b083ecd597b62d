#include "common/text.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace qx {

std::vector<std::string> SplitString(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> pieces;
  for (size_t end = 0; !delimiter.empty() && (end = text.find(delimiter)) != std::string_view::npos;) {
    pieces.emplace_back(text.substr(0, end));
    text.remove_prefix(end + delimiter.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

std::vector<std::string> SplitByDelimiter(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> pieces = SplitString(text, delimiter);
  if (pieces.back().empty()) pieces.pop_back();
  return pieces;
}

void SplitByDelimiterInto(std::string_view text, std::vector<std::string>& pieces,
                          std::string_view delimiter) {
  for (std::string& piece : SplitByDelimiter(text, delimiter)) pieces.push_back(std::move(piece));
}

std::unordered_set<std::string> SplitStringToSet(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> pieces = SplitByDelimiter(text, delimiter);
  return {std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end())};
}

void SplitByChar(std::string_view text, char delimiter, std::vector<std::string>& pieces) {
  for (std::string& piece : SplitString(text, {&delimiter, 1})) {
    if (!piece.empty()) pieces.push_back(std::move(piece));
  }
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string text;
  for (const std::string& piece : pieces) {
    if (&piece != &pieces.front()) text += separator;
    text += piece;
  }
  return text;
}

std::string GetSuffixAfterSlash(std::string_view text) {
  const size_t slash = text.find('/');
  return std::string(slash == std::string_view::npos ? text : text.substr(slash + 1));
}

std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& character : lower) {
    if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
  }
  return lower;
}

std::string_view TrimLeadingSpace(std::string_view text) {
  return text.substr(std::min(text.size(), text.find_first_not_of(" \t\n\v\f\r")));
}

std::optional<std::string_view> TakeBetween(std::string_view& rest, std::string_view open,
                                            std::string_view close) {
  const size_t start = rest.find(open);
  if (start == std::string_view::npos) return std::nullopt;
  const std::string_view inside = rest.substr(start + open.size());
  const size_t length = inside.find(close);
  if (length == std::string_view::npos) return std::nullopt;
  rest = inside.substr(length);
  return inside.substr(0, length);
}

void EraseAll(std::string& text, std::string_view part) {
  std::string kept;
  for (const char character : text) {
    kept += character;
    if (kept.ends_with(part)) kept.resize(kept.size() - part.size());
  }
  text = std::move(kept);
}

std::string ReplaceString(std::string_view text, std::string_view from, std::string_view to) {
  return Join(SplitString(text, from), to);
}

// By hand, because std::regex recurses once per character and a long tag would overflow the host's stack.
std::string StripHtmlTags(std::string_view text) {
  std::string plain;
  while (true) {
    const size_t open = text.find('<');
    const size_t close = text.find('>', open);
    if (close == std::string_view::npos) return plain.append(text);
    plain += text.substr(0, open);
    text.remove_prefix(close + 1);
  }
}

int64_t ParseLeadingInteger(std::string_view text) {
  text = TrimLeadingSpace(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  int64_t number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

}  // namespace qx
