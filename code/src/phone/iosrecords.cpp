#include "phone/iosrecords.h"

#include <algorithm>

#include "common/json.h"
#include "platform/base64.h"

namespace qx::ios {
namespace {

Json::Value ColumnToJson(const SqliteStatement& row, int column) {
  switch (row.ColumnType(column)) {
    case SQLITE_INTEGER:
      return row.ColumnInt64(column);
    case SQLITE_FLOAT:
      return row.ColumnDouble(column);
    case SQLITE_TEXT:
      return JsonString(row.ColumnTextView(column));
    case SQLITE_BLOB:
      return Base64Encode(row.ColumnBlob(column));
    default:
      return {};
  }
}

}  // namespace

Json::Value WholeRowToJson(const SqliteStatement& row) {
  Json::Value object(Json::objectValue);
  for (int column = 0, count = row.ColumnCount(); column < count; ++column) {
    Json::Value value = ColumnToJson(row, column);
    if (!value.isNull()) object[Json::StaticString(row.ColumnName(column))] = std::move(value);
  }
  return object;
}

bool IsFromSecondCopy(const Json::Value& record) {
  return MemberInt64(record, "is_deleted") != 0;
}

Json::Value CountedList(const char* key, Json::Value records) {
  Json::Value list;
  list["size"] = records.size();
  if (!records.empty()) list[key] = std::move(records);
  return list;
}

std::string_view TrimLeadingSpace(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(" \t\n\r\f\v"), text.size()));
}

}  // namespace qx::ios
