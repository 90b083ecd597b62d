#include "chat/viber/messages.h"

#include "chat/messagechunkfile.h"
#include "chat/viber/metadata.h"
#include "common/json.h"
#include "common/lookup.h"
#include "common/sqlite/chatkey.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/rowvalue.h"
#include "common/sqlite/schema.h"
#include "common/text.h"

namespace qx::viber {
namespace {

using enum UniversalType;

std::string MessagesQuery(std::string_view condition) {
  return "SELECT " + AppleTimeSql("MSG.ZDATE", kMonthFirstFormat) + R"( AS send_date,
                 ZDISPLAYFULLNAME AS from_id, MSG.Z_PK, MSG.ZATTACHMENT, MSG.ZSTATE, MSG.ZTEXT, MSG.ZMETADATA,
                 MSG.ZSYSTEMTYPE, MSG.ZPHONENUMINDEX
          FROM ZVIBERMESSAGE AS MSG LEFT JOIN ZMEMBER ON MSG.ZPHONENUMINDEX = ZMEMBER.Z_PK
          WHERE )" +
         std::string(condition) + " ORDER BY MSG.ZDATE";
}

// Core Data empties the link of a message whose conversation it deletes. A key that is no integer names no
// conversation either.
const std::string kConversationKey = ChatKeySql(ChatKey::Integer, "MSG.ZCONVERSATION");

// The columns before `kKey` go into the message as they are.
enum Column { kKey = 2, kAttachment, kState, kText, kMetadata, kSystemType, kSender };

// The text of this notice names those who left.
constexpr std::string_view kMembersLeft = "systemMembersLeft";

constexpr std::pair<std::string_view, UniversalType> kSystemKinds[] = {
    {"systemSelfAdded", SelfAdded},     {"systemNameChanged", GroupNameChanged},
    {"systemMemberAdded", MemberAdded}, {"systemIconChanged", GroupIconChanged},
    {"systemMemberLeft", MemberLeft},   {kMembersLeft, MemberLeft},
    {"systemCallLog", VoiceCall},
};

UniversalType ApplySystemType(std::string_view system_type, std::string_view text, Json::Value& message) {
  if (system_type == "rich" || system_type == "formatted") return ParseViberMetadata(text, message);
  message["text"_key] = JsonString(text);
  if (system_type == kMembersLeft) message["from_id"_key] = JsonString(text);
  return FindInTable(kSystemKinds, system_type).value_or(Text);
}

void SetAudioDuration(std::string_view text, Json::Value& message) {
  if (std::string error; !ParseAudioDuration(text, message, error)) {
    LogIn(LogLevel::Error, "SearchMessage", "Json load failed, error message:{%s}", error);
  }
}

}  // namespace

MessageExporter::MessageExporter(JobRun& run, SqliteDatabase& database, Attachments& attachments)
    : run_(run), attachments_(attachments), call_log_(run, database) {
  EnsureIndex(database, "ZVIBERMESSAGE", {"ZCONVERSATION"});
  rows_ = run.QueryRecords(database, "ZVIBERMESSAGE",
                           {MessagesQuery(ChatKeyMatchSql("MSG.ZCONVERSATION", "?1"))});
  unnamed_rows_ = run.QueryRecords(database, "ZVIBERMESSAGE", {MessagesQuery(kConversationKey + " ISNULL")});
}

void MessageExporter::SearchMessage(int64_t conversation_key, Json::Value& conversation) {
  const auto [entry, is_new] = files_.try_emplace(conversation_key);
  if (is_new) {
    rows_.With(conversation_key);
    entry->second = WriteMessages(rows_, std::to_string(conversation_key));
  }
  if (!entry->second.empty()) conversation[kMessageFileList] = JsonArray(entry->second);
}

bool MessageExporter::SearchUnnamedMessages(Json::Value& conversation) {
  const std::vector<std::string> files = WriteMessages(unnamed_rows_, "");
  if (!files.empty()) conversation[kMessageFileList] = JsonArray(files);
  return !files.empty();
}

std::vector<std::string> MessageExporter::WriteMessages(SqliteStatement& rows, const std::string& file_key) {
  ChunkWriter writer(run_.output(), MessageChunkFile("viber", file_key));
  while (rows.Next()) {
    if (auto message = ReadMessage(rows)) writer.Add(*message);
  }
  writer.Finish();
  return writer.files();
}

std::optional<Json::Value> MessageExporter::ReadMessage(const SqliteStatement& row) {
  Json::Value message = RowToJson(row, 0, kKey, Blobs::AreText);
  message["is_from_me"_key] = row.ColumnInt64(kSender) == 0;
  const std::string_view state = RowText(row, kState, Blobs::AreText);
  message["send_state"_key] = Contains(state, "pending") || Contains(state, "notViber") ? "1" : "0";

  std::string_view text = RowText(row, kText, Blobs::AreText);
  if (text.empty()) text = RowText(row, kMetadata, Blobs::AreText);
  UniversalType kind = ApplySystemType(RowText(row, kSystemType, Blobs::AreText), text, message);
  if (!row.ColumnIsNull(kAttachment)) {
    const UniversalType attached = attachments_.GetViberAttachment(row.ColumnInt64(kAttachment), message);
    if (kind == Text) kind = attached;
  }
  message["type"_key] = ToNumber(kind);

  if (kind == Audio) SetAudioDuration(text, message);
  if (kind == VoiceCall) call_log_.GetViberCallLogMessage(row.ColumnInt64(kKey), message);
  // Hosts open the text of a link, so a preview without an address is of no use to them.
  if (kind == Link && !Contains(MemberText(message, "text"), "://")) return std::nullopt;
  return message;
}

}  // namespace qx::viber
