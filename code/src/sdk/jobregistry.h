// The function-table jobs of the process, at most one for each package type, and their way from request to
// result: Created, Filtering, then Ready or Failed, and from Ready to Packaged.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "job/jobrecord.h"
#include "sdk/requests.h"

namespace qx {

// Raised by QXDataPackageStop, and cleared only by InitQXDataPackage.
inline constinit StopFlag TableJobStopFlag;

// Logs the line with which a QXDataFilter call ends when it has run no filter handler, and answers `result`.
SdkResult EndFilter(SdkResult result);

class JobRegistry {
 public:
  // Forgets every job.
  void Reset(std::string config_directory);

  // Creates or updates the job, and merges its second copies unless another call is already doing so.
  SdkResult Filter(const FilterRequest& request);

  SdkResult PackageAll(PackageResultCallback callback);
  // Forgets the job once it is packaged.
  SdkResult PackageOne(int32_t package_type, PackageResultCallback callback);

 private:
  // Shared, so that a job which is forgotten while a handler works on it lives until the handler returns.
  using RecordPointer = std::shared_ptr<JobRecord>;
  using Lock = std::unique_lock<std::mutex>;

  RecordPointer FindOrCreate(const FilterRequest& request);
  SdkResult RunFilterLoop(JobRecord& record, FilterHandler filter, Lock& lock);
  RecordPointer Find(int32_t package_type);
  SdkResult Package(JobRecord& record, PackageResultCallback callback);

  // Guards the members below and the state of every record. Never held while a handler runs.
  std::mutex mutex_;
  std::map<int32_t, RecordPointer> records_;
  std::string config_directory_;
};

}  // namespace qx
