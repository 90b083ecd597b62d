// The texts in which Line for Android keeps the details of a message.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx::line {

using TextMap = std::map<std::string, std::string, std::less<>>;

// Keys and values alternate, separated by tabs. No key or value of the answer is empty.
TextMap _ParseParameter(std::string_view text);

// The content of a membership event is a heading and three lines for each member: mid, display name, and
// one more. `members` maps mids to display names; the first name of a member stays.
void AddMembers(std::string_view content, TextMap& members);
void RemoveMembers(std::string_view content, TextMap& members);

// In order of mid. A member without a display name goes by the name in `contacts`, or is left out.
std::vector<std::string> MemberNames(const TextMap& members, const TextMap& contacts);

// The contacts that the arguments of a group event name after the acting member.
std::vector<std::string> ContactsInEventArguments(std::string_view arguments, const TextMap& contacts);

// What a schedule or a ladder game shows in the chat. A piece that the text lacks is empty.
struct Card {
  std::string title;
  std::string subtopic;
  std::string uri;
};
std::optional<Card> ParseScheduleText(std::string_view alt_text);
std::optional<Card> ParseLadderHtml(std::string_view html);

// The link behind the button of a poll's layout.
std::string ParsePollUri(std::string_view flex_json);

// A member's id: "u" and 32 hexadecimal digits.
constexpr size_t kMidLength = 33;

}  // namespace qx::line
