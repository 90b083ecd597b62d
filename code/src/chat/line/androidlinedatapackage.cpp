#include "chat/line/androidlinedatapackage.h"

#include "chat/line/androidmessagedecoder.h"
#include "chat/line/androidmessagetype.h"
#include "chat/line/profileimage.h"
#include "common/json.h"
#include "common/lookup.h"
#include "common/sqlite/rowjson.h"
#include "common/text.h"

namespace qx {
namespace {

using line::TextMap;

// The database does not say whose it is. The owner shows in the chat with oneself, in messages that only
// that chat holds, or as the owner of the one-to-one chats.
constexpr std::string_view kAccountIdQueries[] = {
    "SELECT chat_id FROM chat where chat_id = owner_mid",
    "SELECT DISTINCT chat_id FROM chat_history WHERE type = 33",
    "SELECT DISTINCT owner_mid AS chat_id FROM chat WHERE type = 1 AND owner_mid IS NOT NULL",
};

std::string ChatsQuery() {
  const auto to_the_minute = [](const std::string& column) {
    return UnixTimeSql(column + " / 1000", "%Y-%m-%d %H:%M");
  };
  return "SELECT chat_id, last_message, " + to_the_minute("last_created_time") + R"( AS chat_lase_update_time,
                 (message_count - read_message_count) unread, type, is_notification, )" +
         to_the_minute("last_message_display_time") + R"( AS last_msg_time, is_archived
          FROM chat
          ORDER BY last_created_time DESC)";
}

LineChatSession ChatFromRow(const Json::Value& row, int32_t position) {
  return {.id = position,
          .unread = MemberInt(row, "unread"),
          .type = MemberInt(row, "type"),
          .is_notification = MemberInt(row, "is_notification"),
          .is_archived = MemberInt(row, "is_archived"),
          .mid = MemberText(row, "chat_id"),
          .last_message = MemberText(row, "last_message"),
          .last_created_time = MemberText(row, "chat_lase_update_time"),
          .last_message_time = MemberText(row, "last_msg_time")};
}

// From the first column to the second; the last row of a key wins.
TextMap ReadTextMap(SqliteStatement rows) {
  TextMap map;
  for (rows.AllowToFail(); rows.Next();) map.insert_or_assign(rows.ColumnText(0), rows.ColumnText(1));
  return map;
}

QueryLog InStep(std::string_view step) {
  return {QueryLog::PrepareFailed, step};
}

}  // namespace

SdkResult AndroidLineDataPackage::CheckParam() {
  return CheckPathsExist("AndroidLineDataPackage::CheckParam", {request().path1, request().temp_folder});
}

SdkResult AndroidLineDataPackage::Init() {
  return StageAndOpen("AndroidLineDataPackage::Init", request().path1, database_);
}

SdkResult AndroidLineDataPackage::AnalyseDatabase() {
  _GetAccountID();
  SdkResult result = _GetChat();
  if (result == SdkResult::Ok) result = _GetMessage();
  if (result != SdkResult::Ok) Log(LogLevel::Error, "Parse Chat ERROR");
  return result;
}

SdkResult AndroidLineDataPackage::OutPut() {
  const Json::Value result = storage_.GetResultJson();
  if (run().ShouldStop("AndroidLineDataPackage::OutPut")) return SdkResult::Stopped;
  return run().Send(ResultKind::AndroidLine, result);
}

void AndroidLineDataPackage::_GetAccountID() {
  for (const std::string_view sql : kAccountIdQueries) {
    account_id_ = _SearchAccountID(sql);
    if (!account_id_.empty()) return;
  }
}

std::string AndroidLineDataPackage::_SearchAccountID(std::string_view sql) {
  SqliteStatement row = Query(*database_, sql, InStep("AndroidLineDataPackage::_SearchAccountID"));
  return row.AllowToFail().Next() ? row.ColumnText(0) : "";
}

void AndroidLineDataPackage::_GetContactName() {
  contacts_ = ReadTextMap(
      Query(*database_, "SELECT m_id,name FROM contacts", InStep("AndroidLineDataPackage::_GetContactName")));
  storage_.SetAccount(account_id_, ValueOf(contacts_, account_id_));
}

TextMap AndroidLineDataPackage::_GetGroupName() {
  return ReadTextMap(
      Query(*database_, "SELECT id,name FROM groups", InStep("AndroidLineDataPackage::_GetGroupName")));
}

