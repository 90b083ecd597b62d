#include "chat/wechat/notices.h"

#include <map>

#include "chat/wechat/xml.h"
#include "common/json.h"
#include "common/lookup.h"
#include "common/text.h"

namespace qx::wechat {
namespace {

using LinkTexts = std::map<std::string, std::string, std::less<>>;

std::string JoinTexts(pugi::xml_node parent, const char* path, std::string_view separator = "") {
  std::vector<std::string> texts;
  for (const pugi::xml_node element : SelectElements(parent, path)) texts.emplace_back(element.child_value());
  return Join(texts, separator);
}

// The first link is whoever acted, under any name.
std::optional<std::string> LinkText(pugi::xml_node link, std::string_view name, bool is_first) {
  constexpr const char* kNicknames = "memberlist//nickname";
  if (name == "others" || name == "remark") return JoinTexts(link, "plain");
  if (name == "revoke") return JoinTexts(link, "title");
  if (name == "names") return JoinTexts(link, kNicknames, link.child_value("separator"));
  return is_first ? std::optional(JoinTexts(link, kNicknames)) : std::nullopt;
}

LinkTexts ReadLinks(pugi::xml_node sysmsg) {
  LinkTexts texts;
  const auto links = SelectElements(sysmsg, "sysmsgtemplate/content_template/link_list/link");
  for (const pugi::xml_node link : links) {
    const char* name = link.first_attribute().value();
    if (auto text = LinkText(link, name, link == links.front())) texts.emplace(name, std::move(*text));
  }
  return texts;
}

// In one pass, so that a member's name is never taken for a placeholder itself.
std::string NameMembers(std::string_view text, const RoomMemberMap& members) {
  constexpr std::string_view kOpening = "${";
  std::string named;
  while (true) {
    const size_t open = text.find(kOpening);
    const size_t close = text.find('}', open);
    if (close == std::string_view::npos) return named.append(text);
    const std::string user_name(text.substr(0, close).substr(open + kOpening.size()));
    const std::string& name = ValueOf(members, user_name);
    named += text.substr(0, open);
    named += name.empty() ? user_name : name;
    text.remove_prefix(close + 1);
  }
}

std::string NamePartner(std::string_view text, const Chat& chat) {
  const std::string name = MemberText(chat.json, "name");
  return ReplaceString(text, "${" + chat.user_name + "}", name.empty() ? chat.user_name : name);
}

}  // namespace

std::optional<std::string> RenderSysMsgTemplate(pugi::xml_node sysmsg) {
  const pugi::xml_node pattern = sysmsg.select_node("sysmsgtemplate/content_template/template").node();
  if (!pattern) return std::nullopt;
  const LinkTexts links = ReadLinks(sysmsg);

  // Between the dollar signs, plain text and the names of links take turns. A name in last place was never
  // closed.
  const std::vector<std::string> pieces = SplitString(pattern.child_value(), "$");
  std::string text;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i % 2 == 0) {
      text += pieces[i];
    } else if (i + 1 < pieces.size()) {
      text += ValueOf(links, pieces[i]);
    }
  }
  return text;
}

std::string RenderPatNotice(pugi::xml_node pat, const Chat& chat) {
  const pugi::xml_node records = pat.child("records");
  const int last_number = records.child("recordNum").text().as_int();
  std::string text;
  int number = 0;
  for (const pugi::xml_node record : records.children("record")) {
    const std::string_view pattern = record.child_value("templete");  // so spelled by the app
    text += chat.is_group() ? NameMembers(pattern, chat.members) : NamePartner(pattern, chat);
    if (++number != last_number) text += '\n';
  }
  return text;
}

std::string RenderArticles(pugi::xml_node parent, const char* items) {
  std::string text;
  for (const pugi::xml_node item : SelectElements(parent, items)) {
    for (const std::string_view line : {item.child_value("title"), item.child_value("digest")}) {
      if (!line.empty()) text.append(line).append("\n");
    }
  }
  return text;
}

}  // namespace qx::wechat
