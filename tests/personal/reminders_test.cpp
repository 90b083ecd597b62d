#include "common/text.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr int32_t kKind = 7;
constexpr const char* kHomeFiles = "Library/Reminders/Container_v1/Files/";

constexpr const char* kCalendarForm = R"(
    CREATE TABLE CalendarItem (ROWID INTEGER PRIMARY KEY, summary TEXT, description TEXT, priority INTEGER, url TEXT,
        completion_date REAL, start_date REAL, calendar_id INTEGER, unique_identifier TEXT, entity_type INTEGER);
    CREATE TABLE Calendar (ROWID INTEGER PRIMARY KEY, title TEXT);
    CREATE TABLE Location (ROWID INTEGER PRIMARY KEY, title TEXT, address TEXT);
    CREATE TABLE Alarm (calendaritem_owner_id INTEGER, location_id INTEGER);
    INSERT INTO CalendarItem VALUES (1, 'Milk', 'Oat', 5, 'https://m.example', 1, 0, 4, 'U1', 3),
        (2, 'Post', NULL, NULL, NULL, NULL, NULL, 0, NULL, 3), (3, 'An event', NULL, 0, NULL, NULL, 0, 4, 'U3', 2);
    INSERT INTO Calendar VALUES (4, 'Shopping');
    INSERT INTO Location VALUES (1, 'Shop', '1 Main St'), (2, 'Office', '');
    INSERT INTO Alarm VALUES (1, 1), (1, 2), (2, 2);)";

// Two tables of the Core Data store share these.
const std::string kReminderColumns =
    R"(Z_PK INTEGER PRIMARY KEY, ZTITLE VARCHAR, ZLIST INTEGER, ZNOTES VARCHAR,
    ZCOMPLETED INTEGER, ZDISPLAYDATEDATE TIMESTAMP, ZPRIORITY INTEGER, ZFLAGGED INTEGER,
    ZDACALENDARITEMUNIQUEIDENTIFIER VARCHAR, ZMARKEDFORDELETION INTEGER DEFAULT 0)";
const std::string kObjectForm = "CREATE TABLE ZREMCDOBJECT (" + kReminderColumns + R"(, ZTITLE1 VARCHAR,
    ZNAME VARCHAR, ZNAME2 VARCHAR, ZPERSONID VARCHAR, ZCKIDENTIFIER VARCHAR, ZFILENAME VARCHAR, ZSHA512SUM VARCHAR,
    ZREMINDER INTEGER, ZREMINDER1 INTEGER, ZREMINDER2 INTEGER, ZALARM INTEGER, ZURL VARCHAR);
    CREATE TABLE ZREMCDREPLICAMANAGER (ZIDENTIFIER VARCHAR);)";
const std::string kReminderForm = kObjectForm + "CREATE TABLE ZREMCDREMINDER (" + kReminderColumns + ");";

class Reminders : public HostTest {
 protected:
  Request RemindersRequest(const std::string& script) {
    const auto live = MakeDatabase("store" + std::to_string(++stores_) + ".sqlite", script);
    return NewRequest(8)
        .Primary("reminder_file_path", live)
        .Primary("manifest_file_path", Manifest())
        .Param(backup());
  }
  Json::Value Read(const std::string& script) { return Package(RemindersRequest(script), kKind); }

 private:
  int stores_ = 0;
};

TEST_F(Reminders, ReadsTheItemsOfACalendarThatWasNeverMerged) {
  EXPECT_EQ(Read(kCalendarForm), JsonOf(R"([
      {"utf_Title": "Milk", "utf_Description": "Oat", "priority": 5, "url": "https://m.example", "status": 1,
       "start_date": "01-01-2001 00:00:00", "unique_identifier": "U1", "is_deleted": 0, "utf_List": "Shopping",
       "utf_Address": "1 Main St"},
      {"utf_Title": "Post", "status": 0, "is_deleted": 0, "utf_Address": "Office"}])"));
}

