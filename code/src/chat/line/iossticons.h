// Sticons are Line's own emoji. A text holds them as private-use characters, which no font shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx::line {

bool HasSticon(std::string_view text);

// Puts "[keyword]" in the place of each sticon, for as long as there are keywords.
std::string SpellOutSticons(std::string_view text, const std::vector<std::string>& keywords);

}  // namespace qx::line
