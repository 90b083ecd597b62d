// Splitting, editing and reading of byte strings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace qx {

// The splitters differ in their empty pieces; the examples split "a,,b," at the comma.
// "a", "", "b", "". An empty text is one empty piece.
std::vector<std::string> SplitString(std::string_view text, std::string_view delimiter);
// "a", "", "b".
std::vector<std::string> SplitByDelimiter(std::string_view text, std::string_view delimiter);
void SplitByDelimiterInto(std::string_view text, std::vector<std::string>& pieces,
                          std::string_view delimiter);
std::unordered_set<std::string> SplitStringToSet(std::string_view text, std::string_view delimiter);
// Appends "a", "b".
void SplitByChar(std::string_view text, char delimiter, std::vector<std::string>& pieces);

std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// What follows the first "/", or the whole text when it has none.
std::string GetSuffixAfterSlash(std::string_view text);

std::string ToLowerAscii(std::string_view text);

std::string_view TrimLeadingSpace(std::string_view text);

// The text between the next `open` and the `close` after it; `rest` moves on to that `close`.
std::optional<std::string_view> TakeBetween(std::string_view& rest, std::string_view open,
                                            std::string_view close);

// Also removes the occurrences that a removal brings about: "aabb" without "ab" is empty.
void EraseAll(std::string& text, std::string_view part);

// Left to right; what a replacement inserted is not searched again.
std::string ReplaceString(std::string_view text, std::string_view from, std::string_view to);

// Removes each "<" with all that follows it up to the next ">". A "<" that is never closed stays.
std::string StripHtmlTags(std::string_view text);

// The decimal number that the text begins with, after white space and a sign. 0 when there is none or it
// does not fit.
int64_t ParseLeadingInteger(std::string_view text);

}  // namespace qx
