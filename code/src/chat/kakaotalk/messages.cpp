#include "chat/kakaotalk/messages.h"

#include <algorithm>

#include "chat/kakaotalk/chats.h"
#include "chat/kakaotalk/messagecontent.h"
#include "chat/messagechunkfile.h"
#include "common/json.h"
#include "common/sqlite/chatkey.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/rowvalue.h"
#include "common/sqlite/schema.h"
#include "common/sqlite/sidetable.h"

namespace qx::kakaotalk {
namespace {

// Rows of this status are not reported.
constexpr int64_t kSkippedStatus = 2;

// The attachment is only decoded; the columns after it go into the message as they are.
enum MessageColumn { kAttachmentColumn, kStatusColumn, kTypeColumn, kSenderColumn };

// A chat's id is an integer, so a message with another key names no chat.
const std::string kChatKey = ChatKeySql(ChatKey::Integer, "chatId");

std::string SelectMessages(const std::string& table, std::string_view condition) {
  return R"(
      SELECT attachment, status, type, userId, id, chatId, message, emoticonReplacementText,
             thumbnailHeight, thumbnailWidth, thumbnailUrl,
             feedType, inviterUserId, joinMembersUserId, leaveMemberUserId, leaveMemberIds, )" +
         AppleTimeSql("sentAt", kYearFirstFormat) + " AS send_date FROM " + table + " WHERE " +
         std::string(condition);
}

std::string MessagesQuery(std::string_view condition) {
  return SelectMessages("Message", condition) + " UNION ALL " + SelectMessages("SendingMessage", condition) +
         " ORDER BY send_date";
}

SqliteStatement QueryMessages(JobRun& run, SqliteDatabase& message_db, std::string_view condition) {
  return run.QueryRecords(message_db, "Message", {MessagesQuery(condition)}, {QueryLog::Silent});
}

// A chat that the app no longer lists has no key of its own, and its files are named by its id. Those of
// messages that name no chat have an empty name.
std::string FileKey(const Json::Value& chat) {
  return MemberText(chat, HasMember(chat, "id") ? "id" : "ChatId");
}

bool ReportsMessages(const Json::Value& chat) {
  return MemberInt(chat, "ChatType") != static_cast<int32_t>(ChatType::Plus);
}

// False when a stop ended the chat early.
bool WriteMessages(JobRun& run, SqliteStatement& rows, const Users& users, const Backup& backup,
                   Json::Value& chat) {
  ChunkWriter messages(run.output(), MessageChunkFile("kakaotalk_", FileKey(chat), /*body_key=*/""));
  while (rows.Next()) {
    if (run.ShouldStop("IosKaokaoTalkDataPackage::GetMessageInfo")) {
      if (!messages.files().empty()) chat[kMessageFileList] = JsonArray(messages.files());
      return false;
    }
    if (RowInteger(rows, kStatusColumn) == kSkippedStatus) continue;
    const MessageType type{RowInteger(rows, kTypeColumn)};
    Json::Value message = RowToJson(rows, kAttachmentColumn + 1, rows.ColumnCount(), Blobs::AreText);
    message["is_from_me"_key] = RowText(rows, kSenderColumn, Blobs::AreText) == users.self_id();
    GetUniversalType(type, RowText(rows, kAttachmentColumn, Blobs::AreText), users, backup, message);
    messages.Add(message);
  }
  messages.FinishInto(chat, kMessageFileList);
  return true;
}

}  // namespace

ChatsOfMessages ChatsWithMessages(SqliteDatabase& message_db) {
  EnsureIndex(message_db, "Message", {"chatId"});
  EnsureIndex(message_db, "SendingMessage", {"chatId"});
  // Where this fails, so does the reading of messages, which reports it. NULL stands for no chat, and a row
  // that is not reported gives its chat no place in the list.
  const std::string chats_of = "SELECT " + kChatKey + " FROM ";
  const std::string reported = " WHERE status IS NOT " + std::to_string(kSkippedStatus);
  SqliteStatement rows = QuerySideTable(
      message_db, chats_of + "Message" + reported + " UNION " + chats_of + "SendingMessage" + reported);
  ChatsOfMessages chats;
  while (rows.Next()) {
    if (rows.ColumnIsNull(0)) {
      chats.has_unnamed = true;
    } else {
      chats.ids.insert(rows.ColumnInt64(0));
    }
  }
  return chats;
}

void GetMessageInfo(JobRun& run, SqliteDatabase& message_db, const Users& users, const Backup& backup,
                    bool has_unnamed, Json::Value& chats) {
  if (std::any_of(chats.begin(), chats.end(), ReportsMessages)) {
    SqliteStatement rows = QueryMessages(run, message_db, ChatKeyMatchSql("chatId", "?1"));
    for (Json::Value& chat : chats) {
      const std::optional<int64_t> id = ChatKeyOf(chat);
      if (!id || !ReportsMessages(chat)) continue;
      rows.With(*id);
      if (!WriteMessages(run, rows, users, backup, chat)) return;
    }
  }
  if (!has_unnamed) return;
  SqliteStatement rows = QueryMessages(run, message_db, kChatKey + " ISNULL");
  Json::Value chat = LostChat();
  WriteMessages(run, rows, users, backup, chat);
  if (HasMember(chat, kMessageFileList)) chats.append(std::move(chat));
}

}  // namespace qx::kakaotalk
