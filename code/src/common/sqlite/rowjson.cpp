#include "common/sqlite/rowjson.h"

#include "common/json.h"
#include "common/sqlite/rowvalue.h"
#include "platform/base64.h"

namespace qx {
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

void RowColumnToJson(const SqliteStatement& row, int column, Json::Value& object, Blobs blobs) {
  const auto member = [&]() -> Json::Value& { return object[Json::StaticString(row.ColumnName(column))]; };
  switch (row.ColumnType(column)) {
    case SQLITE_INTEGER:
      member() = row.ColumnInt64(column);
      break;
    case SQLITE_FLOAT:
      member() = row.ColumnDouble(column);
      break;
    case SQLITE_BLOB:
    case SQLITE_TEXT:
      if (const std::string_view text = RowText(row, column, blobs); !text.empty()) {
        member() = JsonString(text);
      }
      break;
    default:
      break;
  }
}

Json::Value RowToJson(const SqliteStatement& row, int first, int end, Blobs blobs) {
  Json::Value object;
  for (int column = first; column < end; ++column) RowColumnToJson(row, column, object, blobs);
  return object;
}

void AddRowToJson(const SqliteStatement& row, Json::Value& object, Blobs blobs) {
  for (int column = 0; column < row.ColumnCount(); ++column) RowColumnToJson(row, column, object, blobs);
}

Json::Value WholeRowToJson(const SqliteStatement& row) {
  Json::Value object(Json::objectValue);
  for (int column = 0, count = row.ColumnCount(); column < count; ++column) {
    Json::Value value = ColumnToJson(row, column);
    if (!value.isNull()) object[Json::StaticString(row.ColumnName(column))] = std::move(value);
  }
  return object;
}

}  // namespace qx
