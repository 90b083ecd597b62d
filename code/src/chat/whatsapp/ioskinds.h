// The kind of an iOS message, and what the text of an event says.
#pragma once

#include <json/value.h>

#include <optional>

#include "chat/universaltype.h"
#include "platform/bytereader.h"

namespace qx::whatsapp {

// For a message with a media item, whose ZMETADATA is `metadata`, and for one without. Both answer nothing
// for a row that is not shown as a message.
std::optional<UniversalType> KindOfMediaMessage(Json::Value& message, ByteView metadata);
std::optional<UniversalType> KindOfEvent(Json::Value& message);

// Some events keep JSON in "text". One that does not parse costs only the members that it would have given.
void ReadEventText(Json::Value& message, UniversalType kind);

}  // namespace qx::whatsapp
