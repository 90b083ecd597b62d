// Deletes records of the sample phone as each app deletes them, gives the untouched database as the second
// copy, and expects every record back as the live database reported it, items and all: only the marks of a
// deleted record and the ids that the merge may choose anew may differ.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "common/json.h"
#include "common/text.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

// One case: the records that `deletion` removes from the database of `primary`.
struct DeletedRecords {
  std::string name;
  std::string request;   // in examples/requests
  std::string primary;   // the member of "primary_file_object" whose database loses the records
  std::string queue;     // the member of "second_file_objects" that takes the untouched copy
  std::string deletion;  // SQL that deletes them, with all that the app deletes with them
  std::vector<std::string> chosen_ids;  // members of the result that the merge may give new values
  std::vector<std::string> lost;        // members that the docs say a restored record lacks
  int added_marks = 0;                  // how many more records the result tags deleted than the live one
  bool keeps_places = true;  // whether a record takes its old place in its list, rather than one at the end
  std::string database;      // a database of the sample phone to read in the place of the request's, if any
};

constexpr const char* kDeletedEvent =
    "DELETE FROM Participant WHERE owner_id = 1; DELETE FROM Alarm WHERE calendaritem_owner_id = 1;"
    "DELETE FROM Location WHERE item_owner_id = 1; DELETE FROM Attachment WHERE owner_id = 1;"
    "DELETE FROM CalendarItem WHERE ROWID = 1";

