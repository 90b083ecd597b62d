#include "chat/whatsapp/androidchats.h"

#include <set>

#include "chat/whatsapp/jid.h"
#include "common/json.h"
#include "common/lookup.h"
#include "common/sqlite/chatkey.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/rowvalue.h"
#include "common/sqlite/schema.h"
#include "common/sqlite/sidetable.h"
#include "common/text.h"

namespace qx::whatsapp {
namespace {

using WhatsAppGroupMemberMap = std::unordered_map<std::string, std::set<std::string>>;

constexpr QueryLog kChatListLog{QueryLog::SqliteErrorWithSql, "GetChatList"};

// The chat that a row of `messages` names, also where the app stored its JID as bytes. NULL names the chat
// of the empty JID.
const std::string kMessageJid = "ifnull(" + ChatKeySql(ChatKey::Text, "key_remote_jid") + ", '')";

// Every query for chats begins with the JID and ends with the deleted mark.

// Group type 1 is a community's own entry, and JID type 7 the status feed; neither is a conversation that the
// app lists. Earlier versions of the tables lack one column or both. The transitional ones leave the JID type
// NULL, which names no status feed.
std::string ListedChatCondition(SqliteDatabase& database, Layout layout) {
  const std::string differs = layout == Layout::Transitional ? " IS NOT " : " != ";
  std::string condition = "sort_timestamp IS NOT NULL";
  if (TableHasColumn(database, "chat", "group_type")) condition += " AND group_type" + differs + "1";
  if (TableHasColumn(database, "jid", "type")) condition += " AND jid.type" + differs + "7";
  return condition;
}

// A chat that holds messages is reported all the same, in either table while they are moving.
std::string NewerChatsQuery(SqliteDatabase& database, Layout layout) {
  std::string holds_messages =
      "EXISTS (SELECT 1 FROM message WHERE chat_row_id = chat._id AND key_id IS NOT NULL)";
  if (layout == Layout::Moving) {
    holds_messages += " OR EXISTS (SELECT 1 FROM messages WHERE " +
                      ChatKeyMatchSql("key_remote_jid", "jid.raw_string") + ")";
  }
  return R"(
      SELECT jid.raw_string AS jid, subject, chat._id AS chat_row_id, chat.is_deleted
      FROM chat LEFT JOIN jid ON jid_row_id = jid._id
      WHERE ()" +
         ListedChatCondition(database, Layout::Newer) + ") OR " + holds_messages + R"(
      ORDER BY sort_timestamp)";
}

// The JIDs that messages name, for chats whose own row is gone; the map keeps a chat that a list gave first.
SqliteStatement QueryChatsOfMessages(JobRun& run, SqliteDatabase& database, std::string_view condition = {}) {
  std::string sql = "SELECT DISTINCT " + kMessageJid + " AS jid, 1 FROM messages";
  if (!condition.empty()) sql.append(" WHERE ").append(condition);
  return run.QueryRecords(database, "messages", {sql}, kChatListLog);
}

std::vector<SqliteStatement> QueryChats(JobRun& run, SqliteDatabase& database, Layout layout) {
  if (layout != Layout::Newer) EnsureIndex(database, "messages", {"key_remote_jid"});
  std::vector<SqliteStatement> queries;
  if (HasNewerMessages(layout) && CheckIsTableExist(database, "chat")) {
    EnsureIndex(database, "message", {"chat_row_id"});
    queries.push_back(run.QueryRecords(database, "chat", {NewerChatsQuery(database, layout)}, kChatListLog));
  } else {
    SqliteStatement rows = database.Prepare(
        "select key_remote_jid as jid,subject,is_deleted from chat_list order by sort_timestamp");
    queries.push_back(
        rows ? std::move(rows)
             : run.QueryRecords(database, "chat_list", {NewerChatsQuery(database, layout)}, kChatListLog));
  }
  if (layout == Layout::Older) queries.push_back(QueryChatsOfMessages(run, database));
  // Only the messages that have not moved need a chat of their own.
  if (layout == Layout::Moving) {
    queries.push_back(QueryChatsOfMessages(run, database, UnmovedCondition(database)));
  }
  return queries;
}

// No table of this layout can be trusted to list every chat, so each query adds what the ones before it
// have missed, down to the JIDs that only messages name.
std::vector<SqliteStatement> QueryTransitionalChats(JobRun& run, SqliteDatabase& database) {
  EnsureIndex(database, "messages", {"key_remote_jid"});
  std::vector<SqliteStatement> queries;
  queries.push_back(Query(database,
                          R"(
      SELECT raw_string AS jid, subject, chat.is_deleted
      FROM chat JOIN jid ON jid._id = jid_row_id
      WHERE EXISTS (SELECT 1 FROM messages WHERE )" +
                              ChatKeyMatchSql("key_remote_jid", "raw_string") + ") OR " +
                              ListedChatCondition(database, Layout::Transitional) + R"(
      ORDER BY chat.is_deleted, chat._id)",
                          kChatListLog));
  queries.push_back(database.Prepare(R"(
      SELECT key_remote_jid AS jid, subject, is_deleted
      FROM chat_list
      WHERE EXISTS (SELECT 1 FROM messages WHERE )" +
                                     ChatKeyMatchSql("key_remote_jid", "chat_list.key_remote_jid") + ")"));
  queries.push_back(QueryChatsOfMessages(run, database));
  return queries;
}

