// Reads a column as RowColumnToJson does, for a loop that needs no JSON object: a blob counts as no value,
// unless the column is meant as text.
#pragma once

#include "common/sqlite/rowjson.h"
#include "common/sqlite/sqlitestatement.h"

namespace qx {

// Borrowed until the next step. A blob read as text keeps its stored type, so that binding the column
// afterwards binds the bytes.
inline std::string_view RowText(const SqliteStatement& row, int column, Blobs blobs = Blobs::Skipped) {
  if (row.ColumnType(column) != SQLITE_BLOB) return row.ColumnTextView(column);
  if (blobs == Blobs::Skipped) return {};
  const ByteView bytes = row.ColumnBlob(column);
  return bytes.substr(0, bytes.find('\0'));
}

inline int64_t RowInteger(const SqliteStatement& row, int column) {
  return row.ColumnType(column) == SQLITE_BLOB ? 0 : row.ColumnInt64(column);
}

}  // namespace qx
