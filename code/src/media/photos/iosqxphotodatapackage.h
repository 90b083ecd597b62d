// Package type 28 through QXDataFilter: the photos that the host has exported, row by row.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult IOSQxPhotoDataPackage(const JobRecord& record, PackageResultCallback callback,
                                const StopFlag& stop);

}  // namespace qx
