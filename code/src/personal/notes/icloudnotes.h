// The notes of the iCloud-era store, in each variant of its schema, and the list of all its files.
#pragma once

#include "job/jobrun.h"

namespace qx::notes {

// Adds "iCloud_notes" to `result`, unless there is nothing to put in it.
void ReadICloudNotes(JobRun& run, SqliteDatabase& database, const std::string& backup_folder,
                     Json::Value& result);

}  // namespace qx::notes
