// Package type 19: one WeChat account of an iOS backup, with the chats and messages that were deleted from
// it.
#pragma once

#include "job/jobrecord.h"

namespace qx {

SdkResult IOSWechatDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop);

}  // namespace qx
