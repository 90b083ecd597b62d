// What the body of a message says. A body is plain text, or XML whose elements tell the kind.
#pragma once

#include <json/value.h>

#include <optional>
#include <string>
#include <vector>

#include "chat/universaltype.h"
#include "chat/wechat/chat.h"

namespace qx::wechat {

struct StoredMessage {
  std::string_view body;
  int32_t type = 0;
  bool is_from_other = false;
};

// A file in the chat's folder under `folder`, named by the message's local id and `suffix`.
struct MediaFile {
  std::string_view folder;
  std::string suffix;
  std::string_view role;  // its members are this followed by "_path" and "_backup"
};

struct MessageContent {
  UniversalType type = UniversalType::None;
  Json::Value fields;
  std::optional<std::string> sender;  // the user name, in a group
  std::vector<MediaFile> media;
  std::string emoji_md5;  // by which to look for an emoji that has no "url"
};

MessageContent ParseWechatMessageContent(const StoredMessage& message, const Chat& chat);

// The text of a subscription's post. Nothing for XML that is no message.
std::optional<std::string> ParseBrandTimelineText(std::string_view body);

}  // namespace qx::wechat
