// The contacts: those of the app's older "omnistore" collections, and those of the table `contacts`.
#pragma once

#include <json/value.h>

#include "job/jobrun.h"

namespace qx::messenger {

// {"contacts": [...]}, or null when there are none.
Json::Value ReadContacts(JobRun& run, SqliteDatabase& db);

}  // namespace qx::messenger
