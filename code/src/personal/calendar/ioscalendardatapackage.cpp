#include "personal/calendar/ioscalendardatapackage.h"

#include "common/files.h"
#include "common/sqlite/schema.h"
#include "job/filterrun.h"
#include "job/packagerun.h"
#include "personal/calendar/attachments.h"
#include "personal/calendar/events.h"

namespace qx {
namespace {

using namespace calendar;

constexpr std::string_view kCalendarKey = "calendar_file_path";

ById<Json::Value> ReadAttachments(const JobRecord& record, JobRun& run, SqliteDatabase& database) {
  const AttachmentNames names = CheckIsTableExist(database, "AttachmentFile") ? AttachmentNames::InFileTable
                                                                              : AttachmentNames::InOwnRow;
  const std::string manifest = record.PrimaryFile(kManifestKey);
  if (record.additional_param.empty() || !PathExists(manifest)) {
    return GetCalendarAttachments(run, database, names, nullptr);
  }
  const BackupFiles files{run.OpenLookup(manifest), Backup(record.additional_param)};
  return GetCalendarAttachments(run, database, names, &files);
}

}  // namespace

SdkResult IOSCalendarDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop) {
  return RunMergeFilter({.name = "IOSCalendarDataFilter",
                         .primary_key = kCalendarKey,
                         .queue_key = "calendar_files_path",
                         .merge = MergeSecondaryDatabasesByKey,
                         .system = ConfigSystemType::Ios,
                         .data = ConfigDataType::Calendar},
                        record, config, stop);
}

SdkResult IOSCalendarDataPackage(const JobRecord& record, PackageResultCallback callback,
                                 const StopFlag& stop) {
  PackageRun run(record, callback, stop, "IOSCalendarDataPackage");
  if (!run.Require(record.primary_files.contains(kManifestKey), "No primary file.")) return run.result();
  SqliteDatabase* database = run.OpenMainDatabase(kCalendarKey);
  if (database == nullptr) return run.result();
  EnsureIsDeletedColumn(*database, {kItemTable});

  const Lookups lookups(*database, ReadAttachments(record, run, *database));
  Json::Value events = EmptyJsonValue();
  SqliteStatement rows = run.QueryRecords(*database, kItemTable, {EventsQuery()}, {QueryLog::Silent});
  ReadEvents(run, rows, lookups, EarlyYears::Kept,
             [&](int64_t /*row_id*/, Json::Value event) { events.append(std::move(event)); });
  return run.Deliver(ResultKind::Calendar, events);
}

}  // namespace qx