TEST_F(Reminders, ReadsAStoreWhereEverythingIsAnObject) {
  const Json::Value result = Read(kObjectForm + R"(
      INSERT INTO ZREMCDOBJECT (Z_PK, ZNAME, ZNAME2, ZMARKEDFORDELETION) VALUES (1, NULL, 'Shopping', 0), (2, 'Gone', 'x', 1);
      INSERT INTO ZREMCDOBJECT (Z_PK, ZTITLE1, ZLIST, ZNOTES, ZCOMPLETED, ZDISPLAYDATEDATE, ZPRIORITY, ZFLAGGED,
          ZDACALENDARITEMUNIQUEIDENTIFIER) VALUES (3, 'Milk', 1, 'Oat', 0, 60, 5, 1, 'U1');
      INSERT INTO ZREMCDOBJECT (Z_PK, ZTITLE1, ZLIST, ZMARKEDFORDELETION)
          VALUES (4, 'Marked', 1, 1), (5, 'List deleted', 2, 0), (6, 'List missing', 99, 0), (7, 'No list', NULL, 0);
      INSERT INTO ZREMCDOBJECT (Z_PK, ZREMINDER, ZALARM, ZTITLE) VALUES (8, 3, NULL, NULL), (9, NULL, 8, 'Shop');
      INSERT INTO ZREMCDOBJECT (ZREMINDER2, ZURL) VALUES (3, 'https://first.example'), (3, 'https://second.example'))");

  EXPECT_EQ(result[0], JsonOf(R"({
      "utf_Title": "Milk", "utf_List": "Shopping", "utf_Description": "Oat", "status": 0, "priority": 5, "flagged": 1,
      "start_date": "01-01-2001 00:01:00", "unique_identifier": "U1", "rowid": 3, "deleted_mark": 0, "is_deleted": 0,
      "media_info": null, "utf_Address": "Shop", "url": "https://first.example"})"));
  EXPECT_THAT(Column(result, "tag"), ElementsAre("", "deleted", "deleted", "deleted", "deleted"));
  EXPECT_EQ(result[2]["utf_List"], "Gone");
}

TEST_F(Reminders, TakesListsFromTheirOwnTableWhenThereIsOneAndTagsRecoveredReminders) {
  const std::string store = kReminderForm + R"(
      INSERT INTO ZREMCDOBJECT (Z_PK, ZNAME2) VALUES (1, 'Object'), (2, 'Other object');
      INSERT INTO ZREMCDREMINDER (Z_PK, ZTITLE, ZLIST) VALUES (1, 'Milk', 1), (2, 'Post', 2), (3, NULL, 1);)";
  EXPECT_THAT(Column(Read(store), "utf_List"), ElementsAre("Object", "Other object"));

  Configure("ios", "reminder", "ZREMCDREMINDER", {"Z_PK:rowid", "ZTITLE:unique", "ZLIST"});
  const auto older = MakeDatabase(
      "older.sqlite", store + "INSERT INTO ZREMCDREMINDER (Z_PK, ZTITLE, ZLIST) VALUES (4, 'Eggs', 1)");
  const Json::Value result = Package(RemindersRequest(store + R"(
      CREATE TABLE ZREMCDBASELIST (Z_PK INTEGER PRIMARY KEY, ZNAME VARCHAR);
      INSERT INTO ZREMCDBASELIST VALUES (1, 'Shopping'), (2, NULL))")
                                         .Seconds("reminder_files_path", {older}),
                                     kKind);

  EXPECT_THAT(Column(result, "utf_List"), ElementsAre("Shopping", "", "Shopping"));
  EXPECT_THAT(Column(result, "tag"), ElementsAre("", "deleted", "deleted"));
}

TEST_F(Reminders, PlacesAttachmentsByIdentifierUnderTheAccountOfTheReplicaOrOfTheManifest) {
  const std::string photo = kHomeFiles + std::string("Account-FOUND/Attachment-A1/photo.JPG");
  AddBackupFile("HomeDomain", kHomeFiles + std::string("Account-WRONG/Attachment-A11/photo.JPG"));
  const auto in_backup = AddBackupFile("HomeDomain", photo);
  const std::string store = kObjectForm + R"(
      INSERT INTO ZREMCDOBJECT (Z_PK, ZTITLE1) VALUES (1, 'Milk');
      INSERT INTO ZREMCDOBJECT (ZREMINDER1, ZCKIDENTIFIER, ZFILENAME) VALUES (1, 'A1', 'photo.JPG'), (1, 'A2', ''), (1, NULL, 'x');)";
  Json::Value expected = JsonOf(R"({"media_identifier": "A1", "media_name": "photo.JPG", "media_type": 0})");
  expected["media_path"] = in_backup;
  expected["media_device_path"] = photo;

  const Json::Value found = Read(store)[0]["media_info"];
  const Json::Value stated =
      Read(store + "INSERT INTO ZREMCDREPLICAMANAGER VALUES ('OLD/1'), ('OWN/2')")[0]["media_info"];

  EXPECT_EQ(found[0], expected);
  EXPECT_EQ(found[1]["media_device_path"], kHomeFiles + std::string("Account-FOUND/Attachment-A2/Image.png"));
  EXPECT_EQ(found[2], JsonOf(R"({"media_name": "x"})"));
  EXPECT_EQ(stated[0]["media_device_path"], kHomeFiles + std::string("Account-OWN/Attachment-A1/photo.JPG"));
}

