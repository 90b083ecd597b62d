// Package type 9: the notes of the legacy store and of the iCloud-era store.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult IOSNoteDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop);
SdkResult IOSNoteDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop);

}  // namespace qx
