// Package type 17: one account of Kik for iOS.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult IOSKikDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop);

}  // namespace qx