// A JID without "@" is no chat of the app's, but for one that messages name; the app's placeholder "-1"
// aside. Only the layouts with `messages` name chats by JID there. Where `message` is read too, the chat
// without a JID is the one of its messages that name no chat.
std::set<std::string> OddJidsOfMessages(SqliteDatabase& database, Layout layout) {
  std::set<std::string> jids;
  if (layout == Layout::Newer) return jids;
  std::string sql = "SELECT DISTINCT " + kMessageJid + " AS jid FROM messages " +
                    "WHERE instr(jid, '@') = 0 AND jid IS NOT '-1'";
  if (layout == Layout::Moving) sql += " AND jid != ''";
  SqliteStatement rows = QuerySideTable(database, sql);
  while (rows.Next()) jids.insert(rows.ColumnText(0));
  return jids;
}

void AddChat(const SqliteStatement& row, WhatsAppNameMap& names, const WhatsAppAvatarMap& avatars,
             const std::set<std::string>& odd_jids, WhatsAppChatMap& chats) {
  const int deleted_column = row.ColumnCount() - 1;
  Json::Value chat = RowToJson(row, 0, deleted_column, Blobs::AreText);
  const std::string jid(RowText(row, 0, Blobs::AreText));
  if (!Contains(jid, "@") && !odd_jids.contains(jid)) return;

  if (HasMember(chat, "subject")) {
    names.try_emplace(jid, MemberText(chat, "subject"));
  } else if (const std::string* name = FindIn(names, jid)) {
    chat["subject"] = *name;
  }
  if (row.ColumnInt64(deleted_column) != 0) TagDeleted(chat);
  if (const std::string* avatar = FindIn(avatars, UserPart(jid))) {
    chat["profile_image_path"] = *avatar;
  }
  chats.try_emplace(jid, std::move(chat));
}

void GetGroupMemberMap(SqliteDatabase& database, std::string_view sql, WhatsAppGroupMemberMap& groups) {
  SqliteStatement rows = QuerySideTable(database, sql, {QueryLog::SqliteErrorWithSql, "GetGroupMemberMap"});
  while (rows.Next()) groups[rows.ColumnText(0)].insert(rows.ColumnText(1));
}

SessionType SessionTypeOf(std::string_view jid) {
  if (Contains(jid, kGroupSuffix)) return kGroupChat;
  return Contains(jid, kBroadcastSuffix) ? kBroadcastChat : kOneToOneChat;
}

