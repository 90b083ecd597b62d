// Writes the messages of a chat: the live ones, then those that were recovered, then those that only the
// search index still has. Each is written once, from the first of these that holds it.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "chat/wechat/account.h"
#include "chat/wechat/emoticons.h"
#include "chat/wechat/messagedatabases.h"
#include "chat/wechat/searchindex.h"

namespace qx::wechat {

struct MessageSources {
  MessageDatabases ordinary;
  std::optional<MessageDatabases> official;  // when the request names their database
  SqliteDatabase* recovered = nullptr;
  SearchIndex index;
};

class MessageExporter {
 public:
  MessageExporter(Account& account, MessageSources sources)
      : account_(account), sources_(std::move(sources)), emoticons_(account) {}

  // False for what is no chat, and for an official account when the request names no database of theirs.
  bool CanExport(const Chat& chat) const;

  // For a chat that CanExport. Lists the files in the chat's JSON. Fails, having written nothing, when the
  // chat's table cannot be queried.
  SdkResult ExportWechatMessages(Chat& chat, const std::string& username_id);

 private:
  // Nothing for a row that has nothing to show.
  std::optional<Json::Value> ReadMessage(const SqliteStatement& row, const Chat& chat);
  const std::string& SenderName(const std::string& user_name);

  Account& account_;
  MessageSources sources_;
  Emoticons emoticons_;
  std::unordered_map<std::string, std::string> sender_name_cache_;
};

}  // namespace qx::wechat
