#include "chat/viber/calls.h"

#include "common/json.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"
#include "common/text.h"

namespace qx::viber {
namespace {

enum CallOutcome : int32_t { kConnected = 0, kNotAnswered = 1, kMissed = 2 };

std::string CallColumns() {
  return "ZRECENTSLINE.ZPHONENUMBER AS phone_number, " + AppleTimeSql("ZRECENT.ZDATE", kMonthFirstFormat) +
         " AS call_time, ZDURATION AS duration, ZRECENT.ZCALLTYPE AS call_type";
}

std::string CallsQuery() {
  return "SELECT ZDISPLAYFULLNAME AS name, " + CallColumns() + R"(
          FROM ZRECENT
            LEFT JOIN ZRECENTSLINE ON ZRECENT.ZRECENTSLINE = ZRECENTSLINE.Z_PK
            LEFT JOIN ZPHONENUMBER ON ZRECENTSLINE.ZPHONENUMBER = ZPHONE
            LEFT JOIN ZMEMBER ON ZPHONENUMBER.ZMEMBER = ZMEMBER.Z_PK)";
}

std::string CallOfMessageQuery() {
  return "SELECT " + CallColumns() + R"(
          FROM ZRECENT JOIN ZRECENTSLINE ON ZRECENT.ZRECENTSLINE = ZRECENTSLINE.Z_PK
          WHERE ZCALLLOGMESSAGE = ?
          ORDER BY call_time)";
}

// The stored type is a text such as "outgoing_viber_with_video".
bool IsOutgoing(const Json::Value& call) {
  return Contains(MemberText(call, "call_type"), "outgoing");
}

int32_t OutcomeOf(const Json::Value& call) {
  if (MemberInt64(call, "duration") != 0) return kConnected;
  if (IsOutgoing(call)) return kNotAnswered;
  return Contains(MemberText(call, "call_type"), "missed") ? kMissed : kConnected;
}

}  // namespace

SdkResult GetViberCalls(SqliteDatabase& database, Json::Value& calls) {
  SqliteStatement rows = Query(database, CallsQuery());
  if (!rows) return SdkResult::SqlPrepareError;
  while (rows.Next()) {
    Json::Value& call = calls.append(RowToJson(rows, Blobs::AreText));
    call["type"_key] = OutcomeOf(call);
    call["flags"_key] = IsOutgoing(call) ? 1 : 0;
    if (!HasMember(call, "duration")) call["duration"_key] = Json::nullValue;
  }
  return SdkResult::Ok;
}

CallLog::CallLog(JobRun& run, SqliteDatabase& database)
    : run_(run), call_of_message_(database, CallOfMessageQuery()) {
  EnsureIndex(database, "ZRECENT", {"ZCALLLOGMESSAGE"});
}

void CallLog::GetViberCallLogMessage(int64_t message_key, Json::Value& message) {
  SqliteStatement& call = call_of_message_.Get();
  if (!call) run_.Fail(SdkResult::SqlPrepareError);
  if (call.With(message_key).Next()) AddRowToJson(call, message, Blobs::AreText);
  if (IsOutgoing(message)) message["is_from_me"_key] = true;
  // Unlike in the call list, a call of unknown length counts as connected.
  message["call_type"_key] = HasMember(message, "duration") ? OutcomeOf(message) : int32_t{kConnected};
}

}  // namespace qx::viber
