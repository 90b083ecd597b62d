// Package type 7 as a class-based job: merges the calendar's second copies itself, and writes chunk files.
#pragma once

#include "common/sqlite/sidetable.h"
#include "job/packagejob.h"
#include "personal/calendar/storage.h"

namespace qx {

class IosCalendarQxDataPackage final : public PackageJob {
 public:
  using PackageJob::PackageJob;

  SdkResult CheckParam() override;
  SdkResult Init() override;
  SdkResult MergeDel() override;
  SdkResult AnalyseDatabase() override;
  SdkResult OutPut() override;

 private:
  const std::string& calendar_path() const { return request().path1; }
  const std::string& manifest_path() const { return request().path2; }
  const std::string& backup_folder() const { return request().path3; }

  ById<Json::Value> _GetAttachments();

  SqliteDatabase* calendar_ = nullptr;
  SqliteDatabase* manifest_ = nullptr;
  calendar::IosCalendarQxDataPackageStorage storage_{run().output()};
};

}  // namespace qx
