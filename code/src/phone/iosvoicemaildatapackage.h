// Package type 20: the voicemail of an iPhone.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult IOSVoiceMailDataPackage(const JobRecord& record, PackageResultCallback callback,
                                  const StopFlag& stop);

}  // namespace qx
