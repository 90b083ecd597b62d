#include "chat/instagram/messagearchive.h"

#include <algorithm>

#include "chat/instagram/fields.h"
#include "chat/instagram/media.h"
#include "common/lookup.h"
#include "common/sqlite/query.h"
#include "platform/clock.h"

namespace qx::instagram {
namespace {

enum class ContentClass { Other, Text, Media, SharedItem, ThreadActivity, Poll, Like };

constexpr std::pair<std::string_view, ContentClass> kContentSubtypes[] = {
    {"SUBTYPE_TEXT", ContentClass::Text},         {"SUBTYPE_MEDIA", ContentClass::Media},
    {"SUBTYPE_XMA", ContentClass::SharedItem},    {"SUBTYPE_THREAD_ACTIVITY", ContentClass::ThreadActivity},
    {"SUBTYPE_POLL_MESSAGE", ContentClass::Poll}, {"SUBTYPE_LIKE", ContentClass::Like},
};

constexpr int32_t kCallStartedEvent = 1;
constexpr int32_t kCallMissedEvent = 4;

// Windows has local times only from 1970 to about this moment.
constexpr double kYear3000 = 32503680000;

ContentClass ClassifyCodedSubtype(const ArchivedObject& content) {
  return FindInTable(kContentSubtypes, SubtypeOf(content)).value_or(ContentClass::Other);
}

void SetText(Json::Value& message, UniversalType type, const std::string& text) {
  SetType(message, type);
  message["text"_key] = text;
}

void DealVoipMsgType(const ArchivedObject& call, Json::Value& message) {
  const bool is_audio_only = FlagOf(call, "BOOLthreadHasAudioOnlyCall");
  SetType(message, is_audio_only ? UniversalType::VoiceCall : UniversalType::VideoCall);
  const int32_t event = IntOf(call, "IGDirectVideoCallEventTypevoipEventType");
  if (event == kCallStartedEvent) {
    message["call_type"_key] = "start_call";
  } else {
    const bool is_missed = event == kCallMissedEvent && !FlagOf(call, "BOOLdidJoin");
    message["call_type"_key] = is_missed ? "missed_call" : "end_call";
  }
}

void DealThreadActivity(const ArchivedObject& content, Json::Value& message) {
  const ArchivedObject activity = content.Follow("IGDirectThreadActivityAnnouncement*threadActivity");
  const std::string subtype = SubtypeOf(activity);
  if (subtype == "SUBTYPE_VOIP") {
    DealVoipMsgType(activity, message);
  } else if (subtype == "SUBTYPE_ACTION") {
    SetText(message, UniversalType::SystemNotice, activity.TextOf("NSString*actionLogTitle"));
  }
}

// A poll is reported as the notice that announces it.
void DealPollMsgType(const ArchivedObject& content, Json::Value& message) {
  const auto notice =
      OptionalTextOf(content.Follow("IGDirectPollMessageXMA*pollMessage"), "adminMessageText");
  if (notice) SetText(message, UniversalType::SystemNotice, *notice);
}

void DealMessageContent(const ArchivedObject& content, Json::Value& message) {
  switch (ClassifyCodedSubtype(content)) {
    case ContentClass::Text:
      return SetText(message, UniversalType::Text, content.TextOf("NSString*string"));
    case ContentClass::Media:
      return DealMediaMsgType(content, message);
    case ContentClass::SharedItem:
      return DealXmaMsgType(content, message);
    case ContentClass::ThreadActivity:
      return DealThreadActivity(content, message);
    case ContentClass::Poll:
      return DealPollMsgType(content, message);
    case ContentClass::Like:
      return SetType(message, UniversalType::Like);
    case ContentClass::Other:
      return;
  }
}

void DealSenderInfo(const ArchivedObject& metadata, std::string_view account_id, Json::Value& message) {
  if (const auto sender = OptionalTextOf(metadata, "NSString*senderPk")) {
    message["sender_pk"_key] = *sender;
    message["is_from_me"_key] = *sender == account_id ? 1 : 0;
  }
  const ArchivedObject date = metadata.Follow("NSDate*serverTimestamp");
  const double seconds = date.Field("NS.time").AsReal().value_or(0) + kAppleEpoch;
  if (date.IsDictionary() && seconds >= 0 && seconds < kYear3000) {
    message["send_date"_key] = FormatLocalTime(static_cast<int64_t>(seconds), kYearFirstFormat.data());
  }
}

}  // namespace

void DealMessageArchive(const ArchivedObject& root, std::string_view account_id, Json::Value& message) {
  if (!root.IsDictionary()) return;
  SetType(message, UniversalType::None);
  DealMessageContent(root.Follow("IGDirectPublishedMessageContent*content"), message);
  DealSenderInfo(root.Follow("IGDirectPublishedMessageMetadata*metadata"), account_id, message);
}

}  // namespace qx::instagram
