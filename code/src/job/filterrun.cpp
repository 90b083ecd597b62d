#include "job/filterrun.h"

namespace qx {

FilterRun::FilterRun(const JobRecord& record, const StopFlag& stop, std::string_view name)
    : package_type_(record.package_type), stop_(stop), name_(name) {
  Log(LogLevel::Info, "type %d QXDataFilter start", package_type_);
}

SdkResult FilterRun::Refuse(LocatedFormat complaint) {
  LogAt(LogLevel::Error, complaint);
  return SdkResult::ParamError;
}

SdkResult FilterRun::End(SdkResult result) const {
  if (stop_.IsRaised()) LogStop(name_);
  Log(LogLevel::Info, "type %d QXDataFilter end", package_type_);
  return result;
}

SdkResult RunMergeFilter(const MergeFilter& filter, JobRecord& record, SqliteConfig& config,
                         const StopFlag& stop, SourceLine where) {
  const FilterRun run(record, stop, filter.name);
  const std::string primary = record.PrimaryFile(filter.primary_key);
  if (primary.empty()) return FilterRun::Refuse({filter.no_primary_file, where});
  FileQueue& queue = record.second_files[filter.queue_key];
  if (queue.Empty()) return FilterRun::Refuse({filter.no_second_files, where});

  const SdkResult result = filter.merge(config, primary, queue, filter.system, filter.data, stop);
  return result == SdkResult::Ok || filter.logs_end_after_failure ? run.End(result) : result;
}

}  // namespace qx
