#include "phone/iossmssessions.h"

#include <algorithm>
#include <set>

#include "common/json.h"
#include "common/lookup.h"
#include "common/sqlite/schema.h"
#include "phone/iosrecords.h"
#include "phone/iossmstext.h"

namespace qx::iosmessages {
namespace {

constexpr std::string_view kOrderedChatQuery = R"(
    SELECT DISTINCT C.ROWID AS chat_id, C.chat_identifier, C.room_name, C.display_name, C.is_deleted
    FROM chat AS C LEFT JOIN chat_message_join AS CM ON C.ROWID = CM.chat_id
    ORDER BY message_date DESC)";

constexpr std::string_view kPlainChatQuery =
    "SELECT ROWID AS chat_id, chat_identifier, room_name, display_name, is_deleted FROM chat";

// An item_type other than 0 is an event, such as someone joining a group.
constexpr std::string_view kChatMessagesQuery = R"(
    SELECT M.ROWID, M.date
    FROM chat_message_join AS CM JOIN message AS M ON CM.message_id = M.ROWID
    WHERE CM.chat_id = ? AND M.item_type = 0)";

constexpr std::string_view kOrphansQuery = R"(
    SELECT M.ROWID, M.date, M.handle_id, M.cache_roomnames
    FROM message AS M
    WHERE NOT EXISTS (SELECT 1 FROM chat_message_join AS CM CROSS JOIN chat ON chat.ROWID = CM.chat_id
                      WHERE CM.message_id = M.ROWID)
      AND M.item_type = 0)";

std::string HandleQuery(std::string_view condition) {
  return "SELECT H.ROWID AS handle_id, H.id AS phone_number, H.service FROM handle AS H " +
         std::string(condition);
}

std::string GroupMemberQuery() {
  return HandleQuery("JOIN chat_handle_join AS CH ON H.ROWID = CH.handle_id WHERE CH.chat_id = ?");
}

std::string SenderName(const Json::Value& member) {
  const std::string name = MemberText(member, "first") + MemberText(member, "last");
  return name.empty() ? MemberText(member, "phone_number") : name;
}

Json::Value OrphanSessionValues(const std::string& identifier, const Json::Value& members) {
  Json::Value values;
  values["chat_identifier"_key] = identifier;
  values["is_group"_key] = members.size() > 1 ? 1 : 0;
  return values;
}

bool CompareMessageDate(const MessageRef& a, const MessageRef& b) {
  return a.date < b.date;
}

bool CompareSessionLastDate(const ChatSessionRecord& a, const ChatSessionRecord& b) {
  if (a.messages.empty()) return false;
  return b.messages.empty() || a.messages.back().date > b.messages.back().date;
}

}  // namespace

std::string_view ChatQuery(SqliteDatabase& database) {
  return TableHasColumn(database, "chat_message_join", "message_date") ? kOrderedChatQuery : kPlainChatQuery;
}

SessionList::SessionList(JobRun& run, SqliteDatabase& database, const AddressBookMap& contacts)
    : run_(run), database_(database), contacts_(contacts) {
  EnsureIndex(database, "chat_handle_join", {"chat_id"});
  EnsureIndex(database, "chat_message_join", {"chat_id"});
  EnsureIndex(database, "chat_message_join", {"message_id"});
  group_members_ = Query(database, GroupMemberQuery());
  live_members_ = Query(database, GroupMemberQuery() + " AND CH.is_deleted = 0");
  handle_ = Query(database, HandleQuery("WHERE H.ROWID = ?"));
  chat_messages_ = Query(database, kChatMessagesQuery);
}

bool SessionList::AddChat(const SqliteStatement& chat_row) {
  Json::Value values = RowToJsonWithTexts(chat_row);
  const bool is_from_second_copy = ios::IsFromSecondCopy(values);
  if (is_from_second_copy) TagDeleted(values);
  const bool is_group = !MemberText(values, "room_name").empty();
  if (is_group) {
    values["is_group"_key] = 1;
    values["room_name"_key] = MemberText(values, "display_name");
    values.removeMember("display_name");
  }
  // A chat that only a second copy holds has its members only there.
  SqliteStatement& member_rows = is_group || is_from_second_copy ? group_members_ : live_members_;
  if (!member_rows || !chat_messages_) return false;

  Chat& chat = chats_.emplace_back(Chat{.id = MemberInt64(values, "chat_id")});
  const Json::Value members = GetChatMembers(member_rows, is_group, chat);
  // One person has a chat for each service, SMS and iMessage, under the same identifier.
  const size_t session = FindOrAddSession(std::move(values), members);
  for (const Json::Value& member : members) handle_session_index_[MemberInt64(member, "handle_id")] = session;
  GetChatMessages(chat, sessions_[session].messages);
  return true;
}

