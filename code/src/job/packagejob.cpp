#include "job/packagejob.h"

#include "common/filequeue.h"
#include "common/files.h"

namespace qx {

PackageJob::PackageJob(PackageRequest request)
    : request_(std::move(request)),
      run_(request_.temp_folder, request_.callback, ClassJobStopFlag, StopAnswer::Stopped) {
  staging_.HoldSources({request_.path1, request_.path2, request_.path3});
  for (const auto& [queue, sources] : request_.second_files) staging_.HoldSources(sources);
  for (const auto& [queue, sources] : request_.untaken_files) {
    staging_.HoldSources(sources);
    for (const std::string& source : sources) LogNotTaken(source, request_.package_type, queue);
    if (!sources.empty()) run_.NoteUnmergedCopies();
  }
}

SdkResult PackageJob::CheckPathsExist(std::string_view step, std::initializer_list<std::string_view> paths,
                                      SourceLine where) {
  for (const std::string_view path : paths) {
    if (!PathExists(std::string(path))) {
      LogIn(LogLevel::Error, step, {"File {%s} not exists", where}, path);
      return SdkResult::ParamError;
    }
  }
  return SdkResult::Ok;
}

SdkResult PackageJob::EndOfRows(std::string_view step) const {
  if (!run_.stopped()) return SdkResult::Ok;
  LogStop(step);
  return SdkResult::Stopped;
}

std::string PackageJob::Stage(const std::string& source) {
  return staging_.CopyDatabaseToFolder(request_.temp_folder, source);
}

SdkResult PackageJob::StageAndOpen(std::string_view step, const std::string& source,
                                   SqliteDatabase*& database, SourceLine where) {
  const std::string copy = Stage(source);
  if (copy.empty()) {
    LogIn(LogLevel::Error, step, {"File {%s} could not be staged", where}, source);
    return SdkResult::ParamError;
  }
  database = &run_.OpenMainRecords(copy);
  if (database->handle() != nullptr) return SdkResult::Ok;
  LogIn(LogLevel::Error, step, {"Database open failed, error code:{%d}, error message:{%s}", where},
        database->ErrorCode(), GetLastErrorMessage(*database));
  return SdkResult::OpenDbError;
}

}  // namespace qx
