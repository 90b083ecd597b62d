// The chats of the server tables, whose attachments are web addresses.
#pragma once

#include <json/value.h>

#include <string>

#include "job/jobrun.h"

namespace qx::messenger {

// Appends them to `result["chat_info"]`.
void AnalyseServerChat(JobRun& run, SqliteDatabase& db, const std::string& self_user_id, Json::Value& result);

}  // namespace qx::messenger
