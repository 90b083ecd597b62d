// What the two class-based media jobs share: a request of one database and the folder of its files.
#pragma once

#include <string>
#include <string_view>

#include "job/packagejob.h"

namespace qx::media {

class MediaJob : public PackageJob {
 public:
  SdkResult CheckParam() final {
    return CheckPathsExist(StepName("CheckParam"), {request().path1, media_folder(), request().temp_folder});
  }

  SdkResult Init() final { return StageAndOpen(StepName("Init"), request().path1, database_); }

 protected:
  MediaJob(PackageRequest request, std::string class_name)
      : PackageJob(std::move(request)), class_name_(std::move(class_name)) {}

  const std::string& media_folder() const { return request().path2; }
  SqliteDatabase& database() const { return *database_; }

  // How the log names a method of the job.
  std::string StepName(const char* method) const { return class_name_ + "::" + method; }

  SqliteStatement Prepare(const char* method, std::string_view sql, SourceLine where = {}) const {
    return Query(database(), sql, {QueryLog::PrepareFailed, StepName(method)}, where);
  }

  // The answer of a method that has walked rows: Ok, or Stopped with a line in the log.
  SdkResult EndScan(const char* method, SourceLine where = {}) {
    if (!run().stopped()) return SdkResult::Ok;
    LogIn(LogLevel::Info, StepName(method), {"%s stopped!", where}, StepName(method));
    return SdkResult::Stopped;
  }

 private:
  std::string class_name_;
  SqliteDatabase* database_ = nullptr;  // owned by the run
};

}  // namespace qx::media
