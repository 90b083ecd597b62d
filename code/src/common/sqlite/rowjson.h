// Turns the current row of a query into JSON members, named by the query's column aliases.
#pragma once

#include <json/value.h>

#include "common/sqlite/sqlitestatement.h"

namespace qx {

// Integers and reals become numbers, texts strings. NULL, a blob and an empty text add no member.
void RowColumnToJson(const SqliteStatement& row, int column, Json::Value& object);

// The same for the columns from `first` up to, but not including, `end`. Null when none adds a member.
Json::Value RowToJson(const SqliteStatement& row, int first, int end);

inline Json::Value RowToJson(const SqliteStatement& row) {
  return RowToJson(row, 0, row.ColumnCount());
}

// The same for all columns, into an object that has members already.
void AddRowToJson(const SqliteStatement& row, Json::Value& object);

// What FieldRecordToJson would make of the row, without the record in between: only NULL adds no member,
// and a blob becomes Base64.
Json::Value WholeRowToJson(const SqliteStatement& row);

}  // namespace qx
