// The events of a calendar database, as both roads read them.
#pragma once

#include <functional>

#include "job/jobrun.h"
#include "personal/calendar/lookups.h"

namespace qx::calendar {

constexpr std::string_view kItemTable = "CalendarItem";

// A birthday whose year is unknown is stored in 1604.
enum class EarlyYears { Kept, Dropped };

// Needs the column `is_deleted`.
std::string EventsQuery();

// Hands over each row of that query as an object with a member for each value that the event has.
void ReadEvents(JobRun& run, SqliteStatement& rows, const Lookups& lookups, EarlyYears early_years,
                const std::function<void(int64_t row_id, Json::Value event)>& take);

}  // namespace qx::calendar