// clang-format off
const DeletedRecords kCases[] = {
    {.name = "AndroidCall", .request = "03-android-calls", .primary = "callhistory_file_path",
     .queue = "callhistory_files_path", .deletion = "DELETE FROM calls WHERE _id = 1", .added_marks = 0,
     .keeps_places = false},
    // Each chat goes with its members, messages and events, a message with its picture and its card, and a
    // handle with the last chat that has it. The two chats, their two messages and the two attachments are tagged.
    {.name = "IosChats", .request = "12-ios-messages", .primary = "sms_file_path", .queue = "sms_files_path",
     .deletion = R"(
         DELETE FROM message_attachment_join WHERE message_id = 4;
         DELETE FROM attachment WHERE ROWID IN (1, 2);
         DELETE FROM chat_message_join WHERE chat_id IN (2, 3);
         DELETE FROM message WHERE ROWID IN (4, 6, 7);
         DELETE FROM chat_handle_join WHERE chat_id IN (2, 3);
         DELETE FROM handle WHERE ROWID IN (2, 3);
         DELETE FROM chat WHERE ROWID IN (2, 3);)",
     .added_marks = 6},
    // The provider deletes every row of the person's data.
    {.name = "AndroidContact", .request = "02-android-contacts", .primary = "contact_file_path",
     .queue = "contact_files_path", .deletion = "DELETE FROM data WHERE raw_contact_id = 3",
     .added_marks = 0},
    // The provider deletes the parts and addresses with an MMS, and the thread that it leaves empty. Of the
    // others, the announced MMS has no parts, and the SMS is the last of its session, where a restored one goes.
    {.name = "AndroidSmsAndMms", .request = "04-android-sms", .primary = "sms_file_path",
     .queue = "sms_files_path", .deletion = R"(
         DELETE FROM part WHERE mid = 1;
         DELETE FROM addr WHERE msg_id = 1;
         DELETE FROM pdu WHERE _id IN (1, 2);
         DELETE FROM threads WHERE _id = 2;
         DELETE FROM sms WHERE _id = 3;)",
     .added_marks = 0},
    // The app keeps the handle of the other party, which the restored call takes back from the left-overs.
    {.name = "IosCall", .request = "13-ios-calls", .primary = "call_file_path", .queue = "call_files_path",
     .deletion = R"(
         DELETE FROM Z_2REMOTEPARTICIPANTHANDLES WHERE Z_2REMOTEPARTICIPANTCALLS = 1;
         DELETE FROM ZCALLRECORD WHERE Z_PK = 1;)",
     .added_marks = 1},
    // The phone deletes the person with its items, their parts and its row of the search index. The person and
    // its three items are tagged; the address comes without its parts, which are filed under an item UID that
    // the phone gives again.
    {.name = "IosContact", .request = "11-ios-contacts", .primary = "contact_file_path",
     .queue = "contact_files_path", .deletion = R"(
         DELETE FROM ABMultiValueEntry WHERE parent_id IN (SELECT UID FROM ABMultiValue WHERE record_id = 1);
         DELETE FROM ABMultiValue WHERE record_id = 1;
         DELETE FROM ABPerson WHERE ROWID = 1;
         DELETE FROM ABPersonFullTextSearch WHERE docid = 1;)",
     .chosen_ids = {"UID"}, .lost = {"entry_n_key"}, .added_marks = 4},
    // A picture, a reply that quotes it and a place, in the newer layout and in the older; each message is
    // tagged. A chat is tagged with its four messages; a name belongs to no record of its own.
    {.name = "AndroidWhatsAppMessages", .request = "00-android-whatsapp", .primary = "msg_file_path",
     .queue = "msg_files_path", .deletion = "DELETE FROM message WHERE key_id IN ('B2', 'B3', 'B4')",
     .added_marks = 3},
    {.name = "AndroidWhatsAppGroup", .request = "00-android-whatsapp", .primary = "msg_file_path",
     .queue = "msg_files_path",
     .deletion = "DELETE FROM message WHERE chat_row_id = 2;"
                 "DELETE FROM group_participant_user WHERE group_jid_row_id = 3; DELETE FROM chat WHERE _id = 2",
     .added_marks = 5},
    {.name = "AndroidWhatsAppContactName", .request = "00-android-whatsapp", .primary = "wa_file_path",
     .queue = "wa_files_path", .deletion = "DELETE FROM wa_contacts WHERE jid = '15550101@s.whatsapp.net'",
     .added_marks = 0},
    {.name = "AndroidWhatsAppOlderMessages", .request = "00-android-whatsapp", .primary = "msg_file_path",
     .queue = "msg_files_path",
     .deletion = "DELETE FROM message_thumbnails WHERE key_id = 'C3';"
                 "DELETE FROM messages WHERE key_id IN ('C3', 'C4', 'C5')",
     .added_marks = 3, .database = "android-whatsapp-business/msgstore.db"},
    {.name = "SafariBookmarks", .request = "05-safari-bookmarks", .primary = "safari_file_path",
     .queue = "safari_files_path", .deletion = "DELETE FROM bookmarks WHERE id IN (1, 2)", .added_marks = 2},
    {.name = "SafariHistory", .request = "06-safari-history", .primary = "safariHis_file_path",
     .queue = "safariHis_files_path",
     .deletion = "DELETE FROM history_visits WHERE history_item = 3; DELETE FROM history_items WHERE id = 3",
     .added_marks = 1},
    // An event with its place, attendees, alarm and attachment, on both roads.
    {.name = "CalendarEvent", .request = "07-calendar", .primary = "calendar_file_path",
     .queue = "calendar_files_path", .deletion = kDeletedEvent, .added_marks = 1},
    {.name = "CalendarEventOfTheJob", .request = "07-calendar.new", .primary = "calendar_file_path",
     .queue = "calendar_files_path", .deletion = kDeletedEvent, .added_marks = 1},
    // A reminder with its alarm, the alarm's place, a link and a picture.
    {.name = "Reminder", .request = "08-reminders", .primary = "reminder_file_path", .queue = "reminder_files_path",
     .deletion = "DELETE FROM ZREMCDOBJECT WHERE Z_PK IN (1, 2, 3, 4); DELETE FROM ZREMCDREMINDER WHERE Z_PK = 1",
     .added_marks = 1},
    {.name = "ReminderOfTheCalendar", .request = "08-reminders", .primary = "reminder_file_path",
     .queue = "reminder_files_path",
     .deletion = "DELETE FROM Alarm WHERE calendaritem_owner_id = 4; DELETE FROM CalendarItem WHERE ROWID = 4;"
                 "DELETE FROM Location WHERE ROWID = 2; DELETE FROM Calendar WHERE ROWID = 2",
     .added_marks = 1, .database = "calendar/Calendar.sqlitedb"},
    // A note with a picture, its preview and a table, in a folder deleted with it.
    {.name = "Note", .request = "09-notes", .primary = "icloud_note_file_path", .queue = "icloud_note_files_path",
     .deletion = "DELETE FROM ZICNOTEDATA WHERE ZNOTE = 3;"
                 "DELETE FROM ZICCLOUDSYNCINGOBJECT WHERE Z_PK IN (2, 3, 4, 5, 6, 7)",
     .added_marks = 1},
    {.name = "LegacyNote", .request = "09-notes", .primary = "other_note_file_path", .queue = "other_note_files_path",
     .deletion = "DELETE FROM ZNOTEATTACHMENT WHERE ZNOTE = 1; DELETE FROM ZNOTEBODY WHERE Z_PK = 1;"
                 "DELETE FROM ZNOTE WHERE Z_PK = 1",
     .added_marks = 1},
};
// clang-format on

