// Package type 6: the addresses that Safari has visited.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult IOSSafariHisDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop);
SdkResult IOSSafariHisDataPackage(const JobRecord& record, PackageResultCallback callback,
                                  const StopFlag& stop);

}  // namespace qx
