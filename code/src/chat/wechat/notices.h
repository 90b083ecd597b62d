// The texts that the app puts together for display: system notices, "pat" notices and lists of articles.
#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string>

#include "chat/wechat/chat.h"

namespace qx::wechat {

// A template such as "$username$ invited $names$", filled from its links. Nothing when there is no template.
std::optional<std::string> RenderSysMsgTemplate(pugi::xml_node sysmsg);

// One line for each pat, such as "${wxid_ann} patted ${wxid_bob}", with the names that the chat shows.
std::string RenderPatNotice(pugi::xml_node pat, const Chat& chat);

// The title and the digest of each article at the XPath `items`, a line each.
std::string RenderArticles(pugi::xml_node parent, const char* items);

}  // namespace qx::wechat
