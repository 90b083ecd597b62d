#include "personal/calendar/ioscalendarqxdatapackage.h"

#include "common/merge/merge.h"
#include "common/sqlite/schema.h"
#include "personal/calendar/attachments.h"
#include "personal/calendar/events.h"

namespace qx {

using namespace calendar;

SdkResult IosCalendarQxDataPackage::CheckParam() {
  return CheckPathsExist("IosCalendarQxDataPackage::CheckParam",
                         {calendar_path(), manifest_path(), request().temp_folder});
}

SdkResult IosCalendarQxDataPackage::Init() {
  constexpr std::string_view kStep = "IosCalendarQxDataPackage::Init";
  if (const SdkResult result = StageAndOpen(kStep, calendar_path(), calendar_); result != SdkResult::Ok) {
    return result;
  }
  // The manifest only locates attachments, so one that is no database does not cost the events.
  manifest_ = &run().OpenLookup(Stage(manifest_path()));
  const bool is_no_database = manifest_->path().empty() || manifest_->ErrorCode() == SQLITE_NOTADB;
  if (manifest_->handle() != nullptr || is_no_database) return SdkResult::Ok;
  LogIn(LogLevel::Error, kStep, "Database open failed, error code:{%d}, error message:{%s}",
        manifest_->ErrorCode(), GetLastErrorMessage(*manifest_));
  return SdkResult::OpenDbError;
}

SdkResult IosCalendarQxDataPackage::MergeDel() {
  FileQueueMap second_files;
  for (const auto& [queue, sources] : request().second_files) {
    for (const std::string& source : sources) second_files[queue].PushCopy(Stage(source), source);
  }
  // Without second copies there is nothing to merge, and no need of the configuration.
  FileQueue& copies = second_files["calendar_files_path"];
  if (copies.Empty()) return SdkResult::Ok;
  const std::unique_ptr<SqliteConfig> config = CreateSqliteConfig(GetConfigDbPath(request().config_folder));
  if (!config) return SdkResult::FilterError;

  const StopFlag never_raised;
  const SdkResult result = MergeSecondaryDatabasesByKey(
      *config, calendar_->path(), copies, ConfigSystemType::Ios, ConfigDataType::Calendar, never_raised);
  if (copies.HasUnmerged()) run().NoteUnmergedCopies();
  if (result != SdkResult::SqlStepError) return result;
  // A damaged calendar takes no further rows, but those that it still has are worth delivering.
  run().Fail(result);
  return SdkResult::Ok;
}

SdkResult IosCalendarQxDataPackage::AnalyseDatabase() {
  constexpr std::string_view kStep = "IosCalendarQxDataPackage::AnalyseDatabase";
  EnsureIsDeletedColumn(*calendar_, {kItemTable});
  const Lookups lookups(*calendar_, _GetAttachments());
  SqliteStatement rows = Query(*calendar_, EventsQuery(), {QueryLog::PrepareFailed, kStep});
  if (!rows) return SdkResult::SqlPrepareError;

  ReadEvents(run(), rows, lookups, EarlyYears::Dropped, [this](int64_t row_id, Json::Value event) {
    storage_.AddCalendarInfo({row_id, std::move(event)});
  });
  return EndOfRows(kStep);
}

SdkResult IosCalendarQxDataPackage::OutPut() {
  return run().Send(ResultKind::Calendar, storage_.GetResultJson());
}

ById<Json::Value> IosCalendarQxDataPackage::_GetAttachments() {
  const BackupFiles files{*manifest_, Backup(backup_folder())};
  return GetCalendarAttachments(run(), *calendar_, AttachmentNames::InOwnRow,
                                backup_folder().empty() ? nullptr : &files);
}

}  // namespace qx
