#include "personal/reminders/objectstore.h"

#include <unordered_set>

#include "common/json.h"
#include "common/lookup.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"
#include "common/sqlite/sqlite3wrapper.h"
#include "personal/reminders/attachments.h"

namespace qx::reminders {
namespace {

// What differs between the forms of the store. The first four are pieces of SQL.
struct Form {
  std::string reminder_table;
  std::string title;
  std::string list_table;
  std::string list_name;
  AttachmentLayout attachments = AttachmentLayout::ByIdentifier;
};

constexpr std::string_view kListTable = "ZREMCDBASELIST";

// Core Data numbers the columns that several kinds of object would name alike, differently in each version.
// Empty when there is no such column.
std::string GetReminderListNameColumns(SqliteDatabase& database) {
  std::vector<std::string> names = GetColumnNames(database, kObjectTable);
  std::erase_if(names, [](std::string_view name) {
    const bool is_numbered = name.size() == 6 && name.back() >= '0' && name.back() <= '9';
    return name.substr(0, name.size() - (is_numbered ? 1 : 0)) != "ZNAME";
  });
  if (names.empty()) return {};
  std::string expression;
  for (size_t i = 0; i + 1 < names.size(); ++i) expression += "ifnull(REMINDER_LIST." + names[i] + ", ";
  return expression + "REMINDER_LIST." + names.back() + std::string(names.size() - 1, ')');
}

AttachmentLayout FindAttachmentLayout(SqliteDatabase& database) {
  if (!TableHasColumn(database, kObjectTable, "ZSHA512SUM")) return AttachmentLayout::ByIdentifier;
  // This table came with the version that moved the files to the app's group.
  return CheckIsTableExist(database, "ZREMCDDUEDATEDELTAALERT") ? AttachmentLayout::ByDigestInGroup
                                                                : AttachmentLayout::ByDigestInHome;
}

Form FindForm(SqliteDatabase& database) {
  const std::string objects(kObjectTable);
  if (!CheckIsTableExist(database, kReminderTable)) {
    return {objects, "ZTITLE1", objects, GetReminderListNameColumns(database)};
  }
  const bool has_lists = CheckIsTableExist(database, kListTable);
  return {std::string(kReminderTable), "ZTITLE", has_lists ? std::string(kListTable) : objects,
          has_lists ? "REMINDER_LIST.ZNAME" : "REMINDER_LIST.ZNAME2", FindAttachmentLayout(database)};
}

std::string RemindersWithLists(const Form& form) {
  return " FROM " + form.reminder_table + " AS REMINDER_ITEM LEFT JOIN " + form.list_table +
         " AS REMINDER_LIST ON REMINDER_LIST.Z_PK = REMINDER_ITEM.ZLIST ";
}

std::string RemindersQuery(const Form& form) {
  return "SELECT REMINDER_ITEM." + form.title + " AS utf_Title, " + form.list_name + " AS utf_List, " +
         AppleTimeSql("REMINDER_ITEM.ZDISPLAYDATEDATE", kMonthFirstFormat) + R"( AS start_date,
                 REMINDER_ITEM.ZNOTES AS utf_Description, REMINDER_ITEM.ZCOMPLETED AS status,
                 REMINDER_ITEM.ZPRIORITY AS priority, REMINDER_ITEM.ZFLAGGED AS flagged,
                 REMINDER_ITEM.ZDACALENDARITEMUNIQUEIDENTIFIER AS unique_identifier,
                 REMINDER_ITEM.Z_PK AS rowid, REMINDER_ITEM.ZMARKEDFORDELETION AS deleted_mark,
                 REMINDER_ITEM.is_deleted AS is_deleted)" +
         RemindersWithLists(form) + "WHERE utf_Title IS NOT NULL";
}

// Deleting a list leaves its reminders unmarked. A list in the table of lists loses its name when it goes.
std::unordered_set<int64_t> ReadOrphans(SqliteDatabase& database, const Form& form) {
  const std::string list_is_gone = form.list_table == kListTable
                                       ? "REMINDER_LIST.ZNAME IS NULL"
                                       : "REMINDER_LIST.ZMARKEDFORDELETION IS NOT 0";
  SqliteStatement rows =
      QuerySideTable(database, "SELECT REMINDER_ITEM.Z_PK" + RemindersWithLists(form) +
                                   "WHERE REMINDER_ITEM.ZMARKEDFORDELETION = 0 AND " + list_is_gone);
  std::unordered_set<int64_t> orphans;
  while (rows.Next()) orphans.insert(rows.ColumnInt64(0));
  return orphans;
}

ById<std::string> GetReminderAlarmAddress(SqliteDatabase& database) {
  constexpr std::string_view kSql = R"(
      SELECT alarm.ZREMINDER, place.ZTITLE
      FROM ZREMCDOBJECT AS place JOIN ZREMCDOBJECT AS alarm ON alarm.Z_PK = place.ZALARM
      WHERE place.ZTITLE IS NOT NULL ORDER BY alarm.Z_PK, place.Z_PK)";
  return ReadTextsById(QuerySideTable(database, kSql, {}));
}

ById<std::string> GetReminderUrls(SqliteDatabase& database) {
  ById<std::string> urls;
  SqliteStatement rows = QuerySideTable(
      database, "SELECT ZREMINDER1, ZREMINDER2, ZURL FROM ZREMCDOBJECT WHERE ZURL IS NOT NULL", {});
  while (rows.Next()) {
    for (const int column : {0, 1}) urls.try_emplace(rows.ColumnInt64(column), rows.ColumnTextView(2));
  }
  return urls;
}

// The objects that belong to reminders.
struct Details {
  Attachments attachments;
  ById<std::string> addresses;
  ById<std::string> urls;

  void AddTo(int64_t id, Json::Value& reminder) {
    const auto add = [&](Json::StaticString key, const std::string* text) {
      if (text != nullptr && !text->empty()) reminder[key] = *text;
    };
    reminder["media_info"_key] = attachments.Of(id);
    add("utf_Address"_key, FindIn(addresses, id));
    add("url"_key, FindIn(urls, id));
  }
};

}  // namespace

void ReadObjectStoreReminders(JobRun& run, SqliteDatabase& database, SqliteDatabase& manifest,
                              const std::string& backup_folder, Json::Value& reminders) {
  const Form form = FindForm(database);
  SqliteStatement rows = database.Prepare(RemindersQuery(form));
  if (!rows) {
    SQLite3Wrapper::SQLiteErrorLog(database);
    run.Fail(SdkResult::SqlPrepareError);
    return;
  }
  if (!run.NextRow(rows)) return;

  const std::unordered_set<int64_t> orphans = ReadOrphans(database, form);
  Details details{Attachments(database, manifest, backup_folder, form.attachments),
                  GetReminderAlarmAddress(database), GetReminderUrls(database)};
  do {
    Json::Value& reminder = reminders.append(RowToJson(rows));
    const int64_t id = MemberInt64(reminder, "rowid");
    if (MemberInt64(reminder, "is_deleted") != 0 || MemberInt64(reminder, "deleted_mark") != 0 ||
        orphans.contains(id)) {
      TagDeleted(reminder);
    }
    if (id != 0) details.AddTo(id, reminder);
  } while (run.NextRow(rows));
}

}  // namespace qx::reminders
