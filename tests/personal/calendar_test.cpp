#include <chrono>

#include "common/json.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr int32_t kKind = 6;

// 700000000 is 03-08-2023 20:26:40.
constexpr const char* kSchema = R"(
    CREATE TABLE CalendarItem (ROWID INTEGER PRIMARY KEY, summary TEXT, description TEXT, start_date REAL,
        end_date REAL, url TEXT, all_day INTEGER, calendar_id INTEGER, location_id INTEGER,
        unique_identifier TEXT, entity_type INTEGER DEFAULT 2);
    CREATE TABLE Calendar (ROWID INTEGER PRIMARY KEY, title TEXT);
    CREATE TABLE Location (ROWID INTEGER PRIMARY KEY, title TEXT, address TEXT, item_owner_id INTEGER);
    CREATE TABLE Identity (display_name TEXT, address TEXT);
    CREATE TABLE Participant (owner_id INTEGER, identity_id INTEGER, is_self INTEGER);
    CREATE TABLE Attachment (owner_id INTEGER, filename TEXT, file_id INTEGER);)";

class Calendar : public HostTest {
 protected:
  Calendar() {
    Configure("ios", "calendar", "CalendarItem", {"ROWID:rowid", "summary", "unique_identifier:unique"});
  }

  std::string MakeCalendar(const std::string& folder, const std::string& script) {
    return MakeDatabase(folder + "/Calendar.sqlitedb", kSchema + script);
  }
  std::string MakeEvents(int count) {
    return MakeCalendar("live",
                        Series(count) + "INSERT INTO CalendarItem (summary) SELECT 'event ' || i FROM n");
  }

  Request TableRequest(const std::string& live) {
    return NewRequest(7).Primary("calendar_file_path", live).Primary("manifest_file_path", Manifest());
  }
  Request ForJob(Request request) const {
    request.json["second_file_objects"]["configer_file_path"] = config_folder();
    return request;
  }
  Json::Value JobEvents(const Request& request) {
    return ReadChunks(PackageNew(ForJob(request), kKind)["msg_file_list"]);
  }
};

TEST_F(Calendar, ReportsAnEventWithItsPlaceAndGuestsOnBothRoads) {
  const auto request = TableRequest(MakeCalendar("live", R"(
      INSERT INTO CalendarItem VALUES (1, 'Dinner', 'Bring wine', 700000000, 700003600, 'https://d.example', 0, 4, 9, 'U1', 2),
                                      (3, 'A reminder', NULL, NULL, NULL, NULL, 0, 4, 0, 'U3', 3);
      INSERT INTO CalendarItem (ROWID) VALUES (2);
      INSERT INTO Calendar VALUES (4, 'Home');
      INSERT INTO Location VALUES (8, '', '1 Main St,' || char(10) || ' Leeds', 1), (9, 'Not its own', '', 0);
      INSERT INTO Identity VALUES ('Me', 'mailto:me@x'), (NULL, 'mailto:ann@x'), ('Ann', 'mailto:ann@x'),
                                  (NULL, 'mailto:bob@x');
      INSERT INTO Participant VALUES (7, 1, 1), (7, NULL, 1), (1, 1, 0), (1, 2, 0), (1, 4, 0), (1, 4, 0), (1, 99, 0);
      INSERT INTO Attachment VALUES (1, 'menu.pdf', NULL))"));
  const Json::Value dinner = JsonOf(R"({
      "utf_Title": "Dinner", "utf_Description": "Bring wine", "utf_Url": "https://d.example", "all_day": 0,
      "start_date": "03-08-2023 20:26:40", "end_date": "03-08-2023 21:26:40", "status": 1, "calendar": "Home",
      "unique_identifier": "U1", "utf_Address": "1 Main St, Leeds", "participants": ["Ann", "bob@x"],
      "attachment_files": [{"file_name": "menu.pdf"}]})");

  const Json::Value table = Package(request, kKind);
  const Json::Value job = JobEvents(request);

  EXPECT_EQ(table.size(), 2U);
  EXPECT_EQ(table[0], dinner);
  EXPECT_EQ(job[0], dinner);
  EXPECT_EQ(table[1], JsonOf(R"({"status": 0})"));
  EXPECT_EQ(job[1], JsonOf(R"({
      "utf_Title": "", "utf_Description": "", "utf_Url": "", "all_day": 0, "start_date": "", "end_date": "",
      "status": 0, "calendar": "", "unique_identifier": "", "utf_Address": ""})"));
}

