#include "job/packagerun.h"

#include <exception>

#include "common/json.h"

namespace qx {

PackageRun::PackageRun(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop,
                       std::string_view name)
    : JobRun(record.temp_folder, callback, stop), record_(record), name_(name) {
  Log(LogLevel::Info, "type %d QXDataPackage start", record_.package_type);
  if (record.second_files.HasUnmerged()) NoteUnmergedCopies();
}

bool PackageRun::Require(bool is_present, LocatedFormat complaint) {
  if (!is_present) {
    LogAt(LogLevel::Error, complaint);
    Fail(SdkResult::ParamError);
  }
  return is_present;
}

bool PackageRun::RequireFolders(LocatedFormat no_backup_folder) {
  return Require(!record_.additional_param.empty(), no_backup_folder) &&
         Require(!record_.temp_folder.empty(), {"No temp folder.", no_backup_folder.where});
}

SqliteDatabase* PackageRun::OpenMainDatabase(std::string_view key, const char* complaint, SourceLine where) {
  const std::string path = record_.PrimaryFile(key);
  if (!Require(!path.empty(), {complaint, where})) return nullptr;
  SqliteDatabase& database = OpenMainRecords(path);
  if (database.handle() != nullptr) return &database;
  LogAt(LogLevel::Error, {"Fail to open db. %s : %s.", where}, path, GetLastErrorMessage(database));
  Fail(SdkResult::OpenDbError);
  return nullptr;
}

SdkResult PackageRun::Deliver(ResultKind kind, const Json::Value& value) {
  return stopped() ? Stop() : DeliverText(kind, JsonToString(value));
}

SdkResult PackageRun::DeliverText(ResultKind kind, const std::string& text) {
  if (stopped()) return Stop();
  SendText(kind, text);
  return End();
}

SdkResult PackageRun::DeliverOrEmpty(ResultKind kind, const Json::Value& value, SourceLine where) {
  try {
    return Deliver(kind, value);
  } catch (const std::exception& error) {
    LogAt(LogLevel::Error, {"%s", where}, error.what());
  }
  Fail(SdkResult::AnalyseError);
  SendText(kind, "");
  return End();
}

SdkResult PackageRun::Stop() const {
  LogStop(name_);
  return SdkResult::Ok;
}

SdkResult PackageRun::End() const {
  Log(LogLevel::Info, "type %d QXDataPackage end", record_.package_type);
  return result();
}

}  // namespace qx
