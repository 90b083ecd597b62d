#include "chat/line/androidpayloads.h"

#include "common/json.h"
#include "common/lookup.h"
#include "common/text.h"

namespace qx::line {
namespace {

constexpr size_t kLinesPerMember = 3;
constexpr size_t kNowhere = std::string_view::npos;

}  // namespace

TextMap _ParseParameter(std::string_view text) {
  std::vector<std::string> pieces = SplitString(text, "\t");
  TextMap parameters;
  for (size_t key = 0; key + 1 < pieces.size(); key += 2) {
    if (pieces[key].empty() || pieces[key + 1].empty()) continue;
    parameters.try_emplace(std::move(pieces[key]), std::move(pieces[key + 1]));
  }
  return parameters;
}

void AddMembers(std::string_view content, TextMap& members) {
  const std::vector<std::string> lines = SplitString(content, "\n");
  for (size_t mid = 1; mid + 1 < lines.size(); mid += kLinesPerMember) {
    members.try_emplace(lines[mid], lines[mid + 1]);
  }
}

void RemoveMembers(std::string_view content, TextMap& members) {
  const std::vector<std::string> lines = SplitString(content, "\n");
  for (size_t mid = 1; mid < lines.size(); mid += kLinesPerMember) members.erase(lines[mid]);
}

std::vector<std::string> MemberNames(const TextMap& members, const TextMap& contacts) {
  std::vector<std::string> names;
  for (const auto& [mid, display_name] : members) {
    if (!display_name.empty()) {
      names.push_back(display_name);
    } else if (const std::string* name = FindIn(contacts, mid)) {
      names.push_back(*name);
    }
  }
  return names;
}

std::vector<std::string> ContactsInEventArguments(std::string_view arguments, const TextMap& contacts) {
  std::vector<std::string> names;
  for (size_t start = arguments.find('u', 1); start != kNowhere; start = arguments.find('u', start + 1)) {
    if (const auto* name = FindIn(contacts, arguments.substr(start, kMidLength))) names.push_back(*name);
  }
  return names;
}

std::optional<Card> ParseScheduleText(std::string_view alt_text) {
  const std::vector<std::string> lines = SplitString(alt_text, "\n");
  if (lines.size() < 3) return std::nullopt;
  const size_t colon = lines[0].find(':');
  return Card{.title = colon == kNowhere ? lines[0] : lines[0].substr(colon + 1),
              .subtopic = lines.size() > 3 ? lines[3] : "",
              .uri = lines[1]};
}

std::optional<Card> ParseLadderHtml(std::string_view html) {
  const size_t heading = html.find(R"(<div class="Md2Ttl">)");
  if (heading == kNowhere) return std::nullopt;
  html.remove_prefix(heading);
  const auto title = TakeBetween(html, "<p>", "</p>");
  if (!title) return std::nullopt;
  Card card{.title = std::string(*title)};
  card.subtopic = TakeBetween(html, "<p>", "</p>").value_or("");
  card.uri = TakeBetween(html, "href=\"", "\"").value_or("");
  return card;
}

std::string ParsePollUri(std::string_view flex_json) {
  Json::Value layout;
  ParseJson(flex_json, layout);
  const Json::Value& footer = Element(Member(Member(layout, "body"), "contents"), 1);
  const Json::Value& uri = Member(Member(Element(Member(footer, "contents"), 0), "action"), "uri");
  return uri.isString() ? JsonText(uri) : "";
}

}  // namespace qx::line
