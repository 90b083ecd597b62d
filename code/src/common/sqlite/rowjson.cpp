#include "common/sqlite/rowjson.h"

#include "common/json.h"

namespace qx {

void RowColumnToJson(const SqliteStatement& row, int column, Json::Value& object) {
  const auto member = [&]() -> Json::Value& { return object[Json::StaticString(row.ColumnName(column))]; };
  switch (row.ColumnType(column)) {
    case SQLITE_INTEGER:
      member() = row.ColumnInt64(column);
      break;
    case SQLITE_FLOAT:
      member() = row.ColumnDouble(column);
      break;
    case SQLITE_TEXT:
      if (const std::string_view text = row.ColumnTextView(column); !text.empty())
        member() = JsonString(text);
      break;
    default:
      break;
  }
}

Json::Value RowToJson(const SqliteStatement& row, int first, int end) {
  Json::Value object;
  for (int column = first; column < end; ++column) RowColumnToJson(row, column, object);
  return object;
}

}  // namespace qx
