// Conversions between the library's UTF-8 and the UTF-16 of Windows paths and property lists.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qx {

// The strict conversions refuse ill-formed text as a whole.
std::optional<std::u16string> Utf8ToWide(std::string_view text);
std::optional<std::string> WideToUtf8(std::u16string_view text);

// The lenient ones, made for the paths of property lists, put U+FFFD where the text is ill-formed.
// Utf8ToWideLenient also turns U+2028 into a line feed; WideToUtf8Lenient ends at the first zero.
std::u16string Utf8ToWideLenient(std::string_view text);
std::string WideToUtf8Lenient(std::u16string_view text);

bool IsValidUtf8(std::string_view text);

// The whole text as well-formed UTF-8, with U+FFFD for each unit that belongs to no character.
std::string ToValidUtf8(std::string_view text);
std::string ToValidUtf8(std::u16string_view text);

}  // namespace qx
