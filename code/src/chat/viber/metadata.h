// The JSON that Viber stores with a message. Each reader takes any text, and adds what it finds to `message`.
#pragma once

#include <json/value.h>

#include <string>
#include <string_view>

#include "chat/universaltype.h"

namespace qx::viber {

// Of a rich or formatted message: a contact card, a location, or a preview from one of the chat extensions.
UniversalType ParseViberMetadata(std::string_view metadata, Json::Value& message);

// The name that the sender gave a file, and its size.
void ParseFileInfo(std::string_view metadata, Json::Value& message);

// False, with the parser's reason in `error`, when the text is not JSON.
bool ParseAudioDuration(std::string_view metadata, Json::Value& message, std::string& error);

}  // namespace qx::viber
