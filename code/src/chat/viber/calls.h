// Viber's calls: the app's own list, and the call behind a message in a conversation.
#pragma once

#include "common/sqlite/lazyquery.h"
#include "job/jobrun.h"

namespace qx::viber {

// Appends to `calls`, which stays null when there is none.
SdkResult GetViberCalls(SqliteDatabase& database, Json::Value& calls);

class CallLog {
 public:
  // May index the database, so no query on it must be under way.
  CallLog(JobRun& run, SqliteDatabase& database);

  void GetViberCallLogMessage(int64_t message_key, Json::Value& message);

 private:
  JobRun& run_;
  LazyQuery call_of_message_;
};

}  // namespace qx::viber
