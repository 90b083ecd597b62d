// The frame of a package handler: its start, stop and end lines, its inputs and its one result.
#pragma once

#include "job/jobrecord.h"
#include "job/jobrun.h"

namespace qx {

class PackageRun : public JobRun {
 public:
  // Logs the start line. `name` is the handler's, for the stop line.
  PackageRun(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop,
             std::string_view name);

  // When an input is missing, logs the complaint and fails with ParamError:
  // `if (!run.Require(!record.additional_param.empty(), "No backup path.")) return run.result();`
  bool Require(bool is_present, LocatedFormat complaint);

  // Requires the backup folder, for which each type has its own complaint, and then the temporary folder.
  bool RequireFolders(LocatedFormat no_backup_folder);

  // OpenRecords for the primary file `key`, without which there is no result. Null when it was not staged
  // (ParamError, with the complaint) or is no database (OpenDbError).
  SqliteDatabase* OpenMainDatabase(std::string_view key, const char* complaint = "No primary file.",
                                   SourceLine where = {});

  // The last statement of a handler. After a stop it is Stop; otherwise it sends the result and is End.
  SdkResult Deliver(ResultKind kind, const Json::Value& value);
  SdkResult DeliverText(ResultKind kind, const std::string& text);

  // Deliver for the types whose hosts count on a callback: when making the text or the callback itself
  // throws, the callback gets an empty text, and the run fails with AnalyseError.
  SdkResult DeliverOrEmpty(ResultKind kind, const Json::Value& value, SourceLine where = {});

  // Logs the stop line and answers Ok: the export sees the flag for itself.
  SdkResult Stop() const;

  // Logs the end line and answers `result()`.
  SdkResult End() const;

 private:
  const JobRecord& record_;
  std::string_view name_;
};

}  // namespace qx
