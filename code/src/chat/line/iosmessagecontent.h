// The kind of a message of Line for iOS, its media files, and the members that only some kinds have.
#pragma once

#include <json/value.h>

#include "chat/line/iosaccount.h"
#include "job/outputfolder.h"

namespace qx::line {

struct MessageSource {
  const Account& account;
  OutputFolder& output;
  const std::string& chat_mid;
  std::string message_id;  // the server's; empty for a notice that the phone made
  ByteView metadata;       // a keyed archive
};

// `message` holds the row's columns. Always sets "type" and the four paths of media and thumbnail.
void ParseLineMessageContent(int32_t content_type, const MessageSource& source, Json::Value& message);

}  // namespace qx::line
