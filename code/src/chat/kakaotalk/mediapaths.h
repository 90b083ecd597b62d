// Where the app keeps the files of a message. It names each after the file's key on the server.
#pragma once

#include <json/value.h>

#include "chat/kakaotalk/messagetype.h"
#include "common/backup.h"

namespace qx::kakaotalk {

// Sets "media_path" and "media_backup" when the attachment has a key; for a photo or video, the thumbnail's
// too.
void DealAttachmentInfo(MessageType type, const Json::Value& attachment, const Backup& backup,
                        Json::Value& message);

// The same as four parallel arrays, for a message of several photos.
void DealMultiPhotoType(const Json::Value& attachment, const Backup& backup, Json::Value& message);

}  // namespace qx::kakaotalk
