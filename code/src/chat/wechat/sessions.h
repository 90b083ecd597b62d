// The list of chats. Four sources know of chats, and each lists those that the ones before it did not: the
// session database, the session files, the log-structured store and the search index.
#pragma once

#include "chat/wechat/identity.h"
#include "chat/wechat/messages.h"
#include "chat/wechat/recovery.h"

namespace qx::wechat {

// What the last three know.
struct KnownSessions {
  SessionFileIdMap files;
  RecoveredSessionMap recovered;
  FtsUsernameMap indexed;
};

SdkResult GetSessionFileIdMap(const AccountFiles& files, SessionFileIdMap& file_ids);

// Appends each chat to `chats`, with its messages written. A chat that cannot be exported is left out and
// makes the run fail; the answer is a failure only when the session database cannot be queried.
SdkResult ListSessions(Account& account, const Identity& owner, SqliteDatabase& sessions, KnownSessions known,
                       MessageExporter& exporter, Json::Value& chats);

}  // namespace qx::wechat
