// The frame of a filter handler, and the whole of one that merges a single queue.
#pragma once

#include "common/log.h"
#include "common/merge/merge.h"
#include "job/jobrecord.h"

namespace qx {

class FilterRun {
 public:
  // Logs the start line. `name` is the handler's, for the stop line.
  FilterRun(const JobRecord& record, const StopFlag& stop, std::string_view name);

  // Logs that an input is missing and answers ParamError.
  static SdkResult Refuse(LocatedFormat complaint);

  // Logs the stop line, if there was a stop, and the end line.
  SdkResult End(SdkResult result = SdkResult::Ok) const;

 private:
  int32_t package_type_;
  const StopFlag& stop_;
  std::string_view name_;
};

struct MergeFilter {
  std::string_view name;
  std::string_view primary_key;
  std::string_view queue_key;
  MergeRoutine merge;
  ConfigSystemType system;
  ConfigDataType data;
  const char* no_primary_file = "No primary file.";
  const char* no_second_files = "No second files.";
  bool logs_end_after_failure = false;
};

SdkResult RunMergeFilter(const MergeFilter& filter, JobRecord& record, SqliteConfig& config,
                         const StopFlag& stop, SourceLine where = {});

}  // namespace qx
