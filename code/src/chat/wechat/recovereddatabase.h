// The database of recovered messages. Its tables are laid out like the app's own, so one query reads both.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/sqlite/fieldrecord.h"
#include "common/sqlite/sqlite3wrapper.h"
#include "job/jobrun.h"

namespace qx::wechat {

// From the name of a message table to its records, of which there may be none.
using RecoveredTableMap = std::map<std::string, std::vector<FieldRecord>>;

class RecoveredDatabase {
 public:
  // The file comes into being with its first table.
  RecoveredDatabase(JobRun& run, std::string path) : run_(run), path_(std::move(path)) {}

  // Of the records with one time and local id, the first stays. False when the file cannot be created.
  bool Write(const RecoveredTableMap& tables);

  // SqlPrepareError once a table could not be made.
  SdkResult result() const { return result_; }

 private:
  bool WriteTable(const std::string& table, const std::vector<FieldRecord>& records);

  JobRun& run_;
  std::string path_;
  std::unique_ptr<SQLite3Wrapper> database_;
  SdkResult result_ = SdkResult::Ok;
};

}  // namespace qx::wechat
