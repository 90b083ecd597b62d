#include "personal/reminders/calendaritems.h"

#include "common/json.h"
#include "common/lookup.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/sidetable.h"

namespace qx::reminders {
namespace {

enum ItemColumn { kIsDeleted = 7, kCalendarId, kRowId };

std::string ItemsQuery() {
  return "SELECT " + AppleTimeSql("start_date", kMonthFirstFormat) + R"( AS start_date,
                 summary AS utf_Title, description AS utf_Description, priority, url,
                 completion_date IS NOT NULL AS status, unique_identifier, is_deleted, calendar_id, ROWID
          FROM CalendarItem WHERE entity_type = 3)";
}

// The place at which each reminder goes off. Only a reminder's first alarm counts.
ById<std::string> ReadAddresses(SqliteDatabase& database) {
  const ById<std::string> places = ReadTextsById(
      QuerySideTable(database, "SELECT ROWID, ifnull(nullif(address, ''), title) FROM Location"));
  ById<int64_t> locations;
  SqliteStatement alarms = QuerySideTable(database, "SELECT calendaritem_owner_id, location_id FROM Alarm");
  while (alarms.Next()) locations.try_emplace(alarms.ColumnInt64(0), alarms.ColumnInt64(1));

  ById<std::string> addresses;
  for (const auto& [reminder, location] : locations) {
    if (const std::string* place = FindIn(places, location)) addresses.emplace(reminder, *place);
  }
  return addresses;
}

}  // namespace

void ReadCalendarItemReminders(JobRun& run, SqliteDatabase& database, Json::Value& reminders) {
  const ById<std::string> lists =
      ReadTextsById(QuerySideTable(database, "SELECT ROWID, title FROM Calendar"));
  const ById<std::string> addresses = ReadAddresses(database);

  SqliteStatement rows = run.QueryRecords(database, "CalendarItem", {ItemsQuery()}, {QueryLog::Silent});
  while (run.NextRow(rows)) {
    Json::Value& reminder = reminders.append(RowToJson(rows, 0, kCalendarId));
    if (rows.ColumnInt64(kIsDeleted) != 0) TagDeleted(reminder);
    if (const auto* list = FindIn(lists, rows.ColumnInt64(kCalendarId))) reminder["utf_List"_key] = *list;
    if (const auto* address = FindIn(addresses, rows.ColumnInt64(kRowId))) {
      reminder["utf_Address"_key] = *address;
    }
  }
}

}  // namespace qx::reminders
