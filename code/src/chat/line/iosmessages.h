// Writes the messages of a chat of Line for iOS to its files.
#pragma once

#include "chat/line/iosaccount.h"
#include "job/jobrun.h"

namespace qx::line {

class MessageExporter {
 public:
  // May index the database, so no query on it must be under way.
  MessageExporter(JobRun& run, SqliteDatabase& database, const Account& account);

  // Lists the files in `chat`.
  void ExportLineMessages(int64_t chat_key, const std::string& chat_mid, Json::Value& chat);

 private:
  JobRun& run_;
  const Account& account_;
  SqliteStatement rows_;
};

}  // namespace qx::line
