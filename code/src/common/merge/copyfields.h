// How the tables of a second copy fit those of the primary copy that the merge takes.
#pragma once

#include "common/merge/sqliteconfig.h"

namespace qx {

// What a second copy can give of each table, and whether that is all of it.
struct CopyFields {
  TableFieldMap fields;
  bool is_whole = true;
};

// The fields of each table that the copy can give. What it lacks is logged by the copy's path.
CopyFields MatchCopyFields(SqliteDatabase& second, const TableFieldMap& tables);

}  // namespace qx
