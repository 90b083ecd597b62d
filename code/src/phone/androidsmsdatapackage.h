// Package type 4: the text and multimedia messages of an Android phone, by conversation.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult AndroidSmsDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop);
SdkResult AndroidSmsDataPackage(const JobRecord& record, PackageResultCallback callback,
                                const StopFlag& stop);

}  // namespace qx
