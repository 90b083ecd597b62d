// Package type 18: the conversations and calls of Viber for iOS.
#pragma once

#include "job/jobrecord.h"

namespace qx {

// Does not poll the stop flag: a stop takes effect once the result has been delivered.
SdkResult IOSViberDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop);

}  // namespace qx
