// The texts of the iOS Messages database: those of its rows, and the text of a message.
#pragma once

#include <json/value.h>

#include <span>
#include <string>
#include <string_view>

#include "common/sqlite/sqlitestatement.h"
#include "platform/bytereader.h"

namespace qx::iosmessages {

// A row of the database, as WholeRowToJson makes it, but for the texts that the app has written as bytes: a
// blob is read as the text of its bytes, unless its column is one of `binary`.
Json::Value RowToJsonWithTexts(const SqliteStatement& row, std::span<const std::string_view> binary = {});

// Without the placeholders that stand for attachments, and without leading white space.
std::string CleanMessageText(std::string text);

// The string of an archived NSAttributedString, in which newer systems keep the only copy of a text. Empty
// when the blob has another layout or is cut short. The view is into `body`.
std::string_view DecodeAttributedBody(ByteView body);

}  // namespace qx::iosmessages
