// The archive of a message: its content, its sender and its time.
#pragma once

#include <json/value.h>

#include <string_view>

#include "common/plist/keyedarchive.h"

namespace qx::instagram {

// Adds to `message` what can be read from the archive's root. `account_id` is the owner's user id.
void DealMessageArchive(const ArchivedObject& root, std::string_view account_id, Json::Value& message);

}  // namespace qx::instagram
