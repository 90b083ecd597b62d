// One function-table job, and the two kinds of handler that work on it.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "QXDataPackageSDK.h"
#include "common/backup.h"
#include "common/codes.h"
#include "common/filequeue.h"
#include "common/stopflag.h"
#include "job/staging.h"

namespace qx {

class SqliteConfig;

// The members of a request that many types share.
constexpr std::string_view kManifestKey = "manifest_file_path";  // of "primary_file_object"
constexpr std::string_view kHasSubDirKey = "has_sub_dir";        // of "other_info"

enum class JobState : int32_t { Created = 0, Filtering = 1, Ready = 2, Failed = 3, Packaged = 4 };

// While a filter handler runs, a further request may change the record. The handler may therefore use only
// `package_type` and the primary files, which never change, and `second_files`, which has its own locks.
struct JobRecord {
  using TextMap = std::map<std::string, std::string, std::less<>>;

  std::string temp_folder;
  int32_t package_type = 0;
  JobState state = JobState::Created;
  TextMap primary_files;    // request member to staged copy; empty where the copy failed
  TextMap primary_sources;  // request member to the source that it named
  FileQueueMap second_files;
  TextMap other_info;
  std::string additional_param;  // the backup folder, for most types
  StagingArea staging;

  // Each is empty when the request had no such member.
  std::string PrimaryFile(std::string_view key) const;
  std::string OtherInfo(std::string_view key) const;

  // A member of "other_info" that holds a non-zero number, such as "has_sub_dir".
  bool OtherInfoIsSet(std::string_view key) const;

  // Whether the request has all these members, though a file may have failed to be staged.
  bool Names(std::initializer_list<std::string_view> primary_keys,
             std::initializer_list<std::string_view> info_keys = {}) const;

  // The backup in `additional_param`, in the layout that "has_sub_dir" states.
  Backup NamedBackup() const;
};

// Merges the queued second copies. A stop is no failure.
using FilterHandler = SdkResult (*)(JobRecord& record, SqliteConfig& config, const StopFlag& stop);

// Calls the callback at most once. A stop is no failure.
using PackageHandler = SdkResult (*)(const JobRecord& record, PackageResultCallback callback,
                                     const StopFlag& stop);

// What result lists start from: an empty array, but null until the library has been initialised.
Json::Value EmptyJsonValue();
void InitEmptyJsonValue();

}  // namespace qx
