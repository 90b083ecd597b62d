// Since iOS 13 the app has a Core Data store. At first everything in it was a row of ZREMCDOBJECT; later
// the reminders, and then their lists, moved to tables of their own.
#pragma once

#include "job/jobrun.h"

namespace qx::reminders {

constexpr std::string_view kObjectTable = "ZREMCDOBJECT";
constexpr std::string_view kReminderTable = "ZREMCDREMINDER";

void ReadObjectStoreReminders(JobRun& run, SqliteDatabase& database, SqliteDatabase& manifest,
                              const std::string& backup_folder, Json::Value& reminders);

}  // namespace qx::reminders
