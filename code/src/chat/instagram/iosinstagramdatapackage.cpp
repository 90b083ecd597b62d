#include "chat/instagram/iosinstagramdatapackage.h"

#include <map>

#include "chat/instagram/messagearchive.h"
#include "chat/instagram/threadarchive.h"
#include "chat/messagechunkfile.h"
#include "common/json.h"
#include "common/sqlite/chatkey.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"

namespace qx {
namespace {

constexpr std::string_view kThreadArchiveFile = "qx_ins_chat_metadata.plist";
constexpr std::string_view kMessageArchiveFile = "qx_ins_message_metadata.plist";
constexpr std::string_view kMessageStep = "IosInstagramDataPackage::GetMessageInfo";

// A thread id may have been written as text, as the bytes of that text, or as a number.
const std::string kThreadKey = ChatKeySql(ChatKey::Text, "thread_id");

std::string MessagesQuery(std::string_view condition) {
  return "SELECT message_id, row_id, archive FROM messages WHERE " + std::string(condition) +
         " ORDER BY row_id";
}
constexpr int kArchiveColumn = 2;

}  // namespace

SdkResult IosInstagramDataPackage::CheckParam() {
  return CheckPathsExist("IosInstagramDataPackage::CheckParam", {message_db_path(), request().temp_folder});
}

SdkResult IosInstagramDataPackage::Init() {
  return StageAndOpen("IosInstagramDataPackage::Init", message_db_path(), database_);
}

SdkResult IosInstagramDataPackage::AnalyseDatabase() {
  EnsureIndex(*database_, "messages", {"thread_id"});
  Json::Value chats = GetChatInfo(GetAllChatId());
  GetMessageInfo(chats);
  result_["account_id"] = account_id();
  result_["instagram_chat"] = std::move(chats);
  return SdkResult::Ok;
}

SdkResult IosInstagramDataPackage::OutPut() {
  return run().Send(ResultKind::Instagram, result_);
}

std::set<std::string> IosInstagramDataPackage::GetAllChatId() {
  SqliteStatement rows =
      run().QueryRecords(*database_, "messages", {"SELECT DISTINCT " + kThreadKey + " FROM messages"},
                         {QueryLog::SqliteError, "IosInstagramDataPackage::GetAllChatId"});
  std::set<std::string> ids;
  while (rows.Next()) {
    if (rows.ColumnIsNull(0)) {
      has_keyless_messages_ = true;
    } else {
      ids.insert(rows.ColumnText(0));
    }
  }
  return ids;
}

Json::Value IosInstagramDataPackage::GetChatInfo(std::set<std::string> ids) {
  constexpr std::string_view kStep = "IosInstagramDataPackage::GetChatInfo";
  SqliteStatement rows = run().QueryRecords(
      *database_, "threads", {"SELECT thread_id AS chat_id, metadata, " + kThreadKey + " FROM threads"},
      {QueryLog::SqliteError, kStep});
  Json::Value chats;
  if (!rows) return chats;

  // The ids that messages name and that no chat of a thread stands for yet, to whether their thread is gone.
  // A thread that a stop leaves unread is still listed by its id, but it is alive.
  std::map<std::string, bool> remaining;
  while (rows.Next()) {
    Json::Value chat;
    chat["chat_id"] = Json::nullValue;
    RowColumnToJson(rows, 0, chat, Blobs::AreText);
    std::string id = rows.ColumnText(2);
    const bool has_messages = !rows.ColumnIsNull(2) && ids.erase(id) > 0;
    // After a stop the walk goes on for the ids alone, lest a living thread be taken for a deleted one.
    if (run().stopped() || run().ShouldStop(kStep)) {
      if (has_messages) remaining.try_emplace(std::move(id), false);
      continue;
    }
    const KeyedArchive archive(run().output().ReadPlistBlob(kThreadArchiveFile, rows.ColumnBlob(1)));
    instagram::DealChatMetadata(archive.Root(), chat);
    chats.append(std::move(chat));
  }

  // Where damage ended the walk, the other threads may well be alive. Their messages are still reported.
  const bool saw_all_threads = rows.last_result() == SQLITE_DONE;
  for (const std::string& id : ids) remaining.try_emplace(id, saw_all_threads);
  // Those without a thread id join the chat of the empty id that messages make, or have one of their own.
  keyless_joins_empty_id_ = remaining.contains("");
  if (has_keyless_messages_) remaining.try_emplace("", saw_all_threads);
  for (const auto& [id, is_gone] : remaining) {
    if (id.empty() && has_keyless_messages_) keyless_chat_ = chats.size();
    Json::Value& chat = chats.append(Json::objectValue);
    chat["chat_id"] = id;
    if (is_gone) TagDeleted(chat);
  }
  return chats;
}

void IosInstagramDataPackage::GetMessageInfo(Json::Value& chats) {
  if (chats.empty()) return;
  const auto query = [&](std::string_view condition) {
    return run().QueryRecords(*database_, "messages", {MessagesQuery(condition)},
                              {QueryLog::SqliteError, kMessageStep});
  };
  SqliteStatement rows = query(ChatKeyMatchSql("thread_id", "?1"));
  SqliteStatement keyless_rows;
  for (Json::ArrayIndex index = 0; index < chats.size(); ++index) {
    Json::Value& chat = chats[index];
    // A thread without an id shows no messages. One stored as a real number is bound as that number, whose
    // key is its digits where it is whole, as in the list of ids that messages name.
    const Json::Value& id = Member(chat, "chat_id");
    if (id.isNull()) continue;
    SqliteStatement* chat_rows =
        id.type() == Json::realValue ? &rows.With(id.asDouble()) : &rows.With(MemberText(chat, "chat_id"));
    if (index == keyless_chat_) {
      keyless_rows =
          query(kThreadKey + (keyless_joins_empty_id_ ? " ISNULL OR " + kThreadKey + " = ''" : " ISNULL"));
      chat_rows = &keyless_rows;
    }
    if (!WriteMessages(*chat_rows, chat)) return;
  }
}

bool IosInstagramDataPackage::WriteMessages(SqliteStatement& rows, Json::Value& chat) {
  const std::string id = MemberText(chat, "chat_id");
  const bool is_one_to_one = Member(chat, "session_type") == instagram::kOneToOneSession;
  ChunkWriter messages(run().output(), MessageChunkFile("instagram_", id, /*body_key=*/""));
  while (rows.Next() && !run().ShouldStop(kMessageStep)) {
    Json::Value message = RowToJson(rows, 0, kArchiveColumn, Blobs::AreText);
    const KeyedArchive archive(
        run().output().ReadPlistBlob(kMessageArchiveFile, rows.ColumnBlob(kArchiveColumn)));
    instagram::DealMessageArchive(archive.Root(), account_id(), message);
    if (is_one_to_one) message.removeMember("sender_pk");
    messages.Add(message);
  }
  messages.FinishInto(chat, kMessageFileList);
  return rows.last_result() != SQLITE_ROW;
}

}  // namespace qx