// For a database that has both `messages` and `message`. The app starts each off with a row that belongs to
// no chat; any other row of `messages` is a message, also one that names no JID. Rows from second copies
// count only where they would not hide the phone's own.
Layout LayoutOfBothTables(SqliteDatabase& database) {
  const auto any = [&](const std::string& rows) { return database.Prepare("SELECT 1 FROM " + rows).Next(); };
  const std::string moved = "message WHERE chat_row_id > 0 AND key_id IS NOT '-1'";
  const std::string unmoved = "messages WHERE " + kMessageJid + " IS NOT '-1'";
  const std::string live = " AND ifnull(is_deleted, 0) = 0";
  const bool unmoved_live = any(unmoved + live);
  if (any(moved + live)) return unmoved_live ? Layout::Moving : Layout::Newer;
  return any(moved) && !unmoved_live ? Layout::Newer : Layout::Transitional;
}

}  // namespace

Layout DetectLayout(SqliteDatabase& database) {
  const auto has = [&](std::string_view table) { return CheckIsTableExist(database, table); };
  if (!has("message")) {
    return has("messages") && has("chat") && !has("chat_list") ? Layout::Transitional : Layout::Older;
  }
  return has("messages") ? LayoutOfBothTables(database) : Layout::Newer;
}

// Either table may hold a key as bytes. A copy whose chat row or JID row is gone can no longer tell its JID,
// but it is the message all the same, and it is reported under its chat row id; unless other rows of
// `messages` have its key, as a message sent to a broadcast list has in the chat of each recipient, since
// the copy cannot tell which of them it is. The app's placeholder rows copy nothing, and chat -1 is reported
// nowhere.
std::string UnmovedCondition(SqliteDatabase& database) {
  EnsureIndex(database, "message", {"key_id"});
  EnsureIndex(database, "messages", {"key_id"});
  return R"(NOT EXISTS (
      SELECT 1 FROM message
      LEFT JOIN chat ON chat._id = message.chat_row_id
      LEFT JOIN jid ON jid._id = chat.jid_row_id
      WHERE )" +
         ChatKeyMatchSql("message.key_id", "messages.key_id") + R"(
        AND message.from_me = messages.key_from_me
        AND ()" +
         ChatKeyMatchSql("jid.raw_string", "messages.key_remote_jid") + R"(
             OR (jid.raw_string IS NULL AND message.chat_row_id IS NOT -1 AND message.key_id IS NOT '-1'
                 AND NOT EXISTS (
                     SELECT 1 FROM messages AS other
                     WHERE )" +
         ChatKeyMatchSql("other.key_id", "messages.key_id") + R"(
                       AND other.key_from_me = messages.key_from_me AND other.rowid != messages.rowid)))))";
}

std::string OfChatJidSql(SqliteDatabase& database, std::string_view jid) {
  std::string match = ChatKeyMatchSql("key_remote_jid", jid);
  // A test for NULL can keep the usual one off its index, as where the column is declared NOT NULL.
  if (!database.Prepare("SELECT 1 FROM messages WHERE key_remote_jid IS NULL").Next()) return match;
  return "(" + match + " OR (" + std::string(jid) + " = '' AND key_remote_jid IS NULL))";
}

WhatsAppNameMap ReadContactNames(SqliteDatabase& contacts) {
  WhatsAppNameMap names;
  SqliteStatement rows = contacts.Prepare("SELECT jid, display_name FROM wa_contacts");
  while (rows.Next()) {
    if (!rows.ColumnTextView(1).empty()) names.try_emplace(rows.ColumnText(0), rows.ColumnText(1));
  }
  return names;
}

WhatsAppChatMap GetChatList(JobRun& run, SqliteDatabase& database, Layout layout, WhatsAppNameMap& names,
                            const WhatsAppAvatarMap& avatars) {
  std::vector<SqliteStatement> queries = layout == Layout::Transitional
                                             ? QueryTransitionalChats(run, database)
                                             : QueryChats(run, database, layout);

  const std::set<std::string> odd_jids = OddJidsOfMessages(database, layout);

  WhatsAppChatMap chats;
  for (SqliteStatement& rows : queries) {
    while (run.NextRow(rows)) AddChat(rows, names, avatars, odd_jids, chats);
  }
  return chats;
}

