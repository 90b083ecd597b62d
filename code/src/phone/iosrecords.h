// What the iOS packagers of this folder have in common in merging and reporting second copies.
#pragma once

#include "common/json.h"

namespace qx::ios {

constexpr const char* kNoFilesToMerge = "No primary file or second files.";

// Whether the record's "is_deleted" says that it came from a second copy.
inline bool IsFromSecondCopy(const Json::Value& record) {
  return MemberInt64(record, "is_deleted") != 0;
}

}  // namespace qx::ios
