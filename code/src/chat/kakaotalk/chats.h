// The list of chats, with their kinds, names and members.
#pragma once

#include <json/value.h>

#include <optional>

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
std::optional<Json::Value> GetChatInfo(JobRun& run, SqliteDatabase& talk_db, const Users& users);

}  // namespace qx::kakaotalk
