// Package type 16: the photo library of an iPhone.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult IOSPhotoDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop);

}  // namespace qx
