// Up to iOS 12, reminders are items of the calendar's database.
#pragma once

#include "job/jobrun.h"

namespace qx::reminders {

void ReadCalendarItemReminders(JobRun& run, SqliteDatabase& database, Json::Value& reminders);

}  // namespace qx::reminders
