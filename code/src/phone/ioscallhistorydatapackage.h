// Package type 13: the call history of an iPhone.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult IOSCallhistoryDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop);
SdkResult IOSCallhistoryDataPackage(const JobRecord& record, PackageResultCallback callback,
                                    const StopFlag& stop);

}  // namespace qx
