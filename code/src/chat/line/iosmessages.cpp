#include "chat/line/iosmessages.h"

#include <chrono>

#include "chat/line/iosmessagecontent.h"
#include "chat/messagechunkfile.h"
#include "common/json.h"
#include "common/sqlite/chatkey.h"
#include "common/sqlite/query.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"
#include "common/text.h"
#include "platform/clock.h"

namespace qx::line {
namespace {

// The chat that a message names, whatever type the key was stored as.
const std::string kChatKey = ChatKeySql(ChatKey::Integer, "ZMESSAGE.ZCHAT");

// The chat's id and the two blobs hold no text; every other column is a text or a number. A key that is no
// row id stays as the text that it is.
std::string MessagesQuery(std::string_view condition) {
  return "SELECT coalesce(" + kChatKey + ", " + ChatKeySql(ChatKey::Text, "ZMESSAGE.ZCHAT") + R"() AS chat_id,
           ZCONTENTMETADATA, ZTHUMBNAIL, ZCONTENTTYPE AS type, ZTIMESTAMP, ZSENDER, ZID,
           ZTEXT AS text, ZSENDSTATUS AS send_status, ZADDRESSBOOKNAME AS contact_name, ZNAME AS from_id,
           ZREADCOUNT, ZLATITUDE, ZLONGITUDE, ZMESSAGETYPE, ZMID, ZMESSAGE.Z_ENT AS msg_ent,
           ZMESSAGE.Z_OPT AS msg_opt
    FROM ZMESSAGE LEFT JOIN ZUSER ON ZMESSAGE.ZSENDER = ZUSER.Z_PK
    )" + std::string(condition);
}
enum Column { kChat, kMetadata, kThumbnail, kFirstValue };

std::string ChatMessagesQuery() {
  return MessagesQuery("WHERE " + ChatKeyMatchSql("ZMESSAGE.ZCHAT", "?1") + " ORDER BY ZMESSAGE.ROWID");
}

// Those of one chat follow each other.
std::string UnlinkedMessagesQuery() {
  return MessagesQuery("WHERE NOT EXISTS (SELECT 1 FROM ZCHAT WHERE ZCHAT.Z_PK = " + kChatKey +
                       ") ORDER BY chat_id, ZMESSAGE.ROWID");
}

// Rows of this content type are no messages of the chat.
constexpr int32_t kHiddenContentType = 111;

// The time is in milliseconds. One of 19 digits is no time: it keeps an unsent message at the end of its
// chat.
constexpr size_t kDigitsOfSeconds = 10;
constexpr size_t kDigitsOfPlaceholder = 19;

int64_t NowInMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void SetSendDate(Json::Value& message) {
  std::string digits = std::to_string(MemberInt64(message, "ZTIMESTAMP"));
  if (digits.size() == kDigitsOfPlaceholder) {
    const int64_t now = NowInMilliseconds();
    message["ZTIMESTAMP"_key] = now;
    digits = std::to_string(now);
  }
  const int64_t seconds = ParseLeadingInteger(std::string_view(digits).substr(0, kDigitsOfSeconds));
  message["send_date"_key] = FormatLocalTime(seconds, kMonthFirstFormat.data());
}

void SetDelivery(Json::Value& message) {
  message["is_from_me"_key] = HasMember(message, "ZSENDER") ? 0 : 1;
  if (!HasMember(message, "send_status")) return;
  const int64_t status = MemberInt64(message, "send_status");
  message["send_status"_key] = status == 2 || status == 4 ? 1 : 0;
}

}  // namespace

std::string ChatHoldsMessages(SqliteDatabase& database) {
  if (!TableHasColumn(database, "ZMESSAGE", "ZCHAT") ||
      !TableHasColumn(database, "ZMESSAGE", "ZCONTENTTYPE")) {
    return "0";
  }
  return "EXISTS (SELECT 1 FROM ZMESSAGE WHERE " + ChatKeyMatchSql("ZMESSAGE.ZCHAT", "ZCHAT.Z_PK") +
         " AND ZMESSAGE.ZCONTENTTYPE IS NOT " + std::to_string(kHiddenContentType) + ")";
}

MessageExporter::MessageExporter(JobRun& run, SqliteDatabase& database, const Account& account)
    : run_(run), account_(account) {
  EnsureIndex(database, "ZMESSAGE", {"ZCHAT"});
  rows_ = run.QueryRecords(database, "ZMESSAGE", {ChatMessagesQuery()});
  unlinked_rows_ = run.QueryRecords(database, "ZMESSAGE", {UnlinkedMessagesQuery()});
}

void MessageExporter::ExportLineMessages(int64_t chat_key, const std::string& chat_mid, Json::Value& chat) {
  ChunkWriter files(run_.output(), MessageChunkFile("line", std::to_string(chat_key)));
  for (rows_.With(chat_key); run_.NextRow(rows_);) {
    if (auto message = ReadMessage(rows_, chat_mid)) files.Add(*message);
  }
  files.FinishInto(chat, kMessageFileList);
}

// The chat made for them has only its id, and no id where the messages name none. Nothing names the folders
// of their media.
void MessageExporter::ExportUnlinkedMessages(Json::Value& chats) {
  const std::string no_mid;
  Json::Value chat_id;
  std::optional<ChunkWriter> files;
  const auto finish_chat = [&] {
    if (!files || files->count() == 0) return;
    Json::Value& chat = chats.append(Json::objectValue);
    if (!chat_id.isNull()) chat["chat_id"] = chat_id;
    TagDeleted(chat);
    files->FinishInto(chat, kMessageFileList);
  };
  while (run_.NextRow(unlinked_rows_)) {
    Json::Value row_chat;
    RowColumnToJson(unlinked_rows_, kChat, row_chat);
    if (!files || Member(row_chat, "chat_id") != chat_id) {
      finish_chat();
      chat_id = Member(row_chat, "chat_id");
      files.emplace(run_.output(), MessageChunkFile("line", JsonText(chat_id)));
    }
    if (auto message = ReadMessage(unlinked_rows_, no_mid)) files->Add(*message);
  }
  finish_chat();
}

std::optional<Json::Value> MessageExporter::ReadMessage(SqliteStatement& row, const std::string& chat_mid) {
  Json::Value message = RowToJson(row, kMetadata, kFirstValue);
  for (int column = kFirstValue; column < row.ColumnCount(); ++column) {
    RowColumnToJson(row, column, message, Blobs::AreText);
  }
  const int32_t content_type = MemberInt(message, "type");
  if (content_type == kHiddenContentType) return std::nullopt;
  SetDelivery(message);
  SetSendDate(message);

  const MessageSource source{account_, run_.output(), chat_mid, MemberText(message, "ZID"),
                             row.ColumnBlob(kMetadata)};
  ParseLineMessageContent(content_type, source, message);
  if (const ByteView thumbnail = row.ColumnBlob(kThumbnail); !thumbnail.empty()) {
    const auto path = run_.output().WriteExtract(source.message_id + ".thumb", thumbnail);
    if (path) message["backup_thumb"_key] = *path;
  }
  return message;
}

}  // namespace qx::line