bool SessionList::AttachOrphanMessages() {
  SqliteStatement rows = Query(database_, kOrphansQuery);
  OrphanRoomGroups room_groups;
  while (run_.NextRow(rows)) {
    room_groups[rows.ColumnText(3)].push_back(
        {{rows.ColumnInt64(0), rows.ColumnInt64(1)}, rows.ColumnInt64(2)});
  }

  for (const auto& [room, orphans] : room_groups) {
    const bool goes_by_handle = room.empty() && !chat_identifier_index_.contains(room);
    for (const Orphan& orphan : orphans) {
      const size_t session =
          goes_by_handle ? SessionOfHandle(orphan.handle_id) : SessionOfRoom(room, orphans);
      sessions_[session].messages.push_back(orphan.message);
    }
  }
  return static_cast<bool>(rows);
}

std::vector<ChatSessionRecord> SessionList::TakeSorted() {
  for (ChatSessionRecord& session : sessions_) std::ranges::stable_sort(session.messages, CompareMessageDate);
  std::ranges::stable_sort(sessions_, CompareSessionLastDate);
  return std::move(sessions_);
}

Json::Value SessionList::ReadMember(const SqliteStatement& row) const {
  Json::Value member = RowToJsonWithTexts(row);
  AddContactNames(contacts_, MemberText(member, "phone_number"), member);
  return member;
}

// Handle 0, which the owner's messages to a group have, has no row.
Json::Value SessionList::GetHandleMember(int64_t handle_id) {
  return handle_.With(handle_id).Next() ? ReadMember(handle_) : Json::Value(Json::objectValue);
}

Json::Value SessionList::GetChatMembers(SqliteStatement& rows, bool is_group, Chat& chat) const {
  Json::Value members;
  rows.With(chat.id);
  while (rows.Next()) {
    const Json::Value& member = members.append(ReadMember(rows));
    if (!is_group) break;
    chat.sender_names.emplace(MemberInt64(member, "handle_id"), SenderName(member));
  }
  return members;
}

void SessionList::GetChatMessages(const Chat& chat, std::vector<MessageRef>& messages) {
  chat_messages_.With(chat.id);
  while (run_.NextRow(chat_messages_)) {
    messages.push_back({chat_messages_.ColumnInt64(0), chat_messages_.ColumnInt64(1), &chat});
  }
}

size_t SessionList::FindOrAddSession(Json::Value values, Json::Value members) {
  const auto [entry, is_new] =
      chat_identifier_index_.try_emplace(MemberText(values, "chat_identifier"), sessions_.size());
  if (is_new) sessions_.push_back({.values = std::move(values), .members = std::move(members)});
  return entry->second;
}

size_t SessionList::SessionOfRoom(const std::string& room, const std::vector<Orphan>& orphans) {
  if (const size_t* known = FindIn(chat_identifier_index_, room)) return *known;
  Json::Value members;
  std::set<int64_t> handles;
  for (const Orphan& orphan : orphans) {
    if (handles.insert(orphan.handle_id).second) members.append(GetHandleMember(orphan.handle_id));
  }
  return FindOrAddSession(OrphanSessionValues(room, members), members);
}

size_t SessionList::SessionOfHandle(int64_t handle_id) {
  const auto [entry, is_new] = handle_session_index_.try_emplace(handle_id);
  if (is_new) {
    Json::Value members;
    const std::string number = MemberText(members.append(GetHandleMember(handle_id)), "phone_number");
    entry->second = FindOrAddSession(OrphanSessionValues(number, members), members);
  }
  return entry->second;
}

}  // namespace qx::iosmessages
