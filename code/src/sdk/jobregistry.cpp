#include "sdk/jobregistry.h"

#include "common/log.h"
#include "common/merge/sqliteconfig.h"
#include "sdk/guarded.h"
#include "sdk/handlertables.h"

namespace qx {
namespace {

void ApplyRequest(const FilterRequest& request, JobRecord& record) {
  record.temp_folder = request.temp_folder;
  if (request.additional_param) record.additional_param = *request.additional_param;
  for (const auto& [queue, sources] : request.second_files) {
    for (const std::string& source : sources) {
      record.second_files[queue].PushCopy(record.staging.CopyDatabaseToFolder(record.temp_folder, source),
                                          source);
    }
  }
  record.other_info.insert(request.other_info.begin(), request.other_info.end());
}

}  // namespace

SdkResult EndFilter(SdkResult result) {
  Log(LogLevel::Info, "QXDataFilter end");
  return result;
}

void JobRegistry::Reset(std::string config_directory) {
  const Lock lock(mutex_);
  config_directory_ = std::move(config_directory);
  records_.clear();
}

SdkResult JobRegistry::Filter(const FilterRequest& request) {
  Lock lock(mutex_);
  const RecordPointer record = FindOrCreate(request);
  if (record->state == JobState::Packaged) return EndFilter(SdkResult::JobDoneOrHandleError);
  ApplyRequest(request, *record);
  if (record->state == JobState::Filtering) return SdkResult::Ok;  // The running loop takes the new files.

  const FilterHandler filter = FindFilterHandler(record->package_type);
  if (filter == nullptr) Log(LogLevel::Info, "filter_handle is null");
  if (filter == nullptr || IsSecondFileQueueEmpty(*record)) {
    record->state = JobState::Ready;
    return EndFilter(SdkResult::Ok);
  }

  record->state = JobState::Filtering;
  const SdkResult result =
      Guarded(SdkResult::FilterError, [&] { return RunFilterLoop(*record, filter, lock); });
  if (!lock) lock.lock();
  record->state = result == SdkResult::FilterError ? JobState::Failed : JobState::Ready;
  return result;
}

JobRegistry::RecordPointer JobRegistry::FindOrCreate(const FilterRequest& request) {
  if (const auto known = records_.find(request.package_type); known != records_.end()) {
    if (known->second->state != JobState::Packaged) known->second->staging.HoldSources(request.Sources());
    return known->second;
  }
  const auto primary_sources = ReadTextMembers(request.primary_file_object);
  const auto record = std::make_shared<JobRecord>();
  record->package_type = request.package_type;
  record->staging.HoldSources(request.Sources());
  for (const auto& [key, source] : primary_sources) {
    record->primary_files.emplace(key, record->staging.CopyDatabaseToFolder(request.temp_folder, source));
  }
  return records_[request.package_type] = record;
}

// Files are queued only under the lock, and success returns with it held from the last test of the queues.
// So a concurrent call either adds its files before that test, or finds the job ready and runs its own loop.
SdkResult JobRegistry::RunFilterLoop(JobRecord& record, FilterHandler filter, Lock& lock) {
  const std::string config_path = GetConfigDbPath(config_directory_);
  lock.unlock();
  const std::unique_ptr<SqliteConfig> config = CreateSqliteConfig(config_path);
  if (!config) {
    Log(LogLevel::Error, "Fail to create sqlite config object, config file %s", config_path);
    return EndFilter(SdkResult::FilterError);
  }
  while (filter(record, *config, TableJobStopFlag) == SdkResult::Ok) {
    if (TableJobStopFlag.IsRaised()) return SdkResult::Stopped;
    lock.lock();
    if (IsSecondFileQueueEmpty(record)) return SdkResult::Ok;
    lock.unlock();
  }
  return SdkResult::FilterError;
}

SdkResult JobRegistry::PackageAll(PackageResultCallback callback) {
  SdkResult overall = SdkResult::Ok;
  for (int32_t type = 0; type < kHandlerSlots; ++type) {
    const RecordPointer record = Find(type);
    const SdkResult result = record ? Package(*record, callback) : SdkResult::Ok;
    if (result == SdkResult::Stopped) return result;
    if (result != SdkResult::Ok) overall = result;
  }
  return overall;
}

SdkResult JobRegistry::PackageOne(int32_t package_type, PackageResultCallback callback) {
  const RecordPointer record = Find(package_type);
  if (!record) return SdkResult::PackageError;
  Lock lock(mutex_);
  if (record->state != JobState::Ready) return SdkResult::Ok;
  lock.unlock();

  const SdkResult result = Package(*record, callback);
  lock.lock();
  if (result == SdkResult::Ok) {
    std::erase_if(records_, [&](const auto& entry) { return entry.second == record; });
  }
  return result;
}

JobRegistry::RecordPointer JobRegistry::Find(int32_t package_type) {
  const Lock lock(mutex_);
  const auto entry = records_.find(package_type);
  return entry != records_.end() ? entry->second : nullptr;
}

SdkResult JobRegistry::Package(JobRecord& record, PackageResultCallback callback) {
  Lock lock(mutex_);
  if (record.state != JobState::Ready) return SdkResult::Ok;
  lock.unlock();

  if (TableJobStopFlag.IsRaised()) return SdkResult::Stopped;
  const PackageHandler handler = FindPackageHandler(record.package_type);
  if (handler == nullptr) {
    // The filter takes every type, but some are packaged only by QXDataPackageNew, or not at all.
    Log(LogLevel::Error, "type %d has nothing to package on this road, and stays ready", record.package_type);
    return SdkResult::PackageError;
  }
  const auto run = [&] { return handler(record, callback, TableJobStopFlag); };
  if (Guarded(SdkResult::PackageError, run) != SdkResult::Ok) return SdkResult::PackageError;
  if (TableJobStopFlag.IsRaised()) return SdkResult::Stopped;

  lock.lock();
  record.state = JobState::Packaged;
  return SdkResult::Ok;
}

}  // namespace qx
