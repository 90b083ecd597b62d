// Kik keeps each attachment as a property list that names the app that made it and holds a preview.
#pragma once

#include <set>
#include <string>

#include "chat/kik/account.h"
#include "job/jobrun.h"

namespace qx::kik {

struct Attachments {
  Json::Value entries;  // one for each attachment file of the account; null when there is none
  std::set<std::string> lost_previews;  // the file ids of those whose preview could not be written
};

// Extracts the previews, each under the file id of its attachment.
Attachments ParseKikMediaPlistFiles(JobRun& run, SqliteDatabase& manifest, const Account& account);

}  // namespace qx::kik
