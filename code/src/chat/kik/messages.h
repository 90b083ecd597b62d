// Writes Kik's messages to files: those of a chat, and those that no chat links any more.
#pragma once

#include "chat/kik/account.h"
#include "chat/kik/attachments.h"
#include "chat/kik/linktables.h"
#include "job/jobrun.h"

namespace qx::kik {

// Every column as a string, the empty one for NULL. Kik's results convert no number and no date.
Json::Value RowToTexts(const SqliteStatement& row);

class MessageExporter {
 public:
  // May index the database, so no query on it must be under way.
  MessageExporter(JobRun& run, SqliteDatabase& database, const Account& account, LinkTable chat_messages);

  // Lists the files in `chat`.
  void ExportKikMessages(int64_t chat_key, const Attachments& attachments, Json::Value& chat);

  // Appends one session for each sender.
  void ExportKikDeletedMessages(Json::Value& sessions);

 private:
  // Empty for a message without an attachment.
  std::string AttachmentPath(const Json::Value& message) const;

  JobRun& run_;
  SqliteDatabase& database_;
  const Account& account_;
  LinkTable links_;
  SqliteStatement linked_rows_;
};

}  // namespace qx::kik
