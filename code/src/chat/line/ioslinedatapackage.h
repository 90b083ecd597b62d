// Package type 15: one account of Line for iOS.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult IOSLineDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop);

}  // namespace qx
