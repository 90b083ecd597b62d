// Package type 21: the recordings of the Voice Memos app.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult IOSVoiceMemosDataPackage(const JobRecord& record, PackageResultCallback callback,
                                   const StopFlag& stop);

}  // namespace qx