WhatsAppUnlistedChatMap GetUnlistedChats(JobRun& run, SqliteDatabase& database, Layout layout,
                                         const WhatsAppChatMap& chats) {
  std::set<int64_t> listed;
  for (const auto& [jid, chat] : chats) {
    if (HasMember(chat, "chat_row_id")) listed.insert(MemberInt64(chat, "chat_row_id"));
  }
  EnsureIndex(database, "message", {"chat_row_id"});
  // The app begins the table with a row of chat -1, which belongs to no chat. A NULL chat is kept: it stands
  // for the messages that name none.
  constexpr std::string_view kNamedChats =
      "SELECT DISTINCT chat_row_id FROM message WHERE chat_row_id IS NOT -1 AND key_id IS NOT NULL";
  // A row that is left, with a JID that is gone, still gives the subject and whether it is deleted.
  SqliteStatement rows = run.QueryRecords(database, "message",
                                          {R"(
      SELECT named.chat_row_id, subject, chat._id IS NULL OR chat.is_deleted IS NOT 0
      FROM ()" + std::string(kNamedChats) + R"() AS named
      LEFT JOIN chat ON chat._id = named.chat_row_id
      ORDER BY named.chat_row_id)",
                                           std::string(kNamedChats) + " ORDER BY chat_row_id"},
                                          kChatListLog);
  WhatsAppUnlistedChatMap unlisted;
  while (run.NextRow(rows)) {
    const auto id = rows.ColumnIsNull(0) ? std::nullopt : std::optional(rows.ColumnInt64(0));
    if (id && listed.contains(*id)) continue;
    Json::Value& chat = unlisted[id];
    if (id) chat["chat_row_id"] = *id;
    if (rows.ColumnCount() == 1) {
      TagDeleted(chat);
      continue;
    }
    RowColumnToJson(rows, 1, chat, Blobs::AreText);
    if (rows.ColumnInt64(2) != 0) TagDeleted(chat);
  }
  // The older table names no chat by an empty JID.
  if (layout == Layout::Moving && !run.stopped() &&
      database
          .Prepare("SELECT 1 FROM messages WHERE " + OfChatJidSql(database, "''") + " AND " +
                   UnmovedCondition(database))
          .Next()) {
    TagDeleted(unlisted[std::nullopt]);
  }
  return unlisted;
}

void GetGroupMembers(SqliteDatabase& database, const WhatsAppNameMap& names, WhatsAppChatMap& chats) {
  WhatsAppGroupMemberMap groups;
  // The owner is the empty JID in the older table and 'status_me' in the newer. A database may have both.
  if (CheckIsTableExist(database, "group_participants")) {
    GetGroupMemberMap(database,
                      "select gjid as group_jid, jid as member_jid from group_participants where jid != ''",
                      groups);
  }
  if (CheckIsTableExist(database, "group_participant_user")) {
    GetGroupMemberMap(database, R"(
        SELECT DISTINCT grp.raw_string AS group_jid, member.raw_string AS member_jid
        FROM group_participant_user
        LEFT JOIN jid AS grp ON grp._id = group_jid_row_id
        JOIN jid AS member ON member._id = user_jid_row_id
        WHERE member.raw_string != 'status_me')",
                      groups);
  }

  for (auto& [jid, chat] : chats) {
    const SessionType type = SessionTypeOf(jid);
    chat["session_type"] = type;
    if (type == kOneToOneChat) continue;
    for (const std::string& member_jid : groups[jid]) {
      Json::Value& member = chat["members"].append(Json::objectValue);
      member["member_jid"_key] = member_jid;
      if (const std::string* name = FindIn(names, member_jid)) member["member_name"_key] = *name;
    }
  }
}

}  // namespace qx::whatsapp
