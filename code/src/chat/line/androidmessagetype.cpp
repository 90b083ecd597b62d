#include "chat/line/androidmessagetype.h"

#include <utility>

#include "common/lookup.h"
#include "common/text.h"

namespace qx::line {
namespace {

using enum UniversalType;

constexpr int32_t kCallAttachment = 6;
constexpr int32_t kStickerAttachment = 7;
constexpr int32_t kPostAttachment = 16;
constexpr int32_t kFlexAttachment = 22;

constexpr std::pair<int32_t, UniversalType> kAttachmentKinds[] = {
    {1, Image}, {2, Video}, {3, Audio}, {4, LadderGame}, {13, ContactCard}, {14, File}, {15, Location}};

// The first word that the layout contains decides.
constexpr std::pair<std::string_view, UniversalType> kFlexKinds[] = {
    {"schedule", Schedule}, {"poll", Poll}, {"ladder", LadderGame}};

// clang-format off
constexpr std::pair<std::string_view, UniversalType> kGroupEventKinds[] = {
    {"C_MI", MemberAdded}, {"A_MC", MemberAdded}, {"A_MI", MemberAdded},
    {"C_GI", kMembersInvited},
    {"C_PN", kGroupRenamed},
    {"C_MR", kMembersRemoved}, {"A_MR", kMembersRemoved},
    {"C_BG", kEventBg},
    {"C_SP", kEventSp},
    {"C_SN", kEventSn},
    {"C_ML", kMemberLeftChat}, {"A_ML", kMemberLeftChat},
    {"C_IC", kInvitationCancelled}, {"A_IC", kInvitationCancelled},
    {"C_MJ", kMemberJoined}, {"A_MJ", kMemberJoined},
    {"C_MA", kAnnouncement},
};
// clang-format on

UniversalType FlexKind(const TextMap& parameters) {
  for (const auto& [word, kind] : kFlexKinds) {
    if (Contains(ValueOf(parameters, "FLEX_JSON"), word)) return kind;
  }
  return None;
}

UniversalType CallKind(const TextMap& parameters) {
  const bool is_voice =
      Contains(ValueOf(parameters, "TYPE"), "A") || Contains(ValueOf(parameters, "GC_MEDIA_TYPE"), "AUDIO");
  return is_voice ? VoiceCall : VideoCall;
}

UniversalType GroupEventKind(const TextMap& parameters) {
  const std::string_view code = ValueOf(parameters, "LOC_KEY");
  return code.empty() ? None : FindInTable(kGroupEventKinds, code).value_or(Text);
}

}  // namespace

UniversalType _GetMessageType(HistoryType type, int32_t attachment_type, const TextMap& parameters) {
  switch (type) {
    case HistoryType::Plain:
    case HistoryType::Post:
      if (attachment_type == kFlexAttachment) return FlexKind(parameters);
      return attachment_type == kPostAttachment ? kPostNotice : Text;
    case HistoryType::Message:
      if (attachment_type == kFlexAttachment) return FlexKind(parameters);
      return FindInTable(kAttachmentKinds, attachment_type).value_or(Text);
    case HistoryType::LeftRoom:
      return kMemberLeftChat;
    case HistoryType::Call:
      return attachment_type == kCallAttachment ? CallKind(parameters) : Text;
    case HistoryType::Sticker:
      return attachment_type == kStickerAttachment ? Sticker : Text;
    case HistoryType::JoinedRoom:
      return kMembersInvited;
    case HistoryType::GroupEvent:
      return GroupEventKind(parameters);
    case HistoryType::Unsent:
      return kMessageUnsent;
  }
  return Text;
}

}  // namespace qx::line
