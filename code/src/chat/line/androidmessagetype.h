// Tells the kind of a message of Line for Android from its type, its attachment type and its parameters.
#pragma once

#include "chat/line/androidpayloads.h"
#include "chat/universaltype.h"

namespace qx::line {

// The column `type` of `chat_history`.
enum class HistoryType : int32_t {
  Plain = 0,
  Message = 1,
  LeftRoom = 3,
  Call = 4,
  Sticker = 5,
  Post = 8,
  JoinedRoom = 9,
  GroupEvent = 13,
  Unsent = 27,
};

// The kinds that only Line has. Three are known by their event code alone.
constexpr UniversalType kMessageUnsent{50};
constexpr UniversalType kMembersInvited{51};
constexpr UniversalType kGroupRenamed{52};
constexpr UniversalType kMembersRemoved{53};
constexpr UniversalType kEventBg{54};
constexpr UniversalType kEventSp{55};
constexpr UniversalType kEventSn{56};
constexpr UniversalType kMemberLeftChat{57};
constexpr UniversalType kPostNotice{61};
constexpr UniversalType kInvitationCancelled{62};
constexpr UniversalType kMemberJoined{63};
constexpr UniversalType kAnnouncement{81};

UniversalType _GetMessageType(HistoryType type, int32_t attachment_type, const TextMap& parameters);

}  // namespace qx::line
