#include "sdk/jobregistry.h"

#include <algorithm>

#include "common/files.h"
#include "common/log.h"
#include "common/lookup.h"
#include "common/merge/sqliteconfig.h"
#include "sdk/guarded.h"
#include "sdk/handlertables.h"

namespace qx {
namespace {

// A job takes its primary files from its first request. A later one that names others is of another phone,
// whose copies would be merged into this phone's records and whose result would be this phone's.
bool NamesOtherPrimaryFiles(const FilterRequest& request, const JobRecord& record) {
  return std::ranges::any_of(ReadTextMembers(request.primary_file_object), [&](const auto& member) {
    const std::string source = ValueOf(record.primary_sources, member.first);
    return member.second != source && !IsSameFile(member.second, source);
  });
}

// A copy of a queue that the type never takes is not even staged, but it is told, and packaging fails for
// the deleted records that it may hold.
void ApplyRequest(const FilterRequest& request, JobRecord& record) {
  record.temp_folder = request.temp_folder;
  if (request.additional_param) record.additional_param = *request.additional_param;
  for (const auto& [queue, sources] : request.second_files) {
    const bool is_taken = TakesSecondFiles(record.package_type, queue);
    for (const std::string& source : sources) {
      if (is_taken) {
        record.second_files[queue].PushCopy(record.staging.CopyDatabaseToFolder(record.temp_folder, source),
                                            source);
        continue;
      }
      LogNotTaken(source, record.package_type, queue);
      record.second_files[queue].NoteUnmerged();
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
  if (!record) {
    Log(LogLevel::Error,
        "Bad request: type %d holds a job of other primary files until QXDataPackageEx packages it or "
        "InitQXDataPackage runs",
        request.package_type);
    return EndFilter(SdkResult::JobDoneOrHandleError);
  }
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
    JobRecord& record = *known->second;
    if (record.state == JobState::Packaged) return known->second;
    if (NamesOtherPrimaryFiles(request, record)) return nullptr;
    record.staging.HoldSources(request.Sources());
    return known->second;
  }
  const auto record = std::make_shared<JobRecord>();
  record->package_type = request.package_type;
  record->staging.HoldSources(request.Sources());
  for (const auto& [key, source] : ReadTextMembers(request.primary_file_object)) {
    record->primary_files.emplace(key, record->staging.CopyDatabaseToFolder(request.temp_folder, source));
    record->primary_sources.emplace(key, source);
  }
  return records_[request.package_type] = record;
}

// Files are queued only under the lock, and success returns with it held from the last test of the queues.
// So a concurrent call either adds its files before that test, or finds the job ready and runs its own loop.
SdkResult JobRegistry::RunFilterLoop(JobRecord& record, FilterHandler filter, Lock& lock) {
  const std::string config_path = GetConfigDbPath(config_directory_);
  lock.unlock();
  const std::unique_ptr<SqliteConfig> config = CreateSqliteConfig(config_path, TableJobStopFlag);
  if (!config) {
    Log(LogLevel::Error, "Fail to create sqlite config object, config file %s", config_path);
    return EndFilter(SdkResult::FilterError);
  }
  for (;;) {
    const SdkResult result = filter(record, *config, TableJobStopFlag);
    // A stop may also have ended a wait for the configuration, which the handler then took for a failure.
    if (TableJobStopFlag.IsRaised()) return SdkResult::Stopped;
    if (result != SdkResult::Ok) return SdkResult::FilterError;
    lock.lock();
    if (IsSecondFileQueueEmpty(record)) return SdkResult::Ok;
    lock.unlock();
  }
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
  // A job that failed goes on, for Package to tell of it.
  if (record->state != JobState::Ready && record->state != JobState::Failed) return SdkResult::Ok;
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
  if (record.state == JobState::Failed) {
    Log(LogLevel::Error,
        "type %d failed in QXDataFilter, and has nothing to package until it is filtered again",
        record.package_type);
    return SdkResult::PackageError;
  }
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
