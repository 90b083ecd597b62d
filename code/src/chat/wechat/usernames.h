// What a WeChat user name says about its owner: a person, a chat room, an official account or a part of the
// app.
#pragma once

#include <string_view>

namespace qx::wechat {

// A person's name begins with a letter; a room's is a number followed by "@chatroom".
bool IsChatRoom(std::string_view user_name);

bool IsOfficialAccount(std::string_view user_name);

// Whether the name can stand in a friend list: not empty, no room, and none of the app's own accounts.
// Official accounts pass.
bool IsWechatOrdinaryAccount(std::string_view user_name);

// The entries of the session list that open a feature of the app, not a chat.
bool IsFeatureEntry(std::string_view user_name);

// Whether the chat's messages lie in the ordinary message databases. Those of a room do.
inline bool HasOrdinaryChat(std::string_view user_name) {
  return !IsOfficialAccount(user_name) && !IsFeatureEntry(user_name);
}

}  // namespace qx::wechat
