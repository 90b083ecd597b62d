// The kinds of message that only WhatsApp has, and the tables that map either platform's numbers to kinds.
#pragma once

#include <utility>

#include "chat/universaltype.h"

namespace qx::whatsapp {

// The notices about business accounts (39, 41) and communities (67 to 76) go by their numbers alone.
constexpr UniversalType kBroadcastListCreated{24};
constexpr UniversalType kGroupCreated{25};
constexpr UniversalType kDescriptionChanged{28};
constexpr UniversalType kMessageRevoked{31};
constexpr UniversalType kMemberRemoved{32};
constexpr UniversalType kLiveLocation{33};
constexpr UniversalType kAdminAppointed{34};
constexpr UniversalType kAdminDismissed{35};
constexpr UniversalType kJoinedByLink{36};
constexpr UniversalType kContactNumberChanged{37};
constexpr UniversalType kMemberNumberChanged{38};
constexpr UniversalType kEncryptionNotice{40};
constexpr UniversalType kAwaitedMessage{42};
constexpr UniversalType kOnlyAdminsEdit{43};
constexpr UniversalType kEveryoneEdits{44};
constexpr UniversalType kOnlyAdminsSend{45};
constexpr UniversalType kEveryoneSends{46};

// From the stored number.
using KindRow = std::pair<int64_t, UniversalType>;

}  // namespace qx::whatsapp
