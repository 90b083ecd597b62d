// The chats of the client tables, whose attachments are files on the phone.
#pragma once

#include <json/value.h>

#include <string>

#include "job/jobrun.h"

namespace qx::messenger {

// Appends them to `result["chat_info"]`.
void AnalyseClientChat(JobRun& run, SqliteDatabase& db, const std::string& self_contact_pk,
                       Json::Value& result);

}  // namespace qx::messenger
