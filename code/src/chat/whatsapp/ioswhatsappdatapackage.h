// Package types 14 and 24: WhatsApp and WhatsApp Business on iOS.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult IOSWhatsAppDataPackage(const JobRecord& record, PackageResultCallback callback,
                                 const StopFlag& stop);
SdkResult IOSWhatsAppBusinessDataPackge(const JobRecord& record, PackageResultCallback callback,
                                        const StopFlag& stop);

}  // namespace qx
