// The archive of a thread, which says whether it is a group, who takes part, and how it is named.
#pragma once

#include <json/value.h>

#include "common/plist/keyedarchive.h"

namespace qx::instagram {

// The values of a chat's "session_type".
constexpr int32_t kOneToOneSession = 0;
constexpr int32_t kGroupSession = 1;

// Adds to `chat` what can be read from the archive's root.
void DealChatMetadata(const ArchivedObject& thread, Json::Value& chat);

}  // namespace qx::instagram
