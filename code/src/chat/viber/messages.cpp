#include "chat/viber/messages.h"

#include "chat/messagechunkfile.h"
#include "chat/viber/metadata.h"
#include "common/json.h"
#include "common/lookup.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/rowvalue.h"
#include "common/sqlite/schema.h"
#include "common/text.h"

namespace qx::viber {
namespace {

using enum UniversalType;

std::string MessagesQuery() {
  return "SELECT " + AppleTimeSql("MSG.ZDATE", kMonthFirstFormat) + R"( AS send_date,
                 ZDISPLAYFULLNAME AS from_id, MSG.Z_PK, MSG.ZATTACHMENT, MSG.ZSTATE, MSG.ZTEXT, MSG.ZMETADATA,
                 MSG.ZSYSTEMTYPE, MSG.ZPHONENUMINDEX
          FROM ZVIBERMESSAGE AS MSG LEFT JOIN ZMEMBER ON MSG.ZPHONENUMINDEX = ZMEMBER.Z_PK
          WHERE MSG.ZCONVERSATION = ?
          ORDER BY MSG.ZDATE)";
}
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
  rows_ = run.QueryRecords(database, "ZVIBERMESSAGE", {MessagesQuery()});
}

void MessageExporter::SearchMessage(int64_t conversation_key, Json::Value& conversation) {
  const auto [entry, is_new] = files_.try_emplace(conversation_key);
  if (is_new) entry->second = WriteMessages(conversation_key);
  if (!entry->second.empty()) conversation[kMessageFileList] = JsonArray(entry->second);
}

std::vector<std::string> MessageExporter::WriteMessages(int64_t conversation_key) {
  ChunkWriter writer(run_.output(), MessageChunkFile("viber", std::to_string(conversation_key)));
  for (rows_.With(conversation_key); rows_.Next();) {
    if (auto message = ReadMessage()) writer.Add(*message);
  }
  writer.Finish();
  return writer.files();
}

std::optional<Json::Value> MessageExporter::ReadMessage() {
  Json::Value message = RowToJson(rows_, 0, kKey, Blobs::AreText);
  message["is_from_me"_key] = rows_.ColumnInt64(kSender) == 0;
  const std::string_view state = RowText(rows_, kState, Blobs::AreText);
  message["send_state"_key] = Contains(state, "pending") || Contains(state, "notViber") ? "1" : "0";

  std::string_view text = RowText(rows_, kText, Blobs::AreText);
  if (text.empty()) text = RowText(rows_, kMetadata, Blobs::AreText);
  UniversalType kind = ApplySystemType(RowText(rows_, kSystemType, Blobs::AreText), text, message);
  if (!rows_.ColumnIsNull(kAttachment)) {
    const UniversalType attached = attachments_.GetViberAttachment(rows_.ColumnInt64(kAttachment), message);
    if (kind == Text) kind = attached;
  }
  message["type"_key] = ToNumber(kind);

  if (kind == Audio) SetAudioDuration(text, message);
  if (kind == VoiceCall) call_log_.GetViberCallLogMessage(rows_.ColumnInt64(kKey), message);
  // Hosts open the text of a link, so a preview without an address is of no use to them.
  if (kind == Link && !Contains(MemberText(message, "text"), "://")) return std::nullopt;
  return message;
}

}  // namespace qx::viber
