// The contact database: the friend list, and the names of chats, members and senders.
#pragma once

#include <json/value.h>

#include <map>
#include <optional>
#include <string>

#include "chat/wechat/accountfiles.h"
#include "chat/wechat/chat.h"
#include "chat/wechat/contactrecord.h"

namespace qx::wechat {

// By user name, which a friend's "id" need not be.
using FriendMap = std::map<std::string, Json::Value>;

// A lookup that meets damage costs only its name. The connection remembers the damage for the run.
class Contacts {
 public:
  explicit Contacts(SqliteDatabase& database);

  SdkResult GetWechatFriendList(const AccountFiles& files, FriendMap& friends);

  // Sets the "name" of a chat or subscription, if the contact has a remark at all.
  SdkResult GetWechatSessionContact(const std::string& user_name, Json::Value& session);

  // What to call the sender of a group message. Nothing for one who is not known; the name may be empty.
  std::optional<std::string> GetWechatSessionName(const std::string& user_name);

  // Adds the members that the database has for the room.
  SdkResult GetWechatRoomMembers(Chat& room);

  // For a chat that was deleted: if it is a room, adds those members, or failing them the ones in `room_xml`.
  void RestoreRoomMembers(std::string_view room_xml, Chat& chat);

 private:
  // Both are empty for an unknown contact.
  struct Blobs {
    Bytes remark;
    Bytes chat_room;
  };
  Blobs Find(const std::string& user_name);
  // Of the last Find.
  SdkResult LookupResult() const;

  // Empty when there is none.
  std::string GetWechatContactName(const std::string& user_name);
  // "Ann;Bob;"
  std::string GetWechatChatRoomMemberNames(ByteView chat_room);

  SqliteDatabase& database_;
  SqliteStatement blobs_by_name_;
};

}  // namespace qx::wechat