TEST_F(Calendar, MovesAllDayEventsToMidnightAndOnlyTheJobDropsAnUnknownYear) {
  const auto request = TableRequest(MakeCalendar("live", R"(
      INSERT INTO CalendarItem (all_day, start_date, end_date) VALUES
          (1, strftime('%s', '1604-06-15 08:00:00') - 978307200, NULL), (1, 0, NULL), (1, NULL, 86399), (1, 3600, 90000))"));

  const Json::Value table = Package(request, kKind);
  const Json::Value job = JobEvents(request);

  const std::string midnight = "01-01-2001 00:00:00";
  EXPECT_THAT(Column(table, "start_date"), ElementsAre("06-15-1604 00:00:00", midnight, midnight, midnight));
  EXPECT_THAT(Column(job, "start_date"), ElementsAre("06-15 00:00:00", midnight, midnight, midnight));
  EXPECT_THAT(Column(job, "end_date"),
              ElementsAre("06-15 23:59:59", "", "01-01-2001 15:59:59", "01-01-2001 17:00:00"));
}

TEST_F(Calendar, ReportsARecoveredEventOnceEvenBesideALiveTwin) {
  const std::string insert = "INSERT INTO CalendarItem (summary, unique_identifier) VALUES ";
  const auto older = MakeCalendar("older", insert + "('Gym', 'B'), ('Gym', 'C'), ('Gym', 'A'), ('Vet', 'D')");
  // With a write-ahead log, as on the phone, a reader that began before the merge would not see its rows.
  const auto live = MakeCalendar("live", insert + "('Gym', 'A'); PRAGMA journal_mode = WAL");
  const auto request = TableRequest(live).Seconds("calendar_files_path", {older});

  for (const Json::Value& events : {Package(request, kKind), JobEvents(request)}) {
    EXPECT_THAT(Column(events, "utf_Title"), UnorderedElementsAre("Gym", "Gym", "Vet"));
    EXPECT_THAT(Column(events, "tag"), ElementsAre("", "deleted", "deleted"));
  }
}

TEST_F(Calendar, FindsAnAttachmentAtTheShortestPathThatHoldsItsLiteralName) {
  AddBackupFile("HomeDomain", "Library/Calendar/Attachments/long/map.jpg");
  const auto map = AddBackupFile("HomeDomain", "Library/Calendar/map.jpg.1");
  AddBackupFile("HomeDomain", "Library/a-b");
  RunSql(Manifest(), "INSERT INTO Files VALUES ('folder', 'HomeDomain', 'map.jpg', 2, NULL)");
  const auto request = TableRequest(MakeCalendar("live", R"(
      INSERT INTO CalendarItem (ROWID) VALUES (1);
      INSERT INTO Attachment (owner_id, filename) VALUES (1, 'Map.JPG'), (1, 'a_b'), (1, '%.x'), (1, NULL))"))
                           .Param(backup());
  Json::Value expected = JsonOf(R"([{"file_name": "Map.JPG", "media_type": 0}, {"file_name": "a_b"},
                                    {"file_name": "%.x", "media_type": -1}, {"file_name": ""}])");
  expected[0]["file_path"] = map;

  EXPECT_EQ(Package(request, kKind)[0]["attachment_files"], expected);
  EXPECT_EQ(JobEvents(request)[0]["attachment_files"], expected);
}

TEST_F(Calendar, FindsEachOfNamesThatOverlapAtItsOwnShortestPath) {
  const auto img_12 = AddBackupFile("HomeDomain", "Library/IMG_12.jpg");
  const auto photo = AddBackupFile("HomeDomain", "Library/Calendar/photo-IMG_1.jpg");
  const auto request = TableRequest(MakeCalendar("live", R"(
      INSERT INTO CalendarItem (ROWID) VALUES (1);
      INSERT INTO Attachment (owner_id, filename) VALUES
          (1, 'IMG_1'), (1, 'IMG_1.jpg'), (1, 'G_1'), (1, 'G_12.jpg'), (1, 'o-img'), (1, 'MG_12.JPG.x'))"))
                           .Param(backup());

  EXPECT_THAT(Column(Package(request, kKind)[0]["attachment_files"], "file_path"),
              ElementsAre(img_12, photo, img_12, img_12, photo, ""));
}

// Each position of such a path begins the name anew.
TEST_F(Calendar, LongNamesCostTimeInStepWithTheirLengthAndAStopIsHeard) {
  const std::string name(64000, 'a');
  RunSql(Manifest(), "INSERT INTO Files VALUES ('ab01', 'HomeDomain', 'Library/' || " + SqlText(name + 'a') +
                         ", 1, NULL)");
  const auto request = TableRequest(MakeCalendar("live",
                                                 "INSERT INTO CalendarItem (ROWID) VALUES (1);"
                                                 "INSERT INTO Attachment (owner_id, filename) VALUES (1, " +
                                                     SqlText(name) + ")"))
                           .Param(backup());
  const auto started = std::chrono::steady_clock::now();

  EXPECT_EQ(Package(request, kKind)[0]["attachment_files"][0]["file_path"], JoinPath(backup(), "ab01"));
  StopAtRow("FROM Files");
  EXPECT_EQ(RunNew(ForJob(request)).answer, QX_STOPPED);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST_F(Calendar, OnlyTheHandlerTakesNamesFromTheTableOfFiles) {
  const auto request = TableRequest(MakeCalendar("live", R"(
      CREATE TABLE AttachmentFile (ROWID INTEGER PRIMARY KEY, filename TEXT);
      INSERT INTO AttachmentFile VALUES (5, 'new.pdf');
      INSERT INTO CalendarItem (ROWID) VALUES (1);
      INSERT INTO Attachment VALUES (1, 'a', 5), (1, 'b', 6))"));

  EXPECT_THAT(Column(Package(request, kKind)[0]["attachment_files"], "file_name"), ElementsAre("new.pdf"));
  EXPECT_THAT(Column(JobEvents(request)[0]["attachment_files"], "file_name"), ElementsAre("a", "b"));
}

TEST_F(Calendar, TheJobWritesAThousandEventsAFile) {
  const Json::Value result = PackageNew(ForJob(TableRequest(MakeEvents(2001))), kKind);

  EXPECT_EQ(result["size"], 2001);
  EXPECT_THAT(FileNames(result["msg_file_list"]),
              ElementsAre("DataAnalysis_Calendar_0.json", "DataAnalysis_Calendar_1.json",
                          "DataAnalysis_Calendar_2.json"));
  EXPECT_THAT(Column(ReadJsonFile(result["msg_file_list"][2]), "utf_Title"), ElementsAre("event 2001"));
  EXPECT_EQ(PackageNew(ForJob(TableRequest(MakeCalendar("empty", ""))), kKind), JsonOf(R"({"size": 0})"));
}

TEST_F(Calendar, AStopAmongTheEventsLeavesNoResultOnEitherRoad) {
  const Request request = TableRequest(MakeEvents(3));
  constexpr const char* kEvents = "FROM CalendarItem WHERE entity_type = 2";

  StopAtRow(kEvents, 2);
  const Outcome table = Run(request);
  EXPECT_EQ(table.answer, QX_STOPPED);
  EXPECT_THAT(table.kinds, IsEmpty());
  EXPECT_THAT(LogLines(), testing::Contains("1 IOSCalendarDataPackage stoped!"));

  Init();
  StopAtRow(kEvents, 2);
  const Outcome job = RunNew(ForJob(request));
  EXPECT_EQ(job.answer, QX_STOPPED);
  EXPECT_THAT(job.kinds, IsEmpty());
  EXPECT_THAT(LogLines(), testing::Contains("1 IosCalendarQxDataPackage::AnalyseDatabase stoped!"));
  EXPECT_FALSE(PathExists(TempPath("DataAnalysis_Calendar_0.json")));
}

// The backup's paths are many and may be long, so the search for attachments heeds a stop of its own.
TEST_F(Calendar, AStopWhileAttachmentsAreSoughtLeavesNoResultOnEitherRoad) {
  AddBackupFile("HomeDomain", "Library/menu.pdf");
  const Request request =
      TableRequest(MakeCalendar("live", "INSERT INTO Attachment VALUES (1, 'menu.pdf', NULL)"))
          .Param(backup());

  AtEnd("FROM Files", QXDataPackageStop);
  const Outcome table = Run(request);
  EXPECT_EQ(table.answer, QX_STOPPED);
  EXPECT_THAT(table.kinds, IsEmpty());
  EXPECT_THAT(LogLines(), testing::Contains("1 IOSCalendarDataPackage stoped!"));

  Init();
  AtEnd("FROM Files", QXDataPackageStop);
  const Outcome job = RunNew(ForJob(request));
  EXPECT_EQ(job.answer, QX_STOPPED);
  EXPECT_THAT(job.kinds, IsEmpty());
  EXPECT_THAT(LogLines(), testing::Contains("1 IosCalendarQxDataPackage::AnalyseDatabase stoped!"));
}

TEST_F(Calendar, TheJobNeedsAConfigurationAndEventsButNoSoundManifest) {
  Request request = ForJob(TableRequest(MakeEvents(1)));
  EXPECT_EQ(
      RunNew(request.Primary("manifest_file_path", MakeFile("text", std::string(200, 'x')))).result["size"],
      1);

  EXPECT_EQ(RunNew(ForJob(TableRequest(MakeDatabase("other.db", "CREATE TABLE t (a)")))).answer,
            QX_SQL_PREPARE_ERROR);
}

TEST_F(Calendar, RefusesSecondCopiesThatAreNotNamedInAListOfTextsOnEitherRoad) {
  const Request live = ForJob(TableRequest(MakeEvents(1)));
  for (const char* copies : {R"("older.db")", "[1]", R"({"a": "older.db"})", "null"}) {
    Request request = live;
    request.json["second_file_objects"]["calendar_files_path"] = JsonOf(copies);
    EXPECT_EQ(Filter(request), QX_PARAM_ERROR) << copies;
    EXPECT_THAT(RunNew(request), testing::FieldsAre(QX_PARAM_ERROR, IsEmpty(), testing::_, testing::_));
  }
}

// The configuration is the host's: a merge without it fails, and creates it nowhere.
TEST_F(Calendar, TheJobMergesOnlyWhatThereIsAndCreatesNoConfiguration) {
  const std::string at_root = JoinPath("", "QXDataConfiger.db");
  const bool was_at_root = PathExists(at_root);
  WriteFile(TempPath("empty/QXDataConfiger.db"), "");
  const Request live = TableRequest(MakeEvents(2));
  const Request no_copies = Request(live).Seconds("calendar_files_path", {});
  const Request merge = Request(live).Seconds("calendar_files_path", {MakeCalendar("older", "")});
  const std::string none;  // no "configer_file_path"

  for (const auto& [request, folder, code] :
       {std::tuple(live, none, QX_OK), std::tuple(no_copies, none, QX_OK),
        std::tuple(merge, none, QX_FILTER_ERROR), std::tuple(merge, TempPath("missing"), QX_FILTER_ERROR),
        std::tuple(merge, temp(), QX_FILTER_ERROR),
        std::tuple(merge, TempPath("empty"), QX_LOAD_CONFIG_ERROR)}) {
    Request job = request;
    if (!folder.empty()) job.json["second_file_objects"]["configer_file_path"] = folder;
    const Outcome outcome = RunNew(job);
    EXPECT_EQ(outcome.answer, code) << folder;
    if (code == QX_OK) {
      EXPECT_THAT(Column(ReadChunks(outcome.result["msg_file_list"]), "tag"), ElementsAre("", ""));
    }
  }
  EXPECT_FALSE(PathExists(TempPath("QXDataConfiger.db")));
  EXPECT_FALSE(PathExists(TempPath("missing")));
  if (!was_at_root) {
    EXPECT_FALSE(PathExists(at_root));
    RemoveFile(at_root);
  }
}

TEST_F(Calendar, TheJobPutsOneSeparatorBeforeItsFiles) {
  Request request = ForJob(TableRequest(MakeEvents(1)));
  request.json["temp_folder"] = temp() + kPathSeparator;

  EXPECT_EQ(PackageNew(request, kKind)["msg_file_list"],
            JsonArray(std::vector{TempPath("DataAnalysis_Calendar_0.json")}));
}

TEST_F(Calendar, TheJobDeliversWhatACutShortCalendarStillHoldsThoughItsMergeFails) {
  const auto live = MakeEvents(5000);
  CutShort(live, 0.7);

  const auto outcome = RunNew(ForJob(TableRequest(live)));

  EXPECT_EQ(outcome.answer, QX_SQL_STEP_ERROR);
  EXPECT_THAT(Column(ReadChunks(outcome.result["msg_file_list"]), "utf_Title"),
              testing::Contains("event 500"))
      << LogText();
}

TEST_F(Calendar, TheJobDeliversTheLiveEventsAndFailsWhenAnOlderCopyIsDamaged) {
  const auto older = MakeCalendar("older", Series(2000) +
                                               "INSERT INTO CalendarItem (summary, unique_identifier) "
                                               "SELECT 'older ' || i, 'O' || i FROM n");
  DamageLastRows(older, "CalendarItem");
  const Request request = TableRequest(MakeEvents(1)).Seconds("calendar_files_path", {older});

  const auto outcome = RunNew(ForJob(request));

  EXPECT_EQ(outcome.answer, QX_SQL_STEP_ERROR);
  EXPECT_THAT(Column(ReadChunks(outcome.result["msg_file_list"]), "utf_Title"),
              testing::IsSupersetOf({"event 1", "older 1"}));
  EXPECT_THAT(LogText(), HasSubstr("is damaged"));
}

TEST_F(Calendar, TheJobDeliversTheLiveEventsAndFailsWhenACopyHoldsNoCalendar) {
  const auto other = MakeDatabase("other/Calendar.sqlitedb", "CREATE TABLE sms (address TEXT, body TEXT)");
  const Request request = TableRequest(MakeEvents(1)).Seconds("calendar_files_path", {other});

  const auto outcome = RunNew(ForJob(request));

  EXPECT_EQ(outcome.answer, QX_SQL_STEP_ERROR);
  EXPECT_THAT(Column(ReadChunks(outcome.result["msg_file_list"]), "utf_Title"), ElementsAre("event 1"));
  EXPECT_THAT(LogText(), HasSubstr("holds none of the tables to merge"));
}

}  // namespace
}  // namespace qx::test
