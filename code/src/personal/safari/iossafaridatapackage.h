// Package type 5: Safari's bookmarks, each with the folders that it lies in.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult IOSSafariDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop);
SdkResult IOSSafariDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop);

}  // namespace qx
