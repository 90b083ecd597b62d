#include "chat/messenger/serverchats.h"

#include <algorithm>

#include "chat/messenger/chatreader.h"
#include "common/json.h"
#include "common/sqlite/chatkey.h"
#include "common/sqlite/schema.h"
#include "common/sqlite/sidetable.h"

namespace qx::messenger {
namespace {

// Threads of type 1 are one-to-one chats, those of type 2 groups.
constexpr const char* kChatsQuery = R"(
    SELECT c.thread_key AS chat_id, coalesce(t.thread_name, c.thread_name) AS chat_name,
           c.other_participant_profile_picture_url AS picture_url, t.last_activity_timestamp_ms AS timestamp,
           t.snippet, t.parent_thread_key AS is_archived, t.thread_type
    FROM _cached_participant_thread_info AS c
    LEFT JOIN threads AS t ON t.thread_key = c.thread_key
    WHERE t.thread_type = 1 OR t.thread_type = 2)";

// A thread of another type, one that only the cache or only the threads table still holds, one that neither
// holds, and last the messages without a key.
std::string UnlistedChatsQuery() {
  const auto key = [](std::string_view column) { return ChatKeyMatchSql(column, "m.key"); };
  return R"(
    SELECT m.thread_key AS chat_id, coalesce(t.thread_name, c.thread_name) AS chat_name,
           c.other_participant_profile_picture_url AS picture_url, t.last_activity_timestamp_ms AS timestamp,
           t.snippet, t.parent_thread_key AS is_archived,
           CASE WHEN c.thread_key ISNULL AND t.thread_key ISNULL THEN 'deleted' END AS tag, t.thread_type
    FROM (SELECT min(thread_key) AS thread_key, nullif()" +
         ChatKeySql(ChatKey::Text, "thread_key") + R"(, '') AS key FROM messages GROUP BY 2) AS m
    LEFT JOIN _cached_participant_thread_info AS c ON )" +
         key("c.thread_key") + R"(
    LEFT JOIN threads AS t ON )" +
         key("t.thread_key") + R"(
    WHERE NOT EXISTS (SELECT 1
                      FROM _cached_participant_thread_info AS listed
                      JOIN threads AS listed_thread ON listed_thread.thread_key = listed.thread_key
                      WHERE )" +
         key("listed.thread_key") + R"(
                        AND (listed_thread.thread_type = 1 OR listed_thread.thread_type = 2))
    ORDER BY m.key ISNULL, m.thread_key)";
}
const std::string kUnlistedChatsQuery = UnlistedChatsQuery();

constexpr const char* kMembersQuery = R"(
    SELECT p.contact_id, c.profile_picture_url AS picture_url, c.name, p.nickname
    FROM participants AS p
    LEFT JOIN contacts AS c ON c.id = p.contact_id
    WHERE p.thread_key = ?)";

// A message gives one row for each of its attachments. The status 4 marks one that could not be sent.
constexpr const char* kMessagesQuery = R"(
    SELECT m.message_id, m.text, m.sender_id, m.is_admin_message, m.timestamp_ms AS timestamp,
           m.send_status IS NOT 4 AS send_status,
           a.filename, a.filesize, a.playable_url, a.attachment_type, a.is_sharable, a.title_text,
           a.subtitle_text, a.image_url, coalesce(a.default_cta_type, a.cta1_type, a.cta2_type) AS cta_type
    FROM messages AS m
    LEFT JOIN attachments AS a ON a.message_id = m.message_id)";

const ChatFamily kServerFamily = {
    .chat_type = 0,
    .chats = {"IosMessengerDataPackage::AnalyseServerChat", "_cached_participant_thread_info", kChatsQuery},
    .messages = {"IosMessengerDataPackage::AnalyseServerMessage", "messages", kMessagesQuery},
    .chat_column = "m.thread_key",
    .time_column = "m.timestamp_ms",
    .unlisted_chats = kUnlistedChatsQuery.c_str(),
    .group_thread_type = "2",
    .reports_thread_type = true,
};

constexpr UniversalType kCardWithoutAction{33};

struct ActionKind {
  std::string_view cta_type;
  UniversalType type;
  const char* call_type = nullptr;
};
constexpr ActionKind kActionKinds[] = {
    {"xma_rtc_audio", UniversalType::VoiceCall, "ended"},
    {"xma_rtc_ended_audio", UniversalType::VoiceCall, "ended"},
    {"xma_rtc_missed_audio", UniversalType::VoiceCall, "missed"},
    {"xma_rtc_missed_group_audio", UniversalType::VoiceCall, "missed"},
    {"xma_rtc_video", UniversalType::VideoCall, "ended"},
    {"xma_rtc_ended_video", UniversalType::VideoCall, "ended"},
    {"xma_rtc_missed_video", UniversalType::VideoCall, "missed"},
    {"xma_rtc_missed_group_video", UniversalType::VideoCall, "missed"},
    {"xma_live_location_sharing", UniversalType::Location},
    {"contact_sharing_profile", UniversalType::ContactCard},
};

void DealServerCtaMessage(Json::Value& message) {
  Json::Value cta_type;
  if (!message.removeMember("cta_type", &cta_type)) return SetKind(message, kCardWithoutAction);
  const auto* kind = std::ranges::find(kActionKinds, JsonText(cta_type), &ActionKind::cta_type);
  if (kind == std::end(kActionKinds)) return;
  SetKind(message, kind->type);
  if (kind->call_type != nullptr) message["call_type"_key] = kind->call_type;
}

// An attachment outranks the mark of a notice, and a person's own words outrank an attachment.
void DealServerMessageType(Json::Value& message) {
  const bool is_notice = JsonDouble(Member(message, "is_admin_message")) != 0;
  SetKind(message, is_notice ? UniversalType::SystemNotice : UniversalType::None);

  const AttachmentType type{MemberInt(message, "attachment_type")};
  message.removeMember("attachment_type");
  if (type == AttachmentType::CallToAction) {
    DealServerCtaMessage(message);
  } else if (const auto kind = KindOfMedia(type)) {
    SetKind(message, *kind);
  }

  if (!is_notice && HasMember(message, "text")) SetKind(message, UniversalType::Text);
}

LazySideQuery GetServerChatGroupMember(SqliteDatabase& db) {
  EnsureIndex(db, "participants", {"thread_key"});
  EnsureIndex(db, "contacts", {"id"});
  return {db, kMembersQuery, {QueryLog::SqliteError, "IosMessengerDataPackage::GetServerChatGroupMember"}};
}

}  // namespace

void AnalyseServerChat(JobRun& run, SqliteDatabase& db, const std::string& self_user_id,
                       Json::Value& result) {
  EnsureIndex(db, "_cached_participant_thread_info", {"thread_key"});
  EnsureIndex(db, "threads", {"thread_key"});
  EnsureIndex(db, "messages", {"thread_key"});
  EnsureIndex(db, "attachments", {"message_id"});
  ChatReader(run, db, kServerFamily, self_user_id, GetServerChatGroupMember(db), DealServerMessageType)
      .ReadInto(result);
}

}  // namespace qx::messenger
