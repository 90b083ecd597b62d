// Reads a column as RowColumnToJson does, for a loop that needs no JSON object: a blob counts as no value,
// unless the column is meant as text.
#pragma once

#include "common/sqlite/rowjson.h"
#include "common/sqlite/sqlitestatement.h"

namespace qx {

// Borrowed until the next step.
inline std::string_view RowText(const SqliteStatement& row, int column, Blobs blobs = Blobs::Skipped) {
  return blobs == Blobs::Skipped && row.ColumnType(column) == SQLITE_BLOB ? std::string_view()
                                                                          : row.ColumnTextView(column);
}

inline int64_t RowInteger(const SqliteStatement& row, int column) {
  return row.ColumnType(column) == SQLITE_BLOB ? 0 : row.ColumnInt64(column);
}

}  // namespace qx
