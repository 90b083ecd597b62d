#include "chat/kik/messages.h"

#include <map>

#include "chat/messagechunkfile.h"
#include "chat/universaltype.h"
#include "common/digest.h"
#include "common/files.h"
#include "common/json.h"
#include "common/lookup.h"
#include "common/sqlite/chatkey.h"
#include "common/sqlite/query.h"
#include "common/sqlite/schema.h"

namespace qx::kik {
namespace {

std::string MessagesQuery(const std::string& more_columns, const std::string& tables,
                          const std::string& condition) {
  return R"(
      SELECT MSG.Z_PK, MSG.ZTYPE AS is_from_me, MSG.ZTIMESTAMP AS send_date, ZBODY AS text, ZBODY AS display,
             ZCONTENT, USER.ZDISPLAYNAME AS from_id, MSG.ZSTATE AS send_state, ATCH.ZTYPE AS type)" +
         more_columns + " FROM " + tables + R"(
        LEFT JOIN ZKIKATTACHMENT AS ATCH ON MSG.Z_PK = ATCH.ZMESSAGE
        LEFT JOIN ZKIKUSER AS USER ON MSG.ZUSER = USER.Z_PK
      WHERE )" +
         condition;
}

std::string LinkedMessagesQuery(const LinkTable& links) {
  return MessagesQuery("",
                       QuoteName(links.table) + " AS LINK CROSS JOIN ZKIKMESSAGE AS MSG ON MSG.Z_PK = " +
                           ChatKeySql(ChatKey::Integer, "LINK." + QuoteName(links.member)),
                       ChatKeyMatchSql("LINK." + QuoteName(links.owner), "?1") + " ORDER BY MSG.Z_PK");
}

// A chat that is deleted can leave its links behind. A message of such a link, or of a link to no chat, is
// reported with those that have no link at all, and still in any listed chat that it is linked to.
std::string UnlinkedMessagesQuery(const LinkTable& links) {
  const std::string message = ChatKeySql(ChatKey::Integer, "LINK." + QuoteName(links.member));
  // NOT IN finds nothing where the list holds a NULL.
  const std::string messages_of_links =
      "SELECT " + message + " FROM " + QuoteName(links.table) + " AS LINK WHERE " + message + " NOTNULL";
  const std::string of_no_listed_chat = " AND NOT EXISTS (SELECT 1 FROM ZKIKCHAT AS CHAT WHERE CHAT.Z_PK = " +
                                        ChatKeySql(ChatKey::Integer, "LINK." + QuoteName(links.owner)) + ")";
  return MessagesQuery(", MSG.ZUSER", "ZKIKMESSAGE AS MSG",
                       "MSG.Z_PK NOT IN (" + messages_of_links + ") OR MSG.Z_PK IN (" + messages_of_links +
                           of_no_listed_chat + ")");
}

// The type of a message is its direction; any other value makes it a notice.
constexpr std::string_view kReceived = "1";
constexpr std::string_view kSent = "2";

constexpr std::pair<std::string_view, UniversalType> kAttachmentKinds[] = {
    {"", UniversalType::Text}, {"6", UniversalType::Image}, {"7", UniversalType::Video}};

std::string KindText(std::string_view direction, const std::string& attachment_type) {
  if (direction != kReceived && direction != kSent) return ToNumberText(UniversalType::SystemNotice);
  const std::optional<UniversalType> kind = FindInTable(kAttachmentKinds, attachment_type);
  return kind ? ToNumberText(*kind) : attachment_type;
}

Json::Value ReadMessage(const SqliteStatement& row) {
  Json::Value message = RowToTexts(row);
  const std::string direction = MemberText(message, "is_from_me");
  message["is_from_me"_key] = direction == kReceived ? "0" : "1";
  message["type"_key] = KindText(direction, MemberText(message, "type"));
  message["send_state"_key] = MemberText(message, "send_state") == "2" ? "1" : "0";
  return message;
}

// The unlinked messages of one sender. Senders of one name ask for the same files, which the output folder
// keeps apart.
struct DeletedSession {
  DeletedSession(OutputFolder& output, std::string sender_name)
      : name(std::move(sender_name)), files(output, MessageChunkFile("kik", std::to_string(Fnv1a64(name)))) {}

  std::string name;
  ChunkWriter files;
};

}  // namespace

Json::Value RowToTexts(const SqliteStatement& row) {
  Json::Value object;
  for (int column = 0; column < row.ColumnCount(); ++column) {
    object[Json::StaticString(row.ColumnName(column))] = JsonString(row.ColumnTextView(column));
  }
  return object;
}

MessageExporter::MessageExporter(JobRun& run, SqliteDatabase& database, const Account& account,
                                 LinkTable chat_messages)
    : run_(run), database_(database), account_(account), links_(std::move(chat_messages)) {
  EnsureIndex(database, links_.table, {links_.owner});
  EnsureIndex(database, "ZKIKATTACHMENT", {"ZMESSAGE"});
  linked_rows_ = run.QueryRecords(database, "ZKIKMESSAGE", {LinkedMessagesQuery(links_)});
}

void MessageExporter::ExportKikMessages(int64_t chat_key, const Attachments& attachments, Json::Value& chat) {
  ChunkWriter files(run_.output(), MessageChunkFile("kik", std::to_string(chat_key)));
  for (linked_rows_.With(chat_key); run_.NextRow(linked_rows_);) {
    Json::Value message = ReadMessage(linked_rows_);
    if (const std::string path = AttachmentPath(message); !path.empty()) {
      message["media_path"_key] = path;
      // Not the attachment itself, which is a property list, but the preview that is extracted from it.
      const std::string file_id = GetBackupFileId(kAppGroupDomain, path);
      if (!attachments.lost_previews.contains(file_id)) {
        message["media_backup"_key] = JoinPath(run_.output().folder(), file_id);
      }
    }
    files.Add(message);
  }
  files.FinishInto(chat, kMessageFileList);
}

void MessageExporter::ExportKikDeletedMessages(Json::Value& sessions) {
  SqliteStatement rows = Query(database_, UnlinkedMessagesQuery(links_));
  if (!rows) run_.Fail(SdkResult::SqlPrepareError);

  std::map<std::string, DeletedSession> by_sender;
  while (run_.NextRow(rows)) {
    Json::Value message = ReadMessage(rows);
    TagDeleted(message);
    if (const std::string path = AttachmentPath(message); !path.empty()) {
      message["media_backup"_key] = account_.backup.PathOf(kAppGroupDomain, path);
    }
    const auto sender =
        by_sender.try_emplace(MemberText(message, "ZUSER"), run_.output(), MemberText(message, "from_id"));
    sender.first->second.files.Add(message);
  }
  for (auto& [sender, session] : by_sender) {
    Json::Value& json = sessions.append(Json::objectValue);
    json["session_name"] = session.name;
    session.files.FinishInto(json, kMessageFileList);
  }
}

std::string MessageExporter::AttachmentPath(const Json::Value& message) const {
  const std::string content_id = MemberText(message, "ZCONTENT");
  return content_id.empty() ? "" : account_.AttachmentsFolder() + content_id;
}

}  // namespace qx::kik
