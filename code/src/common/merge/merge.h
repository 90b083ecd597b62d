// Folds older or rebuilt copies of a database into its primary copy, table by table, as the configuration
// prescribes. Rows that arrive this way carry `is_deleted` = 1. Only staged copies are ever passed here.
#pragma once

#include "common/codes.h"
#include "common/filequeue.h"
#include "common/merge/sqliteconfig.h"
#include "common/stopflag.h"

namespace qx {

// Both routines drain the queue, or as much of it as they reach before a stop, which is no failure. A copy
// that cannot be merged whole is logged by its path and noted in the queue as not merged, for the packager to
// report: one that could not be staged, is no database or is damaged (it gives what it can), or holds none of
// the tables or a table without its key fields; and every copy when the configuration holds no table for the
// type, when a table of the primary copy lacks a key field (that table is not merged), or when the primary
// copy is found damaged. Of the copies taken together, those that hold all the configured columns of a table
// are merged into it first, so that a row that several hold comes with the most that any of them knows. They
// fail with
//   LoadConfigError  when the configuration cannot be read,
//   OpenDbError      when the primary copy is no database or a second copy does not open,
//   SqlStepError     when a write to the primary copy fails for another reason, as on a full disk.
// The copy at which they fail goes back into the queue.

// Copies each table whole; a unique index over the configured unique fields keeps known rows out.
SdkResult MergeSecondaryDatabases(SqliteConfig& config, const std::string& primary_path,
                                  FileQueue& second_paths, ConfigSystemType system, ConfigDataType data,
                                  const StopFlag& stop);

// Merges the tables that have unique fields row by row, renumbering clashing row ids.
SdkResult MergeSecondaryDatabasesByKey(SqliteConfig& config, const std::string& primary_path,
                                       FileQueue& second_paths, ConfigSystemType system, ConfigDataType data,
                                       const StopFlag& stop);

using MergeRoutine = decltype(&MergeSecondaryDatabases);

// Whether `primary`, a database that a phone may lack, can take the copies in `queue`. When it names no file,
// or none that is a database, the copies are logged with the request's `key` and noted as not merged: the
// packager then delivers what it has without them, and fails.
bool CanTakeCopies(const std::string& primary, std::string_view key, FileQueue& queue);

// Creates the further indexes that the configuration lists for contacts, up to the first that fails. Damage
// that they meet is noted in the queue, as the merge notes it, and answers SqlStepError.
SdkResult CreateConfiguredIndexes(SqliteConfig& config, const std::string& path, FileQueue& second_paths);

}  // namespace qx
