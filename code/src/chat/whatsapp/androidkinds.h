// The Android app's numbers for types of message, system actions and states, and what a host gets for them.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <map>
#include <string_view>

#include "chat/whatsapp/androidchats.h"

namespace qx::whatsapp {

// A message's "type".
enum MessageType : int32_t {
  kTextType = 0,  // in the older layout also every system message
  kImageType = 1,
  kAudioType = 2,
  kVideoType = 3,
  kContactType = 4,
  kLocationType = 5,
  kSystemType = 7,
  kDocumentType = 9,
  kAwaitedType = 11,
  kGifType = 13,
  kContactListType = 14,
  kRevokedType = 15,
  kLiveLocationType = 16,
  kStickerType = 20,
  kOlderTimerChangeType = 36,
  kViewOnceImageType = 42,
  kViewOnceVideoType = 43,
  kNewerTimerChangeType = 56,
};

// The "size" of a system message. Those that bring details with them have names.
enum SystemAction : int64_t {
  kRenameAction = 1,
  kJoinAction = 4,
  kLeaveAction = 5,
  kIconAction = 6,
  kBroadcastAction = 9,
  kMemberNumberAction = 10,
  kAddAction = 12,
  kLeaveManyAction = 13,
  kRemoveAction = 14,
  kPromoteAction = 15,
  kDemoteAction = 16,
  kInviteLinkAction = 20,
  kContactNumberAction = 28,
  kTimerAction = 56,
  kSubgroupLinkAction = 77,
  kSubgroupUnlinkAction = 78,
  kCommunityMembersAction = 81,
  kParentGroupAction = 87,
  kParentGroupJoinAction = 90,
  kSubgroupChangeAction = 95,
};

// By a message's row id: whether it was opened, and after how many seconds messages disappear.
using WhatsAppViewOnceMap = std::map<int64_t, int64_t>;
using WhatsAppEphemeralMap = std::map<int64_t, int64_t>;

WhatsAppViewOnceMap LoadWhatsAppViewOnceStates(SqliteDatabase& database);
WhatsAppEphemeralMap LoadWhatsAppEphemeralSettings(SqliteDatabase& database);

// The leading number. Any text but the empty one is logged when it has none, or one beyond 32 bits.
int32_t TextToIntOrMinusOne(std::string_view text);

// The same for a member: the older layout declares even the type of a message as text.
int32_t NumberOf(const Json::Value& object, std::string_view key);

// Leaves a "universal_type" that the message already has.
void SetUniversalType(Json::Value& message, const WhatsAppViewOnceMap& view_once, Layout layout);

// Reduces "send_status" to 1 for a message that did not go out, and 0.
void NormaliseSendStatus(const Json::Value& chat, Json::Value& message, Layout layout);

}  // namespace qx::whatsapp
