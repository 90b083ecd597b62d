// Package type 7 through the function table: all events of the calendar in one result.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult IOSCalendarDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop);
SdkResult IOSCalendarDataPackage(const JobRecord& record, PackageResultCallback callback,
                                 const StopFlag& stop);

}  // namespace qx
