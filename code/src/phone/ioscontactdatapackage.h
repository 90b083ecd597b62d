// Package type 11: the iOS address book, with the contacts that can be rebuilt from what deleting left
// behind.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult IOSContactDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop);
SdkResult IOSContactDataPackage(const JobRecord& record, PackageResultCallback callback,
                                const StopFlag& stop);

}  // namespace qx