constexpr std::string_view kDeletedTag = "deleted";

bool IsDeletedMark(const std::string& name, const Json::Value& value) {
  return name == "is_deleted" || (name == "tag" && value == kDeletedTag.data());
}

// What a restored record may change: its marks, the ids that the merge chooses and what the docs say it
// lacks.
void RemoveMarks(Json::Value& value, const DeletedRecords& case_) {
  const auto may_differ = [&](const std::string& name) {
    return std::ranges::find(case_.chosen_ids, name) != case_.chosen_ids.end() ||
           std::ranges::find(case_.lost, name) != case_.lost.end();
  };
  if (value.isObject()) {
    for (const std::string& name : value.getMemberNames()) {
      if (IsDeletedMark(name, value[name]) || may_differ(name)) value.removeMember(name);
    }
  }
  for (Json::Value& member : value) RemoveMarks(member, case_);
}

// Every list in one order, for results whose lists keep the order of their tables.
void SortLists(Json::Value& value) {
  for (Json::Value& member : value) SortLists(member);
  if (!value.isArray()) return;
  std::vector<Json::Value> items(value.begin(), value.end());
  std::ranges::sort(items, {}, [](const Json::Value& item) { return JsonToString(item); });
  value = Json::arrayValue;
  for (Json::Value& item : items) value.append(std::move(item));
}

int CountMarks(const Json::Value& value) {
  int marks = value.isObject() && MemberText(value, "tag") == kDeletedTag ? 1 : 0;
  for (const Json::Value& member : value) marks += CountMarks(member);
  return marks;
}

class RestoredRecords : public HostTest, public testing::WithParamInterface<DeletedRecords> {
 protected:
  RestoredRecords() : request_(SampleRequest(GetParam().request)) {
    Json::Value& seconds = request_.json["second_file_objects"];
    for (const std::string& name : seconds.getMemberNames()) {
      if (seconds[name].isArray()) seconds.removeMember(name);
    }
    if (!GetParam().database.empty()) {
      request_.json["primary_file_object"][GetParam().primary] = SourcePath("phone/" + GetParam().database);
    }
  }

  std::string primary() const { return request_.json["primary_file_object"][GetParam().primary].asString(); }

  // The result with the records of every chunk file that it lists in the place of the file's path.
  Json::Value Package(const Request& request) const {
    const bool is_class_based = GetParam().request.ends_with(".new");
    const Outcome outcome = is_class_based ? RunNew(request) : Run(request);
    EXPECT_EQ(outcome.answer, QX_OK) << LogText();
    EXPECT_EQ(outcome.kinds.size(), 1) << LogText();
    Json::Value result = outcome.result;
    InlineChunks(result);
    return result;
  }

  static void InlineChunks(Json::Value& value) {
    if (value.isString() && value.asString().ends_with(".json") &&
        fs::is_regular_file(NativePath(value.asString()))) {
      value = ReadJsonFile(value);
      return;
    }
    for (Json::Value& member : value) InlineChunks(member);
  }

  // A copy of the primary database as it is now, outside the phone.
  std::string CopyOfPrimary() {
    const std::string name = primary().substr(primary().find_last_of("/\\") + 1);
    return MakeFile("untouched/" + name, FileBytes(primary()));
  }

  Request WithSecondCopy(const std::string& path) const {
    Request request = request_;
    request.json["second_file_objects"][GetParam().queue].append(path);
    return request;
  }

  Request request_;
};

INSTANTIATE_TEST_SUITE_P(, RestoredRecords, testing::ValuesIn(kCases),
                         [](const auto& row) { return row.param.name; });

TEST_P(RestoredRecords, ComeBackWhole) {
  const Json::Value live = Package(request_);
  const std::string untouched = CopyOfPrimary();
  RunSql(primary(), GetParam().deletion);
  const Json::Value without_them = Package(request_);
  const Json::Value restored = Package(WithSecondCopy(untouched));

  Json::Value expected = live, deleted = without_them, actual = restored;
  for (Json::Value* result : {&expected, &deleted, &actual}) {
    RemoveMarks(*result, GetParam());
    if (!GetParam().keeps_places) SortLists(*result);
  }
  ASSERT_NE(deleted, expected) << "The deletion took away nothing that the result shows.";
  EXPECT_EQ(actual, expected);
  const int added_marks = CountMarks(restored) - CountMarks(live);
  EXPECT_EQ(added_marks, GetParam().added_marks) << JsonToString(restored);
}

}  // namespace
}  // namespace qx::test
