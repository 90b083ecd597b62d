#include "chat/kakaotalk/messages.h"

#include <algorithm>

#include "chat/kakaotalk/chats.h"
#include "chat/kakaotalk/messagecontent.h"
#include "chat/messagechunkfile.h"
#include "common/json.h"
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

std::string SelectMessages(const std::string& table) {
  return R"(
      SELECT attachment, status, type, userId, id, chatId, message, emoticonReplacementText,
             thumbnailHeight, thumbnailWidth, thumbnailUrl,
             feedType, inviterUserId, joinMembersUserId, leaveMemberUserId, leaveMemberIds, )" +
         AppleTimeSql("sentAt", kYearFirstFormat) + " AS send_date FROM " + table + " WHERE chatId = ?1";
}

std::string MessagesQuery() {
  return SelectMessages("Message") + " UNION ALL " + SelectMessages("SendingMessage") + " ORDER BY send_date";
}

// A chat that the app no longer lists has no key of its own, and its files are named by its id.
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
  rows.With(MemberInt64(chat, "ChatId"));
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

std::set<int64_t> ChatsWithMessages(SqliteDatabase& message_db) {
  EnsureIndex(message_db, "Message", {"chatId"});
  EnsureIndex(message_db, "SendingMessage", {"chatId"});
  // Where this fails, so does the reading of messages, which reports it.
  SqliteStatement rows = QuerySideTable(message_db, R"(
      SELECT chatId FROM Message WHERE typeof(chatId) = 'integer'
      UNION SELECT chatId FROM SendingMessage WHERE typeof(chatId) = 'integer')");
  std::set<int64_t> ids;
  while (rows.Next()) ids.insert(rows.ColumnInt64(0));
  return ids;
}

void GetMessageInfo(JobRun& run, SqliteDatabase& message_db, const Users& users, const Backup& backup,
                    Json::Value& chats) {
  if (std::none_of(chats.begin(), chats.end(), ReportsMessages)) return;
  SqliteStatement rows = run.QueryRecords(message_db, "Message", {MessagesQuery()}, {QueryLog::Silent});
  for (Json::Value& chat : chats) {
    if (ReportsMessages(chat) && !WriteMessages(run, rows, users, backup, chat)) return;
  }
}

}  // namespace qx::kakaotalk
