// The messages of the iOS app, chat by chat.
#pragma once

#include <optional>

#include "chat/universaltype.h"
#include "chat/whatsapp/iospeople.h"

namespace qx::whatsapp {

// Call before the first query on the database.
void IndexMessages(SqliteDatabase& database);

// SQL for the session that a row of ZWAMESSAGE, named "message", belongs to, whatever type the app stored its
// key as; NULL where it names none.
std::string SessionOfMessage();

class IosMessages {
 public:
  explicit IosMessages(const IosAccount& account);

  // False when the database has no messages in a form that we know.
  bool IsReadable() const { return static_cast<bool>(rows_); }

  // Writes the files of a chat, lists them in it, and answers how many messages they hold. Without a chat id,
  // the messages are those that name no chat, and their files have the empty key, which no row id is.
  size_t ExportIosWhatsAppMessages(std::optional<int64_t> chat_id, const IosWhatsAppMemberMap& members,
                                   Json::Value& chat);

 private:
  // Of the current row; null for one that is not shown as a message.
  Json::Value ReadMessage(const SqliteStatement& row, std::optional<int64_t> chat_id,
                          const IosWhatsAppMemberMap& members);
  void AddMedia(Json::Value& message, int64_t message_id, UniversalType kind);
  void AddSenderId(Json::Value& message, std::optional<int64_t> chat_id);

  const IosAccount& account_;
  SqliteStatement rows_;          // of a chat
  SqliteStatement unnamed_rows_;  // that name no chat
  LazyQuery card_;
  LazyQuery links_;
  LazyQuery push_name_;
  LazyQuery member_;
  LazyQuery info_;
};

}  // namespace qx::whatsapp
