// Package type 22: the books of the Books app.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult IOSIBookDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop);

}  // namespace qx
