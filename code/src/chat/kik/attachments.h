// Kik keeps each attachment as a property list that names the app that made it and holds a preview.
#pragma once

#include "chat/kik/account.h"
#include "job/jobrun.h"

namespace qx::kik {

// One entry for each attachment file of the account, with its preview extracted. Null when there is none.
Json::Value ParseKikMediaPlistFiles(JobRun& run, SqliteDatabase& manifest, const Account& account);

}  // namespace qx::kik
