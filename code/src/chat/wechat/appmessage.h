// The element "appmsg", which carries all that is shared into a chat: payments, files, links, mini programs.
#pragma once

#include <pugixml.hpp>

#include "chat/wechat/messagecontent.h"

namespace qx::wechat {

// Leaves `content` as it is for a kind that we do not know.
void ReadAppMessage(pugi::xml_node app, bool is_from_other, const Chat& chat, MessageContent& content);

}  // namespace qx::wechat
