// Package type 3: the call log of an Android phone.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult AndroidCallhistoryDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop);
SdkResult AndroidCallhistoryDataPackage(const JobRecord& record, PackageResultCallback callback,
                                        const StopFlag& stop);

}  // namespace qx
