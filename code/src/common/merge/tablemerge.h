// Folds one table of one second copy into the primary copy.
#pragma once

#include "common/sqlite/fieldrecord.h"
#include "common/sqlite/sqlite3wrapper.h"
#include "common/stopflag.h"

namespace qx {

// Each table is one transaction, committed also after a stop. A row that a constraint of the primary copy
// refuses is passed over, and the rows refused are logged once for the table; any other failed write leaves
// `primary` marked damaged. Both answer false when the table's rows could not be read or written at all.
struct TableMerge {
  SQLite3Wrapper& primary;
  SqliteDatabase& second;
  const std::string& table;
  const FieldList& fields;  // the last is `is_deleted`
  const StopFlag& stop;
};

// Offers every row, and leaves it to the primary copy's unique indexes to keep known ones out.
bool CopyRowsToTable(const TableMerge& merge);

// Takes the rows whose unique fields are new, and gives a row whose id is taken the next free one.
bool MergeRowsByKey(const TableMerge& merge);

}  // namespace qx
