// Writes the messages of each chat, those still being sent included, to its files.
#pragma once

#include <json/value.h>

#include <set>

#include "chat/kakaotalk/users.h"
#include "common/backup.h"
#include "job/jobrun.h"

namespace qx::kakaotalk {

// The ids of the chats that messages name.
std::set<int64_t> ChatsWithMessages(SqliteDatabase& message_db);

// Lists the files in each of `chats`. A stop drops the messages that are not written yet.
void GetMessageInfo(JobRun& run, SqliteDatabase& message_db, const Users& users, const Backup& backup,
                    Json::Value& chats);

}  // namespace qx::kakaotalk
