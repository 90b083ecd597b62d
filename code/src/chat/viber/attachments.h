// Finds the file of a Viber attachment, in the app's own folders or in the phone's photo library.
#pragma once

#include <optional>

#include "chat/universaltype.h"
#include "common/photoassets.h"
#include "common/sqlite/lazyquery.h"
#include "job/jobrun.h"

namespace qx::viber {

class Attachments {
 public:
  Attachments(JobRun& run, SqliteDatabase& database, const Backup& backup,
              std::optional<PhotoAssetFinder> photo_library);

  // Adds the attachment's members to `message`, which has its "text" already. Answers the attachment's kind.
  UniversalType GetViberAttachment(int64_t attachment_key, Json::Value& message);

 private:
  JobRun& run_;
  LazyQuery attachment_by_key_;
  const Backup& backup_;
  std::optional<PhotoAssetFinder> photo_library_;
};

}  // namespace qx::viber
