// Package type 27: the videos that the host has exported from an iPhone.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult IOSVideoDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop);

}  // namespace qx
