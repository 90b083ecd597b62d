// Writes the messages of a chat of Line for iOS to its files.
#pragma once

#include "chat/line/iosaccount.h"
#include "job/jobrun.h"

namespace qx::line {

// SQL that holds for a row of ZCHAT while it has messages; "0" where the database cannot tell.
std::string ChatHoldsMessages(SqliteDatabase& database);

class MessageExporter {
 public:
  // May index the database, so no query on it must be under way.
  MessageExporter(JobRun& run, SqliteDatabase& database, const Account& account);

  // Lists the files in `chat`.
  void ExportLineMessages(int64_t chat_key, const std::string& chat_mid, Json::Value& chat);

  // Appends a chat for each chat id that messages name but ZCHAT no longer has.
  void ExportUnlinkedMessages(Json::Value& chats);

 private:
  // Nothing for a row that is no message of its chat.
  std::optional<Json::Value> ReadMessage(SqliteStatement& row, const std::string& chat_mid);

  JobRun& run_;
  const Account& account_;
  SqliteStatement rows_;
  SqliteStatement unlinked_rows_;
};

}  // namespace qx::line
