#include "personal/calendar/events.h"

#include <unordered_set>

#include "common/json.h"
#include "common/sqlite/rowjson.h"
#include "common/text.h"

namespace qx::calendar {
namespace {

enum EventColumn { kCalendarId = 8, kRowId, kLocationId, kIsDeleted };

constexpr int64_t kFirstRealYear = 1970;

// Recovery finds the same event many times over, under different ids.
std::string DuplicateKey(const Json::Value& event) {
  std::string key;
  for (const char* name :
       {"utf_Title", "utf_Description", "utf_Address", "utf_Url", "start_date", "end_date"}) {
    key += MemberText(event, name);
  }
  return key;
}

// An all-day event is stored without a time zone, so in local time it seldom begins at midnight.
void MoveToStartOfDay(EarlyYears early_years, Json::Value& event) {
  const std::vector<std::string> date_and_time = SplitString(MemberText(event, "start_date"), " ");
  if (date_and_time.size() < 2 || date_and_time[1] == "00:00:00") return;
  std::string date = date_and_time[0];
  if (early_years == EarlyYears::Dropped) {
    const std::vector<std::string> month_day_year = SplitString(date, "-");
    if (month_day_year.size() != 3) return;
    if (ParseLeadingInteger(month_day_year[2]) < kFirstRealYear) date.resize(date.rfind('-'));
  }
  event["start_date"_key] = date + " 00:00:00";
  if (!HasMember(event, "end_date")) event["end_date"_key] = date + " 23:59:59";
}

}  // namespace

// The eight hours off the end of an all-day event are the same in every time zone; hosts count on them.
std::string EventsQuery() {
  constexpr std::string_view kStart =
      "CASE WHEN start_date IS NULL AND all_day = 1 THEN end_date - 24 * 3600 + 1 ELSE start_date END";
  constexpr std::string_view kEnd = "CASE WHEN all_day = 1 THEN end_date - 8 * 3600 ELSE end_date END";
  return "SELECT " + AppleTimeSql(kStart, kMonthFirstFormat) + " AS start_date, " +
         AppleTimeSql(kEnd, kMonthFirstFormat) + R"( AS end_date,
                 summary AS utf_Title, description AS utf_Description, url AS utf_Url, all_day,
                 end_date IS NOT NULL AS status, unique_identifier,
                 calendar_id, ROWID, location_id, is_deleted
          FROM CalendarItem WHERE entity_type = 2)";
}

void ReadEvents(JobRun& run, SqliteStatement& rows, const Lookups& lookups, EarlyYears early_years,
                const std::function<void(int64_t row_id, Json::Value event)>& take) {
  std::unordered_set<std::string> deleted_events;
  while (run.NextRow(rows)) {
    const int64_t row_id = rows.ColumnInt64(kRowId);
    Json::Value event = RowToJson(rows, 0, kCalendarId);
    const std::string address = lookups.Address(row_id, rows.ColumnInt64(kLocationId));
    if (!address.empty()) event["utf_Address"_key] = address;
    if (rows.ColumnInt64(kIsDeleted) != 0) {
      if (!deleted_events.insert(DuplicateKey(event)).second) continue;
      TagDeleted(event);
    }
    lookups.Describe(row_id, rows.ColumnInt64(kCalendarId), event);
    if (MemberInt64(event, "all_day") != 0) MoveToStartOfDay(early_years, event);
    take(row_id, std::move(event));
  }
}

}  // namespace qx::calendar
