// Package type 2: the contacts of an Android phone.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult AndroidContactDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop);
SdkResult AndroidContactDataPackage(const JobRecord& record, PackageResultCallback callback,
                                    const StopFlag& stop);

}  // namespace qx
