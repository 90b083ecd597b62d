// The friend and the chat that a contact record stands for, once the databases no longer list them.
#pragma once

#include "chat/wechat/account.h"

namespace qx::wechat {

// Whether the record is of a person, and so belongs in the friend list.
bool IsPerson(const ContactRecord& record);

// Both are tagged as deleted. `key` is the chat's.
Json::Value MakeFormerFriend(const AccountFiles& files, const std::string& key, const ContactRecord& record);
Chat MakeFormerChat(const AccountFiles& files, const std::string& key, const ContactRecord& record);

// Whether a friend or chat has a "name" that says more than its user name.
bool HasOwnName(const Json::Value& object, const std::string& user_name);

}  // namespace qx::wechat