TEST_F(Reminders, PlacesAttachmentsByDigestInTheHomeDomainOrInTheAppsGroup) {
  const std::string store = kReminderForm + R"(
      INSERT INTO ZREMCDREMINDER (Z_PK, ZTITLE) VALUES (1, 'Milk');
      INSERT INTO ZREMCDOBJECT (ZPERSONID, ZNAME, ZCKIDENTIFIER) VALUES ('PRIMARY-CLOUDKIT', 'iCloud', 'CLOUD');
      INSERT INTO ZREMCDOBJECT (ZREMINDER2, ZFILENAME, ZSHA512SUM) VALUES (1, 'a.PNG', 'd1'), (1, NULL, 'd2');)";
  const std::string home_path = kHomeFiles + std::string("Account-OWN/Attachments/d1.PNG");
  const auto in_home = AddBackupFile("HomeDomain", home_path);
  const auto in_group = AddBackupFile("AppDomainGroup-group.com.apple.reminders",
                                      "Container_v1/Files/Account-CLOUD/Attachments/d1.PNG");

  const Json::Value home = Read(store + "INSERT INTO ZREMCDREPLICAMANAGER VALUES ('OWN/2')")[0]["media_info"];
  const Json::Value group = Read(store + "CREATE TABLE ZREMCDDUEDATEDELTAALERT (Z_PK)")[0]["media_info"];

  EXPECT_EQ(home[0]["media_path"], in_home);
  EXPECT_EQ(group[0]["media_path"], in_group);
  EXPECT_EQ(group[1]["media_device_path"], "Container_v1/Files/Account-CLOUD/Attachments/d2.jpeg");
  EXPECT_THAT(Column(group, "media_type"), ElementsAre("0", ""));
  EXPECT_THAT(Column(group, "real_file_name"), ElementsAre("a.PNG", ""));
  EXPECT_TRUE(Read(store)[0]["media_info"].isNull()) << "the home domain needs a replica";
}

// Signing out of iCloud deletes the account with its reminders; the account's object names the folder of
// their files.
TEST_F(Reminders, TheSampleConfigurationKeepsTheFilesOfRemindersDeletedWithTheirAccount) {
  UseSampleConfiguration();
  const std::string schema =
      kReminderForm + "CREATE TABLE ZREMCDDUEDATEDELTAALERT (Z_PK INTEGER PRIMARY KEY);";
  const auto older = MakeDatabase("older/store.sqlite", schema + R"(
      INSERT INTO ZREMCDOBJECT (Z_PK, ZPERSONID, ZNAME, ZCKIDENTIFIER) VALUES (1, 'PRIMARY-CLOUDKIT', 'iCloud', 'CLOUD');
      INSERT INTO ZREMCDREMINDER (Z_PK, ZTITLE, ZDACALENDARITEMUNIQUEIDENTIFIER) VALUES (1, 'Milk', 'R1');
      INSERT INTO ZREMCDOBJECT (Z_PK, ZREMINDER2, ZFILENAME, ZSHA512SUM) VALUES (2, 1, 'a.PNG', 'd1');)");
  const auto in_group = AddBackupFile("AppDomainGroup-group.com.apple.reminders",
                                      "Container_v1/Files/Account-CLOUD/Attachments/d1.PNG");

  const Json::Value result = Package(RemindersRequest(schema).Seconds("reminder_files_path", {older}), kKind);

  ASSERT_EQ(result.size(), 1U);
  EXPECT_EQ(result[0]["tag"], "deleted");
  EXPECT_EQ(result[0]["media_info"][0]["media_path"], in_group);
}

TEST_F(Reminders, AStopLeavesNoResultAndIsLoggedOnlyInTheAppsStore) {
  const std::string store =
      kCalendarForm + kObjectForm + "INSERT INTO ZREMCDOBJECT (Z_PK, ZTITLE1) VALUES (1, 'Milk')";
  const std::pair<const char*, bool> cases[] = {{"FROM CalendarItem WHERE entity_type = 3", false},
                                                {"REMINDER_ITEM.is_deleted AS is_deleted", true}};
  for (const auto& [sql, is_logged] : cases) {
    Init();
    const size_t log_before = LogText().size();
    StopAtRow(sql);
    const Outcome outcome = Run(RemindersRequest(store));
    EXPECT_EQ(outcome.answer, QX_STOPPED) << sql;
    EXPECT_THAT(outcome.kinds, IsEmpty()) << sql;
    EXPECT_EQ(Contains(LogText().substr(log_before), "1 IOSReminderDataPackage stoped!"), is_logged) << sql;
  }
}

TEST_F(Reminders, DeliversTheCalendarsItemsWhenTheStoreCannotBeReadButNothingWithoutItsInputs) {
  Request request = RemindersRequest(kCalendarForm + std::string("CREATE TABLE ZREMCDOBJECT (Z_PK)"));
  const auto partial = RunHandler(request);
  EXPECT_EQ(partial.answer, QX_SQL_PREPARE_ERROR);
  EXPECT_THAT(Column(partial.result, "utf_Title"), ElementsAre("Milk", "Post"));

  Request without_manifest = request;
  without_manifest.json["primary_file_object"].removeMember("manifest_file_path");
  for (const Request& lacking : {without_manifest, request.Param("")}) {
    const auto outcome = RunHandler(lacking);
    EXPECT_EQ(outcome.answer, QX_PARAM_ERROR);
    EXPECT_THAT(outcome.kinds, IsEmpty());
  }
}

}  // namespace
}  // namespace qx::test
