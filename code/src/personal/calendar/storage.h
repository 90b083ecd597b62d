// Writes the events of the class-based calendar job to files of a thousand, and lists those in its result.
#pragma once

#include "job/storage.h"

namespace qx::calendar {

struct CalendarInfo;

// In the files an event has all its texts and numbers, empty or 0 where nothing is stored.
Json::Value CalendarInfoToJson(const CalendarInfo& info);

struct CalendarInfo {
  int64_t row_id;
  Json::Value event;  // with a member for each value that the event has

  Json::Value ToJson() const { return CalendarInfoToJson(*this); }
};

class IosCalendarQxDataPackageStorage final : public AbstractDataPackageStorage {
 public:
  explicit IosCalendarQxDataPackageStorage(OutputFolder& output);

  void AddCalendarInfo(CalendarInfo&& info);
  Json::Value GetResultJson() override;

 private:
  RecordFiles<CalendarInfo> events_;
};

}  // namespace qx::calendar
