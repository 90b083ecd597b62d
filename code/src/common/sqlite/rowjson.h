// Turns the current row of a query into JSON members, named by the query's column aliases.
#pragma once

#include <json/value.h>

#include "common/sqlite/sqlitestatement.h"

namespace qx {

// What a blob in a column means. SQLite keeps whatever type an app wrote, and apps sometimes write a text as
// bytes: where the columns read are all meant as texts or numbers, `Blobs::AreText` reads a blob as the text
// of its bytes, exactly as a text holding them. A query that also selects binary data leaves its blobs out.
enum class Blobs { Skipped, AreText };

// Integers and reals become numbers, texts strings. NULL, a skipped blob and an empty text add no member.
void RowColumnToJson(const SqliteStatement& row, int column, Json::Value& object,
                     Blobs blobs = Blobs::Skipped);

// The same for the columns from `first` up to, but not including, `end`. Null when none adds a member.
Json::Value RowToJson(const SqliteStatement& row, int first, int end, Blobs blobs = Blobs::Skipped);

inline Json::Value RowToJson(const SqliteStatement& row, Blobs blobs = Blobs::Skipped) {
  return RowToJson(row, 0, row.ColumnCount(), blobs);
}

// The same for all columns, into an object that has members already.
void AddRowToJson(const SqliteStatement& row, Json::Value& object, Blobs blobs = Blobs::Skipped);

// What FieldRecordToJson would make of the row, without the record in between: only NULL adds no member,
// and a blob becomes Base64.
Json::Value WholeRowToJson(const SqliteStatement& row);

}  // namespace qx
