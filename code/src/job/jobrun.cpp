#include "job/jobrun.h"

#include <algorithm>
#include <utility>

#include "common/json.h"
#include "common/sqlite/schema.h"

namespace qx {
namespace {

SqliteDatabase& OpenForReading(SqliteDatabase& database, Location location) {
  const int result = location == Location::Staged ? database.OpenStaged() : database.OpenInPlace();
  if (result == SQLITE_OK) database.BeginReading();
  return database;
}

}  // namespace

SqliteDatabase& JobRun::OpenRecords(std::string path, Location location) {
  return OpenForReading(record_databases_.emplace_back(std::move(path)), location);
}

SqliteDatabase& JobRun::OpenLookup(std::string path, Location location) {
  return OpenForReading(lookup_databases_.emplace_back(std::move(path)), location);
}

SqliteDatabase& JobRun::OpenMainRecords(std::string path, Location location) {
  SqliteDatabase& database = OpenRecords(std::move(path), location);
  main_databases_.push_back(&database);
  return database;
}

SqliteStatement JobRun::QueryRecords(SqliteDatabase& database, std::string_view table,
                                     const std::vector<std::string>& variants, QueryLog log,
                                     SourceLine where) {
  SqliteStatement rows = QueryFirst(database, variants, log, where);
  if (rows) return rows;
  const std::string reason = GetLastErrorMessage(database);
  if (!GetColumnNames(database, table).empty()) {
    LogAt(LogLevel::Error, {"Table %s cannot be read : %s.", where}, table, reason);
    Fail(SdkResult::SqlPrepareError);
    // Its table is there, in a version whose columns differ: the file is the app's, and has been told.
    std::erase(main_databases_, &database);
  }
  return rows;
}

bool JobRun::ShouldStop(std::string_view step) {
  if (ShouldStop()) LogStop(step);
  return stopped_;
}

void JobRun::Fail(SdkResult code) {
  if (failure_ == SdkResult::Ok) failure_ = code;
}

SdkResult JobRun::result() const {
  if (failure_ != SdkResult::Ok) return failure_;
  if (stopped_ && stop_answer_ == StopAnswer::Stopped) return SdkResult::Stopped;
  const bool is_damaged = std::ranges::any_of(record_databases_, &SqliteDatabase::damaged) ||
                          std::ranges::any_of(record_databases_, &SqliteDatabase::corrupt) ||
                          std::ranges::any_of(lookup_databases_, &SqliteDatabase::corrupt);
  if (is_damaged || has_unmerged_copies_) return SdkResult::SqlStepError;
  return output_.lost_records() ? SdkResult::AnalyseError : SdkResult::Ok;
}

// A damaged file has told of its damage already, and may have hidden its tables.
void JobRun::FailForForeignDatabases() {
  for (const SqliteDatabase* database : std::exchange(main_databases_, {})) {
    if (database->handle() == nullptr || database->has_read_table() || database->damaged() ||
        database->corrupt()) {
      continue;
    }
    LogAt(LogLevel::Error, "None of the tables that are read from %s is there.", database->path());
    Fail(SdkResult::SqlPrepareError);
  }
}

SdkResult JobRun::Send(ResultKind kind, const Json::Value& value) {
  return SendText(kind, JsonToString(value));
}

SdkResult JobRun::SendText(ResultKind kind, const std::string& text) {
  FailForForeignDatabases();
  if (std::in_range<int32_t>(text.size())) {
    callback_(static_cast<int32_t>(kind), text.c_str(), static_cast<int32_t>(text.size()));
  } else {
    LogAt(LogLevel::Error, "A result of %d bytes is too long for the callback.", text.size());
    Fail(SdkResult::AnalyseError);
  }
  return result();
}

}  // namespace qx
