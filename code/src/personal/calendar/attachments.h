// The files that are attached to events, and their places in the backup.
#pragma once

#include <json/value.h>

#include "common/backup.h"
#include "common/sqlite/sidetable.h"
#include "job/jobrun.h"

namespace qx::calendar {

// Newer calendars keep the name of an attachment in the table AttachmentFile, older ones in its own row.
enum class AttachmentNames { InOwnRow, InFileTable };

struct BackupFiles {
  SqliteDatabase& manifest;
  Backup backup;
};

// An array of attachments for each event that has any. Without `files` an attachment has only its name.
// After a stop some attachments may lack their place.
ById<Json::Value> GetCalendarAttachments(JobRun& run, SqliteDatabase& calendar, AttachmentNames names,
                                         const BackupFiles* files);

}  // namespace qx::calendar
