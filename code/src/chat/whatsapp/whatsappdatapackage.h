// Package types 0 and 25: WhatsApp and WhatsApp Business on Android.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult WhatsAppDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop);
SdkResult WhatsAppDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop);
SdkResult WhatsAppBusinessDataPackage(const JobRecord& record, PackageResultCallback callback,
                                      const StopFlag& stop);

}  // namespace qx
