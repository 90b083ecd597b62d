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
      files_(output, "DataAnalysis_Calendar_", "IosCalendarQxDataPackageStorage::_SaveCalendarInfosToLocal") {
}

void IosCalendarQxDataPackageStorage::AddCalendarInfo(CalendarInfo&& info) {
  const int64_t row_id = info.row_id;
  if (pending_.try_emplace(row_id, std::move(info)).second) ++count_;
  if (pending_.size() >= kEventsPerFile) _SaveCalendarInfosToLocal(Attempt::MayRetry);
}

Json::Value IosCalendarQxDataPackageStorage::GetResultJson() {
  if (!pending_.empty()) _SaveCalendarInfosToLocal(Attempt::Last);
  Json::Value result;
  if (!chunk_files_.empty()) result["msg_file_list"] = JsonArray(chunk_files_);
  result["size"] = count_;
  return result;
}

void IosCalendarQxDataPackageStorage::_SaveCalendarInfosToLocal(Attempt attempt) {
  if (auto path = files_.Save(pending_, attempt)) chunk_files_.push_back(std::move(*path));
}

}  // namespace qx::calendar
