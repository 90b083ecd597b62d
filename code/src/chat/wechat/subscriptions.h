// The official accounts that the owner follows, and their posts.
#pragma once

#include "chat/wechat/contacts.h"

namespace qx::wechat {

// Appends them to "SubscribeSessions" of `user`, which stays absent when there is none.
SdkResult GetSubscribeSessions(SqliteDatabase& sessions, Contacts& contacts, SqliteDatabase& content,
                               Json::Value& user);

}  // namespace qx::wechat
