// The kind of a message, and what the JSON in its columns says of it.
#pragma once

#include <json/value.h>

#include <string_view>

#include "chat/kakaotalk/messagetype.h"
#include "chat/kakaotalk/users.h"
#include "common/backup.h"

namespace qx::kakaotalk {

// Takes a message as its row gives it, sets "universal_type", and adds what its attachment holds.
void GetUniversalType(MessageType type, std::string_view attachment_text, const Users& users,
                      const Backup& backup, Json::Value& message);

}  // namespace qx::kakaotalk
