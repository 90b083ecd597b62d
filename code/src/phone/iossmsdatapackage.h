// Package type 12: the conversations of the iOS Messages app.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult IOSSMSDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop);
SdkResult IOSSMSDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop);

}  // namespace qx
