// Folds one table of one second copy into the primary copy.
#pragma once

#include "common/sqlite/fieldrecord.h"
#include "common/sqlite/sqlite3wrapper.h"
#include "common/stopflag.h"

namespace qx {

// Each table is one transaction, committed also after a stop. A row that the primary copy refuses is passed
// over; any other failed write leaves `primary` marked damaged.
struct TableMerge {
  SQLite3Wrapper& primary;
  SqliteDatabase& second;
  const std::string& table;
  const FieldList& fields;  // the last is `is_deleted`
  const StopFlag& stop;
};

// Offers every row, and leaves it to the primary copy's unique indexes to keep known ones out.
void CopyRowsToTable(const TableMerge& merge);

// Takes the rows whose unique fields are new, and gives a row whose id is taken the next free one.
void MergeRowsByKey(const TableMerge& merge);

}  // namespace qx
