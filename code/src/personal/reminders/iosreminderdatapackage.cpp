#include "personal/reminders/iosreminderdatapackage.h"

#include "common/sqlite/schema.h"
#include "job/filterrun.h"
#include "job/packagerun.h"
#include "personal/reminders/calendaritems.h"
#include "personal/reminders/objectstore.h"

namespace qx {
namespace {

constexpr std::string_view kRemindersKey = "reminder_file_path";

}  // namespace

SdkResult IOSReminderDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop) {
  return RunMergeFilter({.name = "IOSReminderDataFilter",
                         .primary_key = kRemindersKey,
                         .queue_key = "reminder_files_path",
                         .merge = MergeSecondaryDatabases,
                         .system = ConfigSystemType::Ios,
                         .data = ConfigDataType::Reminder},
                        record, config, stop);
}

SdkResult IOSReminderDataPackage(const JobRecord& record, PackageResultCallback callback,
                                 const StopFlag& stop) {
  PackageRun run(record, callback, stop, "IOSReminderDataPackage");
  if (!run.Require(record.primary_files.contains(kRemindersKey), "No primary file.") ||
      !run.Require(!record.additional_param.empty(), "No backup folder.")) {
    return run.result();
  }
  SqliteDatabase* database = run.OpenMainDatabase(kRemindersKey);
  if (database == nullptr) return run.result();
  EnsureIsDeletedColumn(*database, {"CalendarItem", reminders::kObjectTable, reminders::kReminderTable});

  Json::Value result = EmptyJsonValue();
  if (CheckIsTableExist(*database, "CalendarItem")) {
    reminders::ReadCalendarItemReminders(run, *database, result);
  }
  if (run.stopped()) return SdkResult::Ok;

  if (CheckIsTableExist(*database, reminders::kObjectTable)) {
    if (!run.Require(record.primary_files.contains(kManifestKey), "No primary file.")) {
      return SdkResult::ParamError;
    }
    SqliteDatabase& manifest = run.OpenLookup(record.PrimaryFile(kManifestKey));
    reminders::ReadObjectStoreReminders(run, *database, manifest, record.additional_param, result);
  }
  return run.Deliver(ResultKind::Reminders, result);
}

}  // namespace qx
