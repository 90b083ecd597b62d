#include "phone/ioscallhistorydatapackage.h"

#include <cmath>
#include <optional>

#include "common/json.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"
#include "common/sqlite/sidetable.h"
#include "job/filterrun.h"
#include "job/packagerun.h"
#include "phone/addressbook.h"
#include "phone/iosrecords.h"

namespace qx {
namespace {

constexpr std::string_view kCallHistoryKey = "call_file_path";

enum class ConnectType { Connected = 0, Unanswered = 1, Missed = 2 };

// ZORIGINATED.
constexpr uint32_t kReceived = 0;
constexpr uint32_t kPlaced = 1;

constexpr double kNoDuration = 1e-14;

// Deleting a call leaves the handle of the other party behind.
constexpr std::string_view kDeletedAddressQuery = R"(
    SELECT CAST(ZVALUE AS TEXT) AS address
    FROM ZHANDLE
      LEFT JOIN Z_2REMOTEPARTICIPANTHANDLES AS P ON ZHANDLE.Z_PK = P.Z_3REMOTEPARTICIPANTHANDLES
      LEFT JOIN ZCALLRECORD ON ZCALLRECORD.Z_PK = P.Z_2REMOTEPARTICIPANTCALLS
    WHERE ZCALLRECORD.Z_PK IS NULL)";

// From the newest schema to the oldest.
std::vector<std::string> CallQueries() {
  const std::string select = "SELECT " + AppleTimeSql("ZDATE", kMonthFirstFormat) + R"( AS datetime,
      replace(replace(replace(replace(ZADDRESS, ' ', ''), '-', ''), '(', ''), ')', '') AS address,
      ZANSWERED AS answered, ZCALLTYPE AS call_type, ZORIGINATED AS flags, ZDURATION AS duration,
      ZUNIQUE_ID AS uuid, is_deleted)";
  const std::string with_provider = select + ", ZLOCATION AS location, ZSERVICE_PROVIDER AS service_provider";
  return {with_provider + ", ZLOCALPARTICIPANTUUID AS belong FROM ZCALLRECORD",
          with_provider + " FROM ZCALLRECORD", select + " FROM ZCALLRECORD"};
}

// A call that lasted no time did not connect; ZANSWERED says nothing about the calls that were placed.
std::optional<ConnectType> ConnectTypeOf(const Json::Value& call) {
  const auto direction = static_cast<uint32_t>(MemberInt64(call, "flags"));
  if (direction != kReceived && direction != kPlaced) return std::nullopt;
  const Json::Value& duration = Member(call, "duration");
  const double seconds = duration.type() == Json::realValue ? std::abs(duration.asDouble()) : 0;
  if (seconds > kNoDuration) return ConnectType::Connected;
  if (seconds < kNoDuration) return direction == kPlaced ? ConnectType::Unanswered : ConnectType::Missed;
  return std::nullopt;
}

Json::Value ReadCall(const SqliteStatement& row, const AddressBookMap& contacts) {
  Json::Value call = WholeRowToJson(row);
  AddContactNames(contacts, MemberText(call, "address"), call);
  return call;
}

void GetDeletedCallAddresses(JobRun& run, SqliteDatabase& history, const AddressBookMap& contacts,
                             Json::Value& calls) {
  EnsureIndex(history, "Z_2REMOTEPARTICIPANTHANDLES", {"Z_3REMOTEPARTICIPANTHANDLES"});
  SqliteStatement rows = QuerySideTable(history, kDeletedAddressQuery, {});
  while (run.NextRow(rows)) {
    Json::Value& call = calls.append(ReadCall(rows, contacts));
    TagDeleted(call);
    call["connect_type"_key] = static_cast<int>(ConnectType::Missed);
  }
}

}  // namespace

SdkResult IOSCallhistoryDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop) {
  return RunMergeFilter({.name = "IOSCallhistoryDataFilter",
                         .primary_key = kCallHistoryKey,
                         .queue_key = "call_files_path",
                         .merge = MergeSecondaryDatabases,
                         .system = ConfigSystemType::Ios,
                         .data = ConfigDataType::CallHistory,
                         .no_primary_file = ios::kNoFilesToMerge,
                         .no_second_files = ios::kNoFilesToMerge,
                         .logs_end_after_failure = true},
                        record, config, stop);
}

SdkResult IOSCallhistoryDataPackage(const JobRecord& record, PackageResultCallback callback,
                                    const StopFlag& stop) {
  PackageRun run(record, callback, stop, "IOSCallhistoryDataPackage");
  SqliteDatabase* history = run.OpenMainDatabase(kCallHistoryKey, "No primary file");
  if (history == nullptr) return run.result();
  const AddressBookMap contacts = LoadRequestedAddressBook(record, run);

  EnsureIsDeletedColumn(*history, {"ZCALLRECORD"});
  SqliteStatement rows = QueryFirst(*history, CallQueries());
  if (!rows) {
    run.Fail(SdkResult::SqlPrepareError);
    return run.End();
  }

  Json::Value calls;
  while (run.NextRow(rows)) {
    Json::Value& call = calls.append(ReadCall(rows, contacts));
    if (ios::IsFromSecondCopy(call)) TagDeleted(call);
    if (const auto type = ConnectTypeOf(call)) call["connect_type"_key] = static_cast<int>(*type);
  }
  if (run.stopped()) return run.Stop();

  GetDeletedCallAddresses(run, *history, contacts, calls);
  return run.Deliver(ResultKind::IosCallHistory, CountedList("call_records", std::move(calls)));
}

}  // namespace qx
