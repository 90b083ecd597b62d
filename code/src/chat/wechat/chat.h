// One chat, while it is put together from whichever source knows of it.
#pragma once

#include <json/value.h>

#include <string>
#include <unordered_map>

#include "chat/wechat/usernames.h"

namespace qx::wechat {

// From a member's user name to the name that the room shows, which may be empty.
using RoomMemberMap = std::unordered_map<std::string, std::string>;

struct Chat {
  std::string key;  // the MD5 of the user name, by which the app names the chat's table and folders
  std::string user_name;
  bool is_live = false;  // whether the app still lists it
  Json::Value json;
  RoomMemberMap members;

  bool is_group() const { return IsChatRoom(user_name); }
};

inline std::string MessageTableName(const std::string& chat_key) {
  return "Chat_" + chat_key;
}

}  // namespace qx::wechat