AndroidLineDataPackage::NameLists AndroidLineDataPackage::_GetGroupMember() {
  SqliteStatement rows =
      Query(*database_, "SELECT id,m_id FROM membership", InStep("AndroidLineDataPackage::_GetGroupMember"));
  NameLists members;
  for (rows.AllowToFail(); rows.Next();) {
    if (const auto* name = FindIn(contacts_, rows.ColumnTextView(1))) {
      members[rows.ColumnText(0)].push_back(*name);
    }
  }
  return members;
}

// A room has neither a name nor a member list. It goes by those who have joined it and not left.
TextMap AndroidLineDataPackage::_GetRoomName() {
  SqliteStatement events =
      database_->Prepare("SELECT chat_id, content, type FROM chat_history WHERE type IN (3, 9) ORDER BY id");
  std::map<std::string, TextMap> rooms;
  while (events.Next()) {
    const bool has_joined = line::HistoryType{events.ColumnInt(2)} == line::HistoryType::JoinedRoom;
    (has_joined ? line::AddMembers : line::RemoveMembers)(events.ColumnTextView(1),
                                                          rooms[events.ColumnText(0)]);
  }
  TextMap names;
  for (const auto& [room, members] : rooms) names[room] = Join(line::MemberNames(members, contacts_), ",");
  return names;
}

std::string AndroidLineDataPackage::_GetSessionPictureUrl(const TextMap& pictures, std::string_view chat_id) {
  const std::string_view path = ValueOf(pictures, chat_id);
  return path.empty() ? "" : line::ProfileImageUrl(path);
}

// The first letter of a chat id tells a group ("c"), a room ("r") and a user ("u") apart.
bool AndroidLineDataPackage::_DescribeChat(LineChatSession& chat) const {
  if (chat.mid.starts_with('c')) {
    chat.session_name = ValueOf(directory_.group_names, chat.mid);
    chat.picture_url = _GetSessionPictureUrl(directory_.group_pictures, chat.mid);
  } else if (chat.mid.starts_with('r')) {
    chat.session_name = ValueOf(directory_.room_names, chat.mid);
    if (chat.session_name.empty()) return false;
  } else if (chat.mid.starts_with('u')) {
    chat.session_name = ValueOf(contacts_, chat.mid);
    chat.picture_url = _GetSessionPictureUrl(directory_.user_pictures, chat.mid);
  }
  chat.group_member = ValueOf(directory_.group_members, chat.mid);
  return chat.mid != account_id_;
}

SdkResult AndroidLineDataPackage::_GetChat() {
  constexpr std::string_view kStep = "AndroidLineDataPackage::_GetChat";
  _GetContactName();
  directory_ = {.group_names = _GetGroupName(),
                .group_members = _GetGroupMember(),
                .room_names = _GetRoomName(),
                .user_pictures = ReadTextMap(database_->Prepare("SELECT m_id, picture_path FROM contacts")),
                .group_pictures = ReadTextMap(database_->Prepare("SELECT id, picture_status FROM groups"))};

  SqliteStatement rows = Query(*database_, ChatsQuery(), InStep(kStep));
  if (!rows) return SdkResult::SqlPrepareError;
  for (int32_t position = 1; run().NextRow(rows); ++position) {
    LineChatSession chat = ChatFromRow(RowToJson(rows, Blobs::AreText), position);
    if (_DescribeChat(chat)) {
      storage_.AddChat(std::move(chat));
    } else {
      std::string mid = chat.mid;
      unlisted_chats_.try_emplace(std::move(mid), std::move(chat));
    }
  }
  return EndOfRows(kStep);
}

LineChatSession AndroidLineDataPackage::_TakeUnlistedChat(const std::string& mid) {
  if (auto listed = unlisted_chats_.extract(mid)) return std::move(listed.mapped());
  LineChatSession chat{.mid = mid, .has_row = false};
  _DescribeChat(chat);
  return chat;
}

SdkResult AndroidLineDataPackage::_GetMessage() {
  constexpr std::string_view kStep = "AndroidLineDataPackage::_GetMessage";
  SqliteStatement rows = Query(*database_, line::HistoryQuery(), InStep(kStep));
  if (!rows) return SdkResult::SqlPrepareError;
  line::HistoryDecoder decoder(run().output(), account_id_, contacts_);
  while (run().NextRow(rows)) {
    LineMessageInfo message = decoder.Decode(rows);
    if (!storage_.HasChatOf(message)) {
      storage_.AddChat(message.names_no_chat ? LineChatSession{.has_row = false, .is_of_no_chat = true}
                                             : _TakeUnlistedChat(message.chat_id));
    }
    storage_.AddMessage(std::move(message));
  }
  return EndOfRows(kStep);
}

}  // namespace qx
