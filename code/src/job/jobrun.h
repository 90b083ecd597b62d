// What a packager works with during one run, on either road: its databases, its output folder, the stop
// flag, and the memory of what went wrong, so that a partial result is never reported as a success.
#pragma once

#include <json/value.h>

#include <deque>
#include <string>
#include <vector>

#include "QXDataPackageSDK.h"
#include "common/codes.h"
#include "common/sqlite/query.h"
#include "common/stopflag.h"
#include "job/outputfolder.h"
#include "job/resultkind.h"

namespace qx {

// Where a database lies: in the temporary folder, or in the backup, which must not change.
enum class Location { Staged, InPlace };

// What a run that a stop has cut short answers. On the filter road the export sees the flag for itself; a
// class-based job answers Stopped, also when it delivers what it had read.
enum class StopAnswer { ByExport, Stopped };

class JobRun {
 public:
  JobRun(std::string temp_folder, PackageResultCallback callback, const StopFlag& stop,
         StopAnswer stop_answer = StopAnswer::ByExport)
      : output_(std::move(temp_folder)), callback_(callback), stop_(stop), stop_answer_(stop_answer) {}

  OutputFolder& output() { return output_; }

  // The run owns the databases that it opens. One that does not open has no handle, and no query on it
  // prepares. Any failure in a database of records makes the run fail. In one that only names or decorates
  // them, a failure is just logged, unless SQLite finds the file damaged: then records may be missing.
  SqliteDatabase& OpenRecords(std::string path, Location location = Location::Staged);
  SqliteDatabase& OpenLookup(std::string path, Location location = Location::Staged);

  // OpenRecords for the database that holds the packager's own tables. When the result is sent and no
  // query has read any of them, nor found one that it could not read, the file is of another app or
  // version, and the run fails.
  SqliteDatabase& OpenMainRecords(std::string path, Location location = Location::Staged);

  // For a second copy that could not be merged, or only in part: the deleted rows that it held are missing.
  void NoteUnmergedCopies() { has_unmerged_copies_ = true; }

  // QueryFirst for the packager's own records. When no variant prepares although `table` exists, the
  // records are there and cannot be read: the log says so, and the run fails.
  SqliteStatement QueryRecords(SqliteDatabase& database, std::string_view table,
                               const std::vector<std::string>& variants, QueryLog log = {},
                               SourceLine where = {});

  // Steps to the next row. False at the end, at damage, and when the host has asked to stop.
  bool NextRow(SqliteStatement& rows) { return rows.Next() && !ShouldStop(); }

  // Polls the stop flag. `stopped` tells whether any poll so far has found it raised.
  bool ShouldStop() { return stopped_ = stopped_ || stop_.IsRaised(); }
  bool stopped() const { return stopped_; }

  // The same poll for a step of a class-based job, which logs its own stop line.
  bool ShouldStop(std::string_view step);

  // Remembers a failure after which the run goes on. The first one counts; Ok changes nothing.
  void Fail(SdkResult code);

  // The first failure; else Stopped, where the run answers a stop; else SqlStepError after damage or an
  // unmerged copy; else AnalyseError after lost records; else Ok.
  SdkResult result() const;

  // Hands the result to the host's callback, and answers `result()`.
  SdkResult Send(ResultKind kind, const Json::Value& value);
  SdkResult SendText(ResultKind kind, const std::string& text);

 private:
  void FailForForeignDatabases();

  OutputFolder output_;
  PackageResultCallback callback_;
  const StopFlag& stop_;
  StopAnswer stop_answer_;
  bool stopped_ = false;
  SdkResult failure_ = SdkResult::Ok;
  bool has_unmerged_copies_ = false;
  std::deque<SqliteDatabase> record_databases_;
  std::deque<SqliteDatabase> lookup_databases_;
  std::vector<const SqliteDatabase*> main_databases_;
};

}  // namespace qx
