// An Android call log, the simplest source there is, for the tests that need any job at all.
#pragma once

#include "support/hosttest.h"

namespace qx::test {

constexpr const char* kCallLogSchema = R"(
    CREATE TABLE calls (_id INTEGER PRIMARY KEY AUTOINCREMENT, number TEXT, date INTEGER, duration INTEGER,
                        type INTEGER, name TEXT, countryiso TEXT);
    BEGIN;)";

class CallLogTest : public HostTest {
 protected:
  CallLogTest() {
    Configure("android", "callhistory", "calls",
              {"number", "date:unique", "duration", "type", "name:unique"});
  }

  // Every call log is "calllog.db", in a folder of its own.
  std::string MakeCallLogFrom(const std::string& folder, const std::string& inserts) {
    return MakeDatabase(folder + "/calllog.db", kCallLogSchema + inserts + "; COMMIT");
  }

  // One call from each of `names`.
  std::string MakeCallLog(const std::string& folder, const std::vector<std::string>& names) {
    std::string inserts;
    for (const std::string& name : names) {
      inserts += "INSERT INTO calls (date, type, name) VALUES (1688493909000, 1, " + SqlText(name) + ");";
    }
    return MakeCallLogFrom(folder, inserts);
  }

  Request CallLogRequest(const std::string& live, const std::vector<std::string>& older = {}) const {
    return NewRequest(3).Primary("callhistory_file_path", live).Seconds("callhistory_files_path", older);
  }

  static std::vector<std::string> Callers(const Json::Value& result) {
    return Column(result["callhistory"], "name");
  }
};

}  // namespace qx::test
