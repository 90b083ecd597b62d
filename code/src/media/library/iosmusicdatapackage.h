// Package type 26: the music that the host has exported from an iPhone.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult IOSMusicDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop);

}  // namespace qx
