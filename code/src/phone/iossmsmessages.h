// Reads single messages of the iOS Messages database, with their attachments.
#pragma once

#include <json/value.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "common/backup.h"
#include "job/jobrun.h"

namespace qx::iosmessages {

using ChatMemberMap = std::map<int64_t, std::string>;  // handle to the name that a sender is shown by
using RecoverableMessageMap =
    std::map<int64_t, std::set<int64_t>>;  // "Recently Deleted": message to its chats

// What a message needs to know of the chat that it is read for.
struct Chat {
  int64_t id = 0;
  ChatMemberMap sender_names;  // only a group has them
};

// All that is kept of a message until its session is written.
struct MessageRef {
  int64_t id = 0;
  int64_t date = 0;
  const Chat* chat = nullptr;  // null for a message that belongs to none
};

class MessageReader {
 public:
  // Chooses the queries that the schema allows. Attachments that cannot be read make the run fail, but cost
  // no message.
  MessageReader(JobRun& run, SqliteDatabase& database, std::string backup_folder);

  bool CanReadChatMessages() const { return static_cast<bool>(chat_message_); }
  bool CanReadOrphans() const { return static_cast<bool>(orphan_message_); }

  // Nothing when the row is damaged.
  std::optional<Json::Value> Read(const MessageRef& ref);

 private:
  void LoadRecoverableMessages(SqliteDatabase& database);
  bool IsRecoverable(const MessageRef& ref) const;
  Json::Value GetMessageAttachments(int64_t message_id, bool include_deleted);

  Backup backup_;
  SqliteStatement chat_message_;
  SqliteStatement orphan_message_;
  SqliteStatement attachments_;
  RecoverableMessageMap recoverable_;
};

}  // namespace qx::iosmessages
