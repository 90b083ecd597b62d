#include "phone/androidcallhistorydatapackage.h"

#include "common/json.h"
#include "common/sqlite/rowjson.h"
#include "job/filterrun.h"
#include "job/packagerun.h"

namespace qx {
namespace {

constexpr std::string_view kCallLogKey = "callhistory_file_path";

// Android numbers the types from 1. Hosts compare these texts, so their spelling stays.
constexpr std::string_view CallTypeNames[] = {
    "incomming", "outgoing", "missed", "voicemail", "rejected", "blocked", "answered_externally"};

std::string CallTypeName(int64_t type) {
  if (type >= 1 && type <= std::ssize(CallTypeNames)) return std::string(CallTypeNames[type - 1]);
  return "unknow, type id " + std::to_string(type);
}

std::string CallsQuery() {
  return "SELECT number, " + AndroidDateExpression("date") + R"( AS calling_date,
                 duration, type, name, countryiso
          FROM calls)";
}

}  // namespace

SdkResult AndroidCallhistoryDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop) {
  return RunMergeFilter({.name = "AndroidCallhistoryDataFilter",
                         .primary_key = kCallLogKey,
                         .queue_key = "callhistory_files_path",
                         .merge = MergeSecondaryDatabases,
                         .system = ConfigSystemType::Android,
                         .data = ConfigDataType::CallHistory,
                         .no_second_files = "No second file.",
                         .logs_end_after_failure = true},
                        record, config, stop);
}

SdkResult AndroidCallhistoryDataPackage(const JobRecord& record, PackageResultCallback callback,
                                        const StopFlag& stop) {
  PackageRun run(record, callback, stop, "AndroidCallhistoryDataPackage");
  SqliteDatabase* call_log = run.OpenMainDatabase(kCallLogKey);
  if (call_log == nullptr) return run.result();

  Json::Value result;
  Json::Value& calls = result["callhistory"] = EmptyJsonValue();
  SqliteStatement rows = run.QueryRecords(*call_log, "calls", {CallsQuery()}, {QueryLog::Silent});
  while (run.NextRow(rows)) {
    Json::Value call = RowToJson(rows);
    call["type"_key] = CallTypeName(MemberInt64(call, "type"));
    calls.append(std::move(call));
  }
  return run.Deliver(ResultKind::AndroidPhone, result);
}

}  // namespace qx
