// The text of a message in the iOS Messages database.
#pragma once

#include <string>
#include <string_view>

#include "platform/bytereader.h"

namespace qx::iosmessages {

// Without the placeholders that stand for attachments, and without leading white space.
std::string CleanMessageText(std::string text);

// The string of an archived NSAttributedString, in which newer systems keep the only copy of a text. Empty
// when the blob has another layout or is cut short. The view is into `body`.
std::string_view DecodeAttributedBody(ByteView body);

}  // namespace qx::iosmessages
