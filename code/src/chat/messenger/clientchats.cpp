#include "chat/messenger/clientchats.h"

#include <algorithm>

#include "chat/messenger/chatreader.h"
#include "chat/messenger/clientcontent.h"
#include "common/sqlite/chatkey.h"
#include "common/sqlite/schema.h"
#include "common/sqlite/sidetable.h"
#include "common/text.h"

namespace qx::messenger {
namespace {

constexpr const char* kChatsQuery = R"(
    SELECT c.pk AS chat_id,
           coalesce(c.thread_name, c.default_thread_name, c.default_thread_name_without_nickname) AS chat_name,
           c.is_hidden, c.default_other_participant_profile_picture_url_list AS picture_url,
           c.last_activity_timestamp_ms AS timestamp, mapping.server_thread_key,
           t.parent_thread_key AS is_archived, c.snippet_v2 AS snippet, c.is_group_thread
    FROM client_threads AS c
    LEFT JOIN mi_act_mapping_table AS mapping ON mapping.client_thread_pk = c.pk
    LEFT JOIN threads AS t ON t.thread_key = mapping.server_thread_key)";

// A message gives one row for each of its attachments. The status 4 marks one that could not be sent.
constexpr const char* kMessagesQuery = R"(
    SELECT m.pk AS message_id, m.text, m.message_content_type, m.is_hidden,
           CAST(m.send_status AS INTEGER) IS NOT 4 AS send_status,
           m.display_ts_ms AS timestamp, m.sender_contact_pk AS sender_id,
           a.pk AS attachment_pk, a.attachment_type
    FROM client_messages AS m
    LEFT JOIN client_attachments AS a ON a.message_pk = m.pk)";

// A client thread that is gone leaves nothing but its key in its messages. Those without a key come last.
const std::string kUnlistedChatsQuery = R"(
    SELECT m.thread_pk AS chat_id, 'deleted' AS tag, NULL AS is_group_thread
    FROM (SELECT min(thread_pk) AS thread_pk, nullif()" +
                                        ChatKeySql(ChatKey::Text, "thread_pk") + R"(, '') AS key
          FROM client_messages GROUP BY 2) AS m
    WHERE NOT EXISTS (SELECT 1 FROM client_threads AS c WHERE )" +
                                        ChatKeyMatchSql("c.pk", "m.key") + R"()
    ORDER BY m.key ISNULL, m.thread_pk)";

const ChatFamily kClientFamily = {
    .chat_type = 1,
    .chats = {"IosMessengerDataPackage::AnalyseClientChat", "client_threads", kChatsQuery},
    .messages = {"IosMessengerDataPackage::AnalyseClientMessage", "client_messages", kMessagesQuery},
    .chat_column = "m.thread_pk",
    .time_column = "m.display_ts_ms",
    .unlisted_chats = kUnlistedChatsQuery.c_str(),
    .group_thread_type = "1",
    .reports_thread_type = false,
};

constexpr std::string_view kMemberStep = "IosMessengerDataPackage::GetClientChatGroupMember";

// Pairs each client contact with its server contact.
constexpr std::string_view kContactLinks = "fb_transport_contacts";

// The column with the first of `endings` that any has. Nothing when several have it, since the wrong one
// would give a member someone else's name.
std::optional<std::string> FindColumn(const std::vector<std::string>& columns,
                                      std::initializer_list<std::string_view> endings) {
  for (const std::string_view ending : endings) {
    const auto matches = [&](const std::string& name) { return ToLowerAscii(name).ends_with(ending); };
    const auto count = std::ranges::count_if(columns, matches);
    if (count == 1) return *std::ranges::find_if(columns, matches);
    if (count > 1) break;
  }
  return std::nullopt;
}

// The two columns of the link are told by the app's habit of calling a client key "pk" and a server key "id".
// Where that fails the join finds nobody, and the members keep the names that the client has for them.
std::string JoinServerContact(SqliteDatabase& db) {
  const std::vector<std::string> columns = GetColumnNames(db, kContactLinks);
  const auto client_key = FindColumn(columns, {"contact_pk", "pk"});
  const auto server_key = FindColumn(columns, {"contact_id", "id"});
  if (!columns.empty() && (!client_key || !server_key)) {
    LogIn(LogLevel::Warning, kMemberStep, "Table %s has no known pair of keys : %s.", kContactLinks,
          Join(columns, ", "));
    return " LEFT JOIN contacts AS server ON server.id = NULL";
  }
  // Without the table no name matters: the query fails, as it does without any other of its tables.
  const std::string client_pk = client_key.value_or("pk");
  EnsureIndex(db, kContactLinks, {client_pk});
  return " LEFT JOIN " + QuoteName(kContactLinks) + " AS link ON link." + QuoteName(client_pk) +
         " = client.pk LEFT JOIN contacts AS server ON server.id = link." +
         QuoteName(server_key.value_or("id"));
}

LazySideQuery GetClientChatGroupMember(SqliteDatabase& db) {
  EnsureIndex(db, "client_participants", {"thread_pk"});
  EnsureIndex(db, "client_contacts", {"pk"});
  EnsureIndex(db, "contacts", {"id"});
  const std::string select = R"(
      SELECT p.contact_pk AS contact_id, p.nickname, coalesce(server.name, client.displayed_name) AS name,
             server.profile_picture_url AS picture_url
      FROM client_participants AS p
      LEFT JOIN client_contacts AS client ON client.pk = p.contact_pk)";
  return {
      db, select + JoinServerContact(db) + " WHERE p.thread_pk = ?", {QueryLog::SqliteError, kMemberStep}};
}

}  // namespace

void AnalyseClientChat(JobRun& run, SqliteDatabase& db, const std::string& self_contact_pk,
                       Json::Value& result) {
  EnsureIndex(db, "client_threads", {"pk"});
  EnsureIndex(db, "client_messages", {"thread_pk"});
  EnsureIndex(db, "client_attachments", {"message_pk"});
  ClientContent content(db);
  ChatReader(run, db, kClientFamily, self_contact_pk, GetClientChatGroupMember(db),
             [&](Json::Value& message) { content.Describe(message); })
      .ReadInto(result);
}

}  // namespace qx::messenger
