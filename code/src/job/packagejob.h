// The class-based jobs: one object that is built from a request and run through five steps in one call.
#pragma once

#include <json/value.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "job/jobrun.h"
#include "job/staging.h"

namespace qx {

// One flag for all class-based jobs. It is cleared when a job reaches its Init, so a stop counts only for
// the jobs that have come that far.
inline constinit StopFlag ClassJobStopFlag;

// What the three paths hold depends on the type; see the job factory.
struct PackageRequest {
  int32_t package_type = 0;
  std::string temp_folder;
  PackageResultCallback callback = nullptr;
  std::string path1;
  std::string path2;
  std::string path3;
  std::string config_folder;                                      // the calendar only
  std::map<std::string, std::vector<std::string>> second_files;   // likewise: queue name to sources
  std::map<std::string, std::vector<std::string>> untaken_files;  // of queues that the type never merges
};

// The steps run in this order, up to the first that fails. Only OutPut calls the callback.
class AbstractQXDataPackage {
 public:
  virtual ~AbstractQXDataPackage() = default;

  virtual SdkResult CheckParam() = 0;
  virtual SdkResult Init() = 0;
  virtual SdkResult MergeDel() { return SdkResult::Ok; }
  virtual SdkResult AnalyseDatabase() = 0;
  virtual SdkResult OutPut() = 0;
};

// What all seven jobs share. `step` names the caller in the log, as in "AndroidLineDataPackage::Init".
class PackageJob : public AbstractQXDataPackage {
 public:
  explicit PackageJob(PackageRequest request);

 protected:
  const PackageRequest& request() const { return request_; }
  JobRun& run() { return run_; }

  // ParamError, and a log line, for the first path that names nothing.
  static SdkResult CheckPathsExist(std::string_view step, std::initializer_list<std::string_view> paths,
                                   SourceLine where = {});

  // The answer of a step that has walked rows: Ok, or Stopped with the step's stop line. Damage is no reason
  // to withhold what was read; OutPut reports it.
  SdkResult EndOfRows(std::string_view step) const;

  // Answers the path of the copy in the temporary folder, or an empty one.
  std::string Stage(const std::string& source);

  // Stages a database of records and opens the copy. ParamError when it cannot be staged, OpenDbError when
  // it is no database.
  SdkResult StageAndOpen(std::string_view step, const std::string& source, SqliteDatabase*& database,
                         SourceLine where = {});

 private:
  PackageRequest request_;
  StagingArea staging_;
  JobRun run_;
};

}  // namespace qx
