#include "chat/messenger/chatreader.h"

#include "chat/messagechunkfile.h"
#include "common/json.h"
#include "common/sqlite/chatkey.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/rowvalue.h"
#include "common/sqlite/schema.h"

namespace qx::messenger {
namespace {

// The parent of an archived thread.
constexpr std::string_view kArchiveFolderKey = "-10";

// Unlike in the other apps, only full files have a number, and lines end in LF on every system.
ChunkFormat MessengerChunkFile(const std::string& chat_id) {
  const auto name = [stem = "messenger_" + chat_id](size_t number, bool is_full) {
    return is_full ? AlwaysNumbered(stem)(number, is_full) : stem + ".json";
  };
  return {.size = kMessagesPerFile, .name = name, .mode = FileMode::WriteBinary};
}

}  // namespace

std::optional<UniversalType> KindOfMedia(AttachmentType type) {
  switch (type) {
    case AttachmentType::Sticker:
      return UniversalType::Sticker;
    case AttachmentType::Image:
    case AttachmentType::AnimatedImage:
      return UniversalType::Image;
    case AttachmentType::Video:
      return UniversalType::Video;
    case AttachmentType::Audio:
      return UniversalType::Audio;
    default:
      return std::nullopt;
  }
}

void ChatReader::ReadInto(Json::Value& result) {
  SqliteStatement listed = Prepare(family_.chats);
  ReadChats(listed, /*are_unlisted=*/false, result);
  // Without the app's list of chats there is nothing to tell its chats from those it has lost.
  if (run_.stopped() || !CheckIsTableExist(db_, family_.chats.table)) return;
  SqliteStatement unlisted = Prepare({family_.chats.step, family_.messages.table, family_.unlisted_chats});
  ReadChats(unlisted, /*are_unlisted=*/true, result);
}

void ChatReader::ReadChats(SqliteStatement& rows, bool are_unlisted, Json::Value& result) {
  while (rows.Next() && !run_.ShouldStop(family_.chats.step)) {
    result["chat_info"].append(ReadChat(rows, are_unlisted));
  }
}

SqliteStatement ChatReader::Prepare(const RecordQuery& query, SourceLine where) {
  return run_.QueryRecords(db_, query.table, {query.sql}, {QueryLog::SqliteError, query.step}, where);
}

SqliteStatement ChatReader::PrepareMessages(std::string_view condition, SourceLine where) {
  const std::string sql = std::string(family_.messages.sql) + " WHERE " + std::string(condition) +
                          " ORDER BY " + family_.time_column;
  return Prepare({family_.messages.step, family_.messages.table, sql.c_str()}, where);
}

Json::Value ChatReader::ReadChat(const SqliteStatement& row, bool is_unlisted) {
  const int type_column = row.ColumnCount() - 1;
  Json::Value chat = RowToJson(row, 0, type_column, Blobs::AreText);
  if (family_.reports_thread_type) RowColumnToJson(row, type_column, chat);
  chat["chat_type"] = family_.chat_type;
  chat["is_archived"] = MemberText(chat, "is_archived") == kArchiveFolderKey ? 1 : 0;
  if (!HasMember(chat, "chat_id")) {
    // A listed thread without a key shows no messages: they all go to the chat of messages without a key.
    if (is_unlisted) {
      const std::string key = ChatKeySql(ChatKey::Text, family_.chat_column);
      SqliteStatement rows = PrepareMessages("nullif(" + key + ", '') ISNULL");
      WriteMessages(rows, chat);
    }
    return chat;
  }

  // Only the thread's own row tells a group; of a thread that is gone nothing does.
  if (!is_unlisted || !row.ColumnIsNull(type_column)) {
    const bool is_group = RowText(row, type_column, Blobs::AreText) == family_.group_thread_type;
    chat["is_group"] = is_group ? 1 : 0;
    if (is_group) {
      SqliteStatement& members = members_.Get().With(row.ColumnValue(0));
      while (members.Next()) chat["group_members"].append(RowToJson(members, Blobs::AreText));
    }
  }
  if (!messages_) {
    messages_ = PrepareMessages(ChatKeyMatchSql(family_.chat_column, "?1"));
  }
  WriteMessages(messages_->With(row.ColumnValue(0)), chat);
  return chat;
}

void ChatReader::WriteMessages(SqliteStatement& rows, Json::Value& chat) {
  ChunkWriter files(run_.output(), MessengerChunkFile(MemberText(chat, "chat_id")));
  while (rows.Next() && !run_.ShouldStop(family_.messages.step)) {
    Json::Value message = RowToJson(rows, Blobs::AreText);
    message["is_from_me"_key] = MemberText(message, "sender_id") == self_id_ ? 1 : 0;
    classify_(message);
    files.Add(message);
  }
  files.FinishInto(chat, kMessageFileList);
}

}  // namespace qx::messenger
