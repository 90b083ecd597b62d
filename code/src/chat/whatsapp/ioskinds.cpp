#include "chat/whatsapp/ioskinds.h"

#include <algorithm>
#include <span>

#include "chat/whatsapp/iosaccount.h"
#include "chat/whatsapp/kinds.h"
#include "common/json.h"
#include "common/lookup.h"
#include "common/text.h"

namespace qx::whatsapp {
namespace {

using enum UniversalType;

// Values of ZMESSAGETYPE under which ZGROUPEVENTTYPE matters.
constexpr int64_t kGroupEvent = 6;
constexpr int64_t kChatEvent = 10;
constexpr int64_t kSettingEvent = 28;

constexpr KindRow kKindByMediaType[] = {
    {0, Text},
    {1, Image},
    {2, Video},
    {3, Audio},
    {4, ContactCard},
    {5, UniversalType::Location},
    {7, Link},
    {8, File},
    {kChatEvent, Text},
    {11, Video},
    {14, kMessageRevoked},
    {15, Sticker},
};

constexpr KindRow kKindByGroupEvent[] = {
    {1, GroupNameChanged},   {2, MemberAdded},           {3, MemberLeft},         {4, GroupIconChanged},
    {7, kMemberRemoved},     {8, kBroadcastListCreated}, {12, kGroupCreated},     {17, kDescriptionChanged},
    {27, UniversalType{73}}, {31, UniversalType{67}},    {32, UniversalType{74}}, {33, UniversalType{75}},
    {34, UniversalType{73}}, {39, UniversalType{68}},    {41, UniversalType{69}}, {46, UniversalType{71}},
    {53, UniversalType{72}},
};

constexpr KindRow kKindByChatEvent[] = {{1, VoiceCall}, {2, SystemNotice}, {4, VideoCall}};

// The community events whose text names the community, and those whose text names a group in it.
constexpr int32_t kParentGroupKinds[] = {69, 72, 73, 74};
constexpr int32_t kSubgroupKinds[] = {67, 75};

bool IsAmong(std::span<const int32_t> kinds, UniversalType kind) {
  return std::ranges::find(kinds, ToNumber(kind)) != kinds.end();
}

int64_t EventOf(Json::Value& message) {
  return JsonInt64(MemberOrNull(message, "ZGROUPEVENTTYPE"));
}

// Null unless the message has a text that holds an object.
Json::Value ParseCommunityText(Json::Value& message, SourceLine where = {}) {
  const Json::Value& text = MemberOrNull(message, "text");
  Json::Value details;
  if (!text.isNull() && ParseJson(JsonText(text), details) != 0) {
    Log(LogLevel::Error, "[%s],at %d line,text parse error", where.file(), where.line());
  }
  return details.isObject() ? details : Json::Value();
}

}  // namespace

std::optional<UniversalType> KindOfMediaMessage(Json::Value& message, ByteView metadata) {
  constexpr int64_t kHiddenEvent = 26;
  constexpr int64_t kTimerEvent = 33;
  constexpr std::string_view kTimerIsOn = "\xF5";

  const int64_t type = JsonInt64(MemberOrNull(message, "ZMESSAGETYPE"));
  if (type == kChatEvent && EventOf(message) == kHiddenEvent) return std::nullopt;
  if (type == kSettingEvent && EventOf(message) == kTimerEvent && !metadata.empty()) {
    return Contains(metadata, kTimerIsOn) ? DisappearingMessagesOn : DisappearingMessagesOff;
  }
  return FindInTable(kKindByMediaType, type).value_or(None);
}

std::optional<UniversalType> KindOfEvent(Json::Value& message) {
  const int64_t event = EventOf(message);
  switch (JsonInt64(MemberOrNull(message, "ZMESSAGETYPE"))) {
    case 0:
      return Text;
    case kGroupEvent:
      return FindInTable(kKindByGroupEvent, event);
    case kChatEvent:
      return FindInTable(kKindByChatEvent, event);
    default:
      return std::nullopt;
  }
}

void ReadEventText(Json::Value& message, UniversalType kind) {
  if (kind == kGroupCreated) {
    // Older versions store the bare subject.
    Json::Value details;
    ParseJson(MemberText(message, "text"), details);
    if (details.isObject()) message["text"_key] = MemberText(details, "subject");
  } else if (IsAmong(kParentGroupKinds, kind)) {
    const Json::Value details = ParseCommunityText(message);
    if (details.isNull()) return;
    message["author"_key] = MemberText(details, "author");
    message["parent_group_name"_key] = MemberText(details, "parent_group_name");
  } else if (IsAmong(kSubgroupKinds, kind)) {
    // The members are named by the groups' JIDs. Of several, hosts get the last.
    for (const Json::Value& subject : ParseCommunityText(message)) message["subgroup_subject"_key] = subject;
  }
}

}  // namespace qx::whatsapp
