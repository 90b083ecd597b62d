#include "chat/wechat/messages.h"

#include <unordered_set>

#include "chat/messagechunkfile.h"
#include "chat/wechat/messagecontent.h"
#include "common/json.h"

namespace qx::wechat {
namespace {

constexpr int32_t kSendFailedStatus = 5;
constexpr size_t kAccountPrefixLength = 3;

enum Column { kDate, kIsFromOther, kBody, kLocalId, kStatus, kType };

std::string MessagesQuery(const std::string& table) {
  return "SELECT " + UnixTimeSql("CreateTime", kMonthFirstFormat) +
         ", Des, Message, MesLocalID, Status, Type FROM " + QuoteName(table);
}

// Local ids begin again when a chat is emptied, so it takes the time as well to tell two messages apart.
std::string MessageKey(const SqliteStatement& row) {
  return row.ColumnText(kLocalId).append(row.ColumnTextView(kDate));
}

std::string BuildBackupRelativePath(const AccountFiles& files, std::string_view folder, const Chat& chat,
                                    const std::string& file_name) {
  return files.RelativePath(folder) + chat.key + "/" + file_name;
}

// Where the file would be. A backup lacks those that were never downloaded.
void FindWechatMediaFile(const AccountFiles& files, const Chat& chat, std::string_view local_id,
                         const MediaFile& file, Json::Value& message) {
  const std::string path =
      BuildBackupRelativePath(files, file.folder, chat, std::string(local_id) + file.suffix);
  message[std::string(file.role) + "_path"] = path;
  message[std::string(file.role) + "_backup"] = files.PathOf(path);
}

// The index keeps neither the sender nor the kind.
Json::Value WechatFtsMessageToJson(const IndexedMessage& indexed) {
  Json::Value message;
  message["content_type"_key] = ToNumberText(UniversalType::Text);
  message["data_time"_key] = indexed.date;
  message["is_from_other"_key] = "1";
  message["text"_key] = indexed.text;
  message["raw_text"_key] = indexed.text;
  message["msg_local_id"_key] = indexed.local_id;
  TagDeleted(message);
  return message;
}

}  // namespace

bool MessageExporter::CanExport(const Chat& chat) const {
  return HasOrdinaryChat(chat.user_name) ||
         (IsOfficialAccount(chat.user_name) && sources_.official.has_value());
}

SdkResult MessageExporter::ExportWechatMessages(Chat& chat, const std::string& username_id) {
  const std::string table = MessageTableName(chat.key);
  const std::string query = MessagesQuery(table);
  const MessageDatabases& databases =
      IsOfficialAccount(chat.user_name) && sources_.official ? *sources_.official : sources_.ordinary;
  SqliteStatement live;
  if (databases.WechatTableExists(table)) {
    live = Query(databases.DatabaseOf(table), query);
    if (!live) return SdkResult::SqlPrepareError;
  }

  const std::string file_key = account_.files.id().substr(0, kAccountPrefixLength) + "_" + chat.key;
  ChunkWriter chunks(account_.run.output(), MessageChunkFile("", file_key, "content"));
  std::unordered_set<std::string> exported_message_keys;
  const auto export_row = [&](const SqliteStatement& row, bool is_deleted) {
    std::optional<Json::Value> message = ReadMessage(row, chat);
    if (!message) return;
    if (is_deleted) TagDeleted(*message);
    exported_message_keys.insert(MessageKey(row));
    chunks.Add(*message);
  };

  while (live.Next()) export_row(live, !chat.is_live);
  for (SqliteStatement recovered = sources_.recovered->Prepare(query); recovered.Next();) {
    if (recovered.ColumnTextView(kBody).empty() || exported_message_keys.contains(MessageKey(recovered))) {
      continue;
    }
    export_row(recovered, true);
  }
  sources_.index.GetWechatFtsMessages(username_id, [&](const IndexedMessage& indexed) {
    if (exported_message_keys.insert(indexed.local_id + indexed.date).second) {
      chunks.Add(WechatFtsMessageToJson(indexed));
    }
  });
  chunks.FinishInto(chat.json, kMessageFileList);
  return SdkResult::Ok;
}

std::optional<Json::Value> MessageExporter::ReadMessage(const SqliteStatement& row, const Chat& chat) {
  MessageContent content = ParseWechatMessageContent({.body = row.ColumnTextView(kBody),
                                                      .type = row.ColumnInt(kType),
                                                      .is_from_other = row.ColumnInt(kIsFromOther) != 0},
                                                     chat);
  Json::Value message = std::move(content.fields);
  if (content.type == UniversalType::Emoji && MemberText(message, "url").empty()) {
    const std::string url = emoticons_.GetEmoticonThumbUrl(content.emoji_md5);
    if (url.empty()) return std::nullopt;
    message["url"_key] = url;
  }

  const std::string_view local_id = row.ColumnTextView(kLocalId);
  message["msg_local_id"_key] = JsonString(local_id);
  message["MesLocalID"_key] = JsonString(local_id);
  message["data_time"_key] = JsonString(row.ColumnTextView(kDate));
  message["content_type"_key] = ToNumberText(content.type);
  message["send_state"_key] = row.ColumnInt(kStatus) == kSendFailedStatus ? "1" : "0";
  // The body of a news push has already said.
  if (Json::Value& is_from_other = message["is_from_other"_key]; is_from_other.isNull()) {
    is_from_other = JsonString(row.ColumnTextView(kIsFromOther));
  }
  if (content.sender) message["from_id"_key] = SenderName(*content.sender);
  for (const MediaFile& file : content.media) {
    FindWechatMediaFile(account_.files, chat, local_id, file, message);
  }
  return message;
}

const std::string& MessageExporter::SenderName(const std::string& user_name) {
  const auto [entry, is_new] = sender_name_cache_.try_emplace(user_name);
  if (is_new) entry->second = account_.contacts.GetWechatSessionName(user_name).value_or(user_name);
  return entry->second;
}

}  // namespace qx::wechat
