// The one test host. Each test gets fresh folders, whose names are not ASCII, and an initialised library.
// Every call of the library that goes through this class also checks that no source has changed.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QXDataPackageSDK.h"
#include "common/files.h"
#include "sdk/jobregistry.h"
#include "support/fixtures.h"

namespace qx::test {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

class Request {
 public:
  Request(int package_type, const std::string& temp_folder);

  Request& Primary(const std::string& key, const std::string& path);
  Request& Seconds(const std::string& key, const std::vector<std::string>& paths);
  Request& Info(const std::string& key, const Json::Value& value);
  Request& Param(const std::string& additional_param);

  Json::Value json;
};

// What one call answered, and what its callback received.
struct Outcome {
  int32_t answer = 0;
  std::vector<int32_t> kinds;  // one for each callback
  std::string text;            // of the last callback
  Json::Value result;          // likewise
};

class HostTest : public testing::Test {
 protected:
  HostTest();
  ~HostTest() override;

  // Sources. A name may hold '/'.
  std::string SourcePath(const std::string& name) const;
  std::string MakeFile(const std::string& name, ByteView bytes);
  std::string MakeDatabase(const std::string& name, const std::string& script);

  // An iOS backup with subfolders. Adding a file enters it in the manifest.
  std::string backup() const { return SourcePath("backup"); }
  std::string Manifest();
  std::string BackupPath(std::string_view domain, std::string_view relative_path) const;
  std::string AddBackupFile(std::string_view domain, std::string_view relative_path, ByteView bytes = "");
  std::string AddBackupDatabase(std::string_view domain, std::string_view relative_path,
                                const std::string& script);

  // Has the merge scan `table` and copy `fields`. A field ends in ":unique", ":rowid", both or neither.
  void Configure(const std::string& system, const std::string& data, const std::string& table,
                 const std::vector<std::string>& fields);
  // The configuration that the sample phone of examples/phone is built with.
  void UseSampleConfiguration() const;
  std::string config_folder() const { return JoinPath(root_, "config"); }
  std::string config_database() const { return JoinPath(config_folder(), "QXDataConfiger.db"); }

  std::string temp() const { return JoinPath(root_, "temp"); }
  std::string TempPath(const std::string& name) const { return JoinPath(temp(), name); }
  // Puts a folder where the library will want to create the file.
  void BlockOutput(const std::string& name) const;

  Request NewRequest(int package_type) const { return {package_type, temp()}; }
  // A request of examples/requests, with the sample phone and its configuration copied among the sources.
  Request SampleRequest(const std::string& name);

  // InitQXDataPackage again, which forgets every job and lifts a stop.
  void Init() const;
  int32_t Filter(const Request& request) const;
  // Makes any call, handing it a callback that records.
  Outcome Call(const std::function<int32_t(PackageResultCallback)>& call) const;

  // QXDataFilter, which must succeed, and QXDataPackageEx. A job of the test's own is forgotten first.
  Outcome Run(const Request& request) const;
  // QXDataPackageNew.
  Outcome RunNew(const Request& request) const;
  // The result of either, which must succeed with one callback of `kind`.
  Json::Value Package(const Request& request, int32_t kind) const { return ResultOf(Run(request), kind); }
  Json::Value PackageNew(const Request& request, int32_t kind) const {
    return ResultOf(RunNew(request), kind);
  }

  // Stages the files, merges none, and calls the package handler itself, whose code the exports turn into
  // 1112.
  Outcome RunHandler(const Request& request, const StopFlag& stop = TableJobStopFlag) const;

  // Runs `action` once, when the library has read that many rows from queries that contain `sql`.
  static void AtRow(const std::string& sql, int row, std::function<void()> action);
  static void StopAtRow(const std::string& sql, int row = 1) { AtRow(sql, row, QXDataPackageStop); }
  // Likewise once such a query has given its last row.
  static void AtEnd(const std::string& sql, std::function<void()> action);

  // The log so far, each line as "level text".
  std::vector<std::string> LogLines() const;
  std::string LogText() const;

 private:
  Json::Value ResultOf(Outcome outcome, int32_t kind) const;
  std::map<std::string, uint64_t> DigestSources() const;

  std::string root_;
};

}  // namespace qx::test
