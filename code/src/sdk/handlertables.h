// Which handlers serve each package type of QXDataFilter.
#pragma once

#include "job/jobrecord.h"

namespace qx {

constexpr int32_t kHandlerSlots = 30;

// Null for an empty slot, and for a type outside the tables.
FilterHandler FindFilterHandler(int32_t package_type);
PackageHandler FindPackageHandler(int32_t package_type);

// Whether the queues that the type's filter handler drains are all empty.
bool IsSecondFileQueueEmpty(JobRecord& record);

// Whether the type takes the second copies of `queue`: its filter handler merges them, or its package
// handler reads them.
bool TakesSecondFiles(int32_t package_type, std::string_view queue);

}  // namespace qx
