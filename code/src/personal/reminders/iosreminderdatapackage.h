// Package type 8: reminders, from the calendar's database or from the app's own.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult IOSReminderDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop);
SdkResult IOSReminderDataPackage(const JobRecord& record, PackageResultCallback callback,
                                 const StopFlag& stop);

}  // namespace qx
