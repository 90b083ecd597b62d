// The legacy store, which holds the notes of old phones and of mail accounts as HTML.
#pragma once

#include "job/jobrun.h"

namespace qx::notes {

// Adds "Other_note" to `result`, unless there are no notes. `manifest` need not be open.
void ReadLegacyNotes(JobRun& run, SqliteDatabase& database, SqliteDatabase& manifest,
                     const std::string& backup_folder, Json::Value& result);

}  // namespace qx::notes
