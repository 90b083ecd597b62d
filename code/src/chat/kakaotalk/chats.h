// The list of chats, with their kinds, names and members.
#pragma once

#include <json/value.h>

#include <optional>
#include <set>

#include "chat/kakaotalk/users.h"
#include "job/jobrun.h"

namespace qx::kakaotalk {

// A chat's "ChatType". A Plus chat is the channel of a brand.
enum class ChatType : int32_t {
  Single = 0,
  Group = 1,
  Memo = 2,
  Open = 3,
  SecretGroup = 4,
  SecretSingle = 5,
  Plus = 6
};

// The chats, the latest first; null when there are none. Nothing when they cannot be queried, or at a stop.
// A chat of `chats_with_messages` is listed even where the app would not list it.
std::optional<Json::Value> GetChatInfo(JobRun& run, SqliteDatabase& talk_db, const Users& users,
                                       const std::set<int64_t>& chats_with_messages);

// The chat id that a chat's messages name: its "ChatId", where that is an integer or the text of one in its
// plain form, as the app may store it. A chat of any other id names no messages.
std::optional<int64_t> ChatKeyOf(const Json::Value& chat);

// A chat that only its messages tell of, tagged deleted.
Json::Value LostChat();

// Appends a chat, tagged deleted, for each of `chats_with_messages` that `chats` does not hold.
void AddLostChats(const std::set<int64_t>& chats_with_messages, Json::Value& chats);

}  // namespace qx::kakaotalk
