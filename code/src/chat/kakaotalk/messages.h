// Writes the messages of each chat, those still being sent included, to its files.
#pragma once

#include <json/value.h>

#include <set>

#include "chat/kakaotalk/users.h"
#include "common/backup.h"
#include "job/jobrun.h"

namespace qx::kakaotalk {

struct ChatsOfMessages {
  std::set<int64_t> ids;     // of the chats that messages name
  bool has_unnamed = false;  // whether some name none
};
ChatsOfMessages ChatsWithMessages(SqliteDatabase& message_db);

// Lists the files in each of `chats`, and with `has_unnamed` appends a chat for the messages that name none
// when any is reported. A stop drops the messages that are not written yet.
void GetMessageInfo(JobRun& run, SqliteDatabase& message_db, const Users& users, const Backup& backup,
                    bool has_unnamed, Json::Value& chats);

}  // namespace qx::kakaotalk
