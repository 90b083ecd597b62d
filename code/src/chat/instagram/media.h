// The content of a message that is a photo, video, voice message, GIF or shared item. The archive holds
// only their web addresses.
#pragma once

#include <json/value.h>

#include "common/plist/keyedarchive.h"

namespace qx::instagram {

void DealMediaMsgType(const ArchivedObject& content, Json::Value& message);

// "XMA" is the app's word for a shared link, post or clip.
void DealXmaMsgType(const ArchivedObject& content, Json::Value& message);

}  // namespace qx::instagram
