// What the iOS packagers of this folder have in common when they turn rows into records.
#pragma once

#include <json/value.h>

#include <string_view>

#include "common/sqlite/sqlitestatement.h"

namespace qx::ios {

constexpr const char* kNoFilesToMerge = "No primary file or second files.";

// What FieldRecordToJson would make of the row, without the record in between: only NULL adds no member,
// and a blob becomes Base64.
Json::Value WholeRowToJson(const SqliteStatement& row);

// Whether the record's "is_deleted" says that it came from a second copy.
bool IsFromSecondCopy(const Json::Value& record);

// Sets "size", and lists the records under `key` unless there are none.
Json::Value CountedList(const char* key, Json::Value records);

std::string_view TrimLeadingSpace(std::string_view text);

}  // namespace qx::ios
