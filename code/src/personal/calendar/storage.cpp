#include "personal/calendar/storage.h"

#include "common/json.h"

namespace qx::calendar {
namespace {

constexpr size_t kEventsPerFile = 1000;

constexpr const char* kNumberMembers[] = {"all_day", "status"};
constexpr const char* kTextMembers[] = {"calendar",  "start_date",  "end_date",        "unique_identifier",
                                        "utf_Title", "utf_Address", "utf_Description", "utf_Url"};
constexpr const char* kOptionalMembers[] = {"tag", "attachment_files", "participants"};

}  // namespace

Json::Value CalendarInfoToJson(const CalendarInfo& info) {
  const Json::Value& event = info.event;
  Json::Value object;
  for (const char* key : kNumberMembers) object[Json::StaticString(key)] = MemberInt(event, key);
  for (const char* key : kTextMembers) object[Json::StaticString(key)] = MemberText(event, key);
  for (const char* key : kOptionalMembers) {
    if (HasMember(event, key)) object[Json::StaticString(key)] = Member(event, key);
  }
  return object;
}

IosCalendarQxDataPackageStorage::IosCalendarQxDataPackageStorage(OutputFolder& output)
    : AbstractDataPackageStorage(output),
      events_(
          {output, "DataAnalysis_Calendar_", "IosCalendarQxDataPackageStorage::_SaveCalendarInfosToLocal"},
          kEventsPerFile) {}

void IosCalendarQxDataPackageStorage::AddCalendarInfo(CalendarInfo&& info) {
  const int64_t row_id = info.row_id;
  events_.Add(row_id, std::move(info));
}

Json::Value IosCalendarQxDataPackageStorage::GetResultJson() {
  Json::Value result;
  events_.FinishInto(result, "msg_file_list", "size");
  return result;
}

}  // namespace qx::calendar
