// The chats of the Android app, their members and the names of both.
#pragma once

#include <json/value.h>

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "chat/whatsapp/androidappfiles.h"
#include "job/jobrun.h"

namespace qx::whatsapp {

// Both by JID.
using WhatsAppNameMap = std::unordered_map<std::string, std::string>;
using WhatsAppChatMap = std::map<std::string, Json::Value>;
// Chats of the newer layout that only their messages name, by the chat row id that those give. The one
// chat of the messages that name none has no id, and comes last.
struct NoIdLast {
  bool operator()(std::optional<int64_t> left, std::optional<int64_t> right) const {
    return left && (!right || *left < *right);
  }
};
using WhatsAppUnlistedChatMap = std::map<std::optional<int64_t>, Json::Value, NoIdLast>;

enum SessionType { kOneToOneChat = 0, kGroupChat = 1, kBroadcastChat = 2 };

enum class Layout {
  Older,         // chats in `chat_list`, messages in `messages`
  Transitional,  // about 2019 to 2021: the newer tables exist, but the messages have not moved yet
  Moving,        // the newer layout, with some messages still in `messages` alone
  Newer,         // chats in `chat` and `jid`, messages in `message`
};

// The tables of messages must have `is_deleted` by now.
Layout DetectLayout(SqliteDatabase& database);

// Whether the layout keeps its chats in `chat` and its messages in `message`.
inline bool HasNewerMessages(Layout layout) {
  return layout == Layout::Moving || layout == Layout::Newer;
}

// Tells the rows of `messages` that have no copy in `message` yet, in a condition on `messages`. Indexes what
// the condition looks up.
std::string UnmovedCondition(SqliteDatabase& database);

// SQL that is true where a row of `messages` belongs to the chat of `jid` (a column or a parameter). A NULL
// JID names no chat, as the empty one does, so those messages share the chat of the empty JID.
std::string OfChatJidSql(SqliteDatabase& database, std::string_view jid);

// From the contacts database, wa.db.
WhatsAppNameMap ReadContactNames(SqliteDatabase& contacts);

// Also enters the chats' subjects in `names`.
WhatsAppChatMap GetChatList(JobRun& run, SqliteDatabase& database, Layout layout, WhatsAppNameMap& names,
                            const WhatsAppAvatarMap& avatars);

// The chats that messages name but that the list has not given, because their row or its JID is gone, and
// one for the messages that name no chat, in either table while they move. Each is known by its row id
// alone, or by nothing, and tagged deleted unless its row is left and not deleted.
WhatsAppUnlistedChatMap GetUnlistedChats(JobRun& run, SqliteDatabase& database, Layout layout,
                                         const WhatsAppChatMap& chats);

// Gives each chat its "session_type", and groups and broadcast lists their "members".
void GetGroupMembers(SqliteDatabase& database, const WhatsAppNameMap& names, WhatsAppChatMap& chats);

}  // namespace qx::whatsapp
