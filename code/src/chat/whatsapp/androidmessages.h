// The export of Android messages: one entry for each layout, and the steps that the two have in common.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chat/whatsapp/androidchats.h"
#include "chat/whatsapp/androidkinds.h"
#include "chat/whatsapp/androidmedia.h"
#include "job/chunkwriter.h"

namespace qx::whatsapp {

class ChatOutput;
using AddMessages = std::function<void(ChatOutput&)>;

// Each writes the files of every chat and lists them in it.
void ExportWhatsAppMessagesOld(JobRun& run, SqliteDatabase& database, WhatsAppChatMap& chats,
                               const WhatsAppNameMap& names, const MediaFolders& folders);
// `add_first` gives each chat the messages that come before those of `message`.
void ExportWhatsAppMessagesNew(JobRun& run, SqliteDatabase& database, WhatsAppChatMap& chats,
                               WhatsAppUnlistedChatMap& unlisted, const WhatsAppNameMap& names,
                               const AddMessages& add_first = nullptr);
// Both tables, for a database that is moving.
void ExportWhatsAppMessagesMoving(JobRun& run, SqliteDatabase& database, WhatsAppChatMap& chats,
                                  WhatsAppUnlistedChatMap& unlisted, const WhatsAppNameMap& names,
                                  const MediaFolders& folders);

// One chat while its messages are being written.
class ChatOutput {
 public:
  // The files of a chat are named after its JID, or after its row id when no JID is known. Those of the
  // messages that name no chat have the empty key, which no hash is.
  ChatOutput(OutputFolder& output, const std::string& jid, Json::Value& chat);
  ChatOutput(OutputFolder& output, std::optional<int64_t> chat_row_id, Json::Value& chat);

  // Empty when unknown.
  const std::string& jid() const { return jid_; }
  const Json::Value& chat() const { return chat_; }

  void Add(const Json::Value& message) { messages_.Add(message); }
  void Finish();

  // Writes a picture of the message that has this key.
  std::optional<std::string> WriteThumbnail(std::string_view key_id, ByteView picture);

  // These also name the file in `owner`, and answer whether it was written.
  bool AttachThumbnail(Json::Value& owner, const char* member, std::string_view key_id, ByteView picture);
  bool AttachCard(Json::Value& owner, std::string_view key_id, std::string_view text);

  // The cards of a serialised list, all in one file.
  void AttachCardList(Json::Value& owner, std::string_view key_id, ByteView list);

 private:
  std::optional<std::string> Write(std::string_view key_id, std::string_view extension, ByteView bytes);

  ChatOutput(OutputFolder& output, std::string jid, std::string file_key, Json::Value& chat);

  OutputFolder& output_;
  std::string jid_;
  std::string file_key_;
  Json::Value& chat_;
  ChunkWriter messages_;
};

// Has `add_messages` fill each chat in turn. After a stop, nothing more is written.
void ExportChats(JobRun& run, WhatsAppChatMap& chats, WhatsAppUnlistedChatMap& unlisted,
                 const AddMessages& add_messages);

// Each text followed by `terminator`.
std::string Terminated(const std::vector<std::string>& texts, char terminator);

// Appends to "system_info" the name of each whom a system message is about.
void AddSystemNames(Json::Value& message, const std::vector<std::string>& jids, const WhatsAppNameMap& names);

// Sets "setting_duration" when the message changed the time after which messages disappear.
void SetTimerDuration(Json::Value& message, const WhatsAppEphemeralMap& durations);

// The web addresses in a text, each up to the next white space.
std::vector<std::string> FindWebAddresses(std::string_view text);

void MarkAsLink(Json::Value& message, const std::vector<std::string>& addresses);

}  // namespace qx::whatsapp
