#include "support/calllog.h"

namespace qx::test {
namespace {

using AndroidCallHistory = CallLogTest;
constexpr int32_t kKind = 0;

TEST_F(AndroidCallHistory, ReportsACallInLocalTime) {
  SetTimeZone("JST-9");
  const auto live = MakeCallLogFrom("live", R"(
      INSERT INTO calls VALUES (1, '+15550100', 1688493909123, 42, 2, 'Zoë', 'US'),
                               (2, '555', NULL, 0, 3, '', NULL))");

  EXPECT_EQ(Package(CallLogRequest(live), kKind), JsonOf(R"({"callhistory": [
      {"number": "+15550100", "calling_date": "07 - 05 - 2023 03:05 : 09", "duration": 42, "type": "outgoing",
       "name": "Zoë", "countryiso": "US"},
      {"number": "555", "duration": 0, "type": "missed"}]})"));
  EXPECT_THAT(LogLines(),
              testing::IsSupersetOf({"1 type 3 QXDataPackage start", "1 type 3 QXDataPackage end"}));
}

TEST_F(AndroidCallHistory, NamesEveryTypeAndSurvivesOddOnes) {
  const auto live = MakeCallLogFrom(
      "live",
      "INSERT INTO calls (type) VALUES (1), (4), (5), (6), (7), (8), (-1), (NULL), (2.5), ('x'), (1 << 40)");

  EXPECT_THAT(Column(Package(CallLogRequest(live), kKind)["callhistory"], "type"),
              ElementsAre("incomming", "voicemail", "rejected", "blocked", "answered_externally",
                          "unknow, type id 8", "unknow, type id -1", "unknow, type id 0", "outgoing",
                          "unknow, type id 0", "unknow, type id 1099511627776"));
}

TEST_F(AndroidCallHistory, ReportsCallsThatOnlyAnOlderCopyHolds) {
  const auto live = MakeCallLog("live", {"Ann"});
  const auto older = MakeCallLog("older", {"Ann", "Bob"});

  EXPECT_THAT(Callers(Package(CallLogRequest(live, {older}), kKind)), ElementsAre("Ann", "Bob"));
}

TEST_F(AndroidCallHistory, ReportsACallWithoutNameOnceWhateverTheCopiesThatHoldIt) {
  const std::string calls = "INSERT INTO calls (number, date, type) VALUES ('555', 1688493909000, 1)";
  const auto live = MakeCallLogFrom("live", calls);
  const auto older = MakeCallLogFrom("older", calls + ", ('556', 1688493909000, 3)");
  const auto oldest = MakeCallLogFrom("oldest", calls + ", ('556', 1688493909000, 3)");

  const Json::Value result = Package(CallLogRequest(live, {older, oldest}), kKind);

  EXPECT_THAT(Column(result["callhistory"], "number"), ElementsAre("555", "556"));
}

TEST_F(AndroidCallHistory, TellsNoCallsFromCallsThatCannotBeRead) {
  const auto none = RunHandler(CallLogRequest(MakeDatabase("other.db", "CREATE TABLE other (a)")));
  EXPECT_EQ(none.answer, QX_SQL_PREPARE_ERROR);
  EXPECT_EQ(none.result, JsonOf(R"({"callhistory": []})"));

  const auto unknown_schema = RunHandler(CallLogRequest(MakeDatabase("odd.db", "CREATE TABLE calls (a)")));
  EXPECT_EQ(unknown_schema.answer, QX_SQL_PREPARE_ERROR);
  EXPECT_EQ(unknown_schema.result, none.result);

  for (const auto& [source, code] :
       {std::pair(SourcePath("missing"), QX_PARAM_ERROR), std::pair(MakeFile("empty", ""), QX_OPEN_DB_ERROR),
        std::pair(MakeFile("text", std::string(200, 'x')), QX_OPEN_DB_ERROR)}) {
    const auto outcome = RunHandler(CallLogRequest(source));
    EXPECT_EQ(outcome.answer, code) << source;
    EXPECT_THAT(outcome.kinds, IsEmpty());
  }
  EXPECT_THAT(LogText(), HasSubstr("3 [code/src/phone/androidcallhistorydatapackage], at "));
}

// A call log of a version without the country column is the app's own: the log says that its table is there
// and cannot be read, and nothing claims that it has none.
TEST_F(AndroidCallHistory, TellsATableThatLacksAColumnFromNoTable) {
  const auto live = MakeDatabase("live/calllog.db", R"(
      CREATE TABLE calls (_id INTEGER PRIMARY KEY, number TEXT, date INTEGER, duration INTEGER, type INTEGER,
                          name TEXT);
      INSERT INTO calls (date, type, name) VALUES (1688493909000, 1, 'Ann'))");

  const Outcome outcome = Run(CallLogRequest(live));

  EXPECT_EQ(outcome.answer, QX_PACKAGE_ERROR);
  EXPECT_EQ(outcome.result, JsonOf(R"({"callhistory": []})"));
  EXPECT_THAT(LogText(), HasSubstr("Table calls cannot be read : no such column: countryiso."));
  EXPECT_THAT(LogText(), Not(HasSubstr("None of the tables")));
}

// Failing the merge would cost the live calls too, so the job stays ready and its packaging fails.
TEST_F(AndroidCallHistory, DeliversWhatItHasWhenAnOlderCopyCannotBeRead) {
  const auto live = MakeCallLog("live", {"Ann"});
  const auto older = MakeCallLog("older", {"Bob"});
  const auto damaged =
      MakeCallLogFrom("damaged", Series(2000) + "INSERT INTO calls (name) SELECT 'caller ' || i FROM n");
  DamageLastRows(damaged, "calls");
  const std::pair<std::string, std::string> copies[] = {
      {SourcePath("gone/calllog.db"), JoinPath("gone", "calllog.db") + " could not be staged"},
      {MakeFile("text/calllog.db", std::string(5000, '?')), "is not a database"},
      {damaged, "is damaged"},
  };
  for (const auto& [copy, complaint] : copies) {
    const Outcome outcome =
        Run(CallLogRequest(live, {copy, older}));  // which checks that the filter answers 0
    EXPECT_EQ(outcome.answer, QX_PACKAGE_ERROR) << copy;
    EXPECT_THAT(Callers(outcome.result), testing::IsSupersetOf({"Ann", "Bob"})) << copy;
    EXPECT_THAT(LogText(), HasSubstr(complaint));
  }
  EXPECT_THAT(Callers(Run(CallLogRequest(live, {damaged})).result), testing::Contains("caller 1"));
}

// An older version of the app may lack a column; a database of another app, or an empty one, has no calls.
TEST_F(AndroidCallHistory, MergesACopyOfAnOlderVersionAndTellsOneWithoutCalls) {
  const auto live = MakeCallLog("live", {"Ann"});
  const auto older = MakeDatabase("older/calllog.db", R"(
      CREATE TABLE calls (_id INTEGER PRIMARY KEY, number TEXT, date INTEGER, type INTEGER, name TEXT);
      INSERT INTO calls (date, type, name) VALUES (1688493909000, 1, 'Bob'))");
  const auto keyless = MakeDatabase("keyless/calllog.db", R"(
      CREATE TABLE calls (_id INTEGER PRIMARY KEY, number TEXT, date INTEGER, type INTEGER);
      INSERT INTO calls (date, type) VALUES (1688493909000, 1))");
  const auto sms = MakeDatabase("sms/mmssms.db", "CREATE TABLE sms (address TEXT, body TEXT)");
  const auto empty = MakeDatabase("empty/calllog.db", "PRAGMA user_version = 1");
  const std::tuple<std::string, int32_t, std::vector<std::string>, std::string> cases[] = {
      {older, QX_OK, {"Ann", "Bob"}, "Table calls of second file "},
      {keyless, QX_PACKAGE_ERROR, {"Ann"}, "has no key field name"},
      {sms, QX_PACKAGE_ERROR, {"Ann"}, "holds none of the tables to merge"},
      {empty, QX_PACKAGE_ERROR, {"Ann"}, "holds none of the tables to merge"},
  };
  for (const auto& [copy, answer, callers, logged] : cases) {
    const Outcome outcome = Run(CallLogRequest(live, {copy}));  // which checks that the filter answers 0
    EXPECT_EQ(outcome.answer, answer) << copy;
    EXPECT_EQ(Callers(outcome.result), callers) << copy;
    EXPECT_THAT(LogText(), HasSubstr(logged)) << copy;
  }
  EXPECT_THAT(LogText(), HasSubstr("has no field duration"));
}

// An older version of the app kept no duration. Whichever copy comes first, a call that both hold comes back
// with what the newer one knows of it.
TEST_F(AndroidCallHistory, RestoresACallWholeWhateverTheOrderOfItsCopies) {
  const std::string calls = Series(10) +
                            "INSERT INTO calls (date, duration, type, name) "
                            "SELECT 1688493909000 + i, 60 * i, 1, 'caller ' || i FROM n";
  const auto live = MakeCallLogFrom("live", calls + " WHERE i <= 5");
  const auto whole = MakeCallLogFrom("whole", calls);
  const auto older = MakeDatabase(
      "older/calllog.db",
      R"(
      CREATE TABLE calls (_id INTEGER PRIMARY KEY, number TEXT, date INTEGER, type INTEGER, name TEXT);
      )" + Series(10) +
          "INSERT INTO calls (date, type, name) SELECT 1688493909000 + i, 1, 'caller ' || i FROM n");

  for (const auto& copies : {std::vector{older, whole}, std::vector{whole, older}}) {
    const Json::Value result = Package(CallLogRequest(live, copies), kKind);

    EXPECT_THAT(Column(result["callhistory"], "duration"),
                ElementsAre("60", "120", "180", "240", "300", "360", "420", "480", "540", "600"))
        << copies.front();
  }
}

// A configuration for a newer version of the app may key the calls by a column that this one lacks. Without
// it the calls of a copy cannot be told from the live ones, and each would come back twice.
TEST_F(AndroidCallHistory, MergesNoCallsIntoALogThatLacksAKeyField) {
  RunSql(config_database(), "DELETE FROM scan_table_info; DELETE FROM result_field_info");
  Configure("android", "callhistory", "calls",
            {"number", "date", "duration", "type", "name", "last_modified:unique"});
  const auto live = MakeCallLog("live", {"Ann", "Bob"});

  const Outcome outcome = Run(CallLogRequest(live, {MakeCallLog("same", {"Ann", "Bob"})}));

  EXPECT_EQ(outcome.answer, QX_PACKAGE_ERROR);  // the filter answered 0
  EXPECT_THAT(Callers(outcome.result), ElementsAre("Ann", "Bob"));
  EXPECT_THAT(LogText(), HasSubstr("Table calls of primary file " + TempPath("calllog.db") +
                                   " has no key field last_modified, and is not merged."));
}

// A call that breaks a rule of the live call log cannot come in; the log counts those that did not, but not
// the calls that the live log holds already.
TEST_F(AndroidCallHistory, CountsTheCallsThatTheLiveCallLogRefuses) {
  const std::string ann = "('555', 1688493909000, 1, 'Ann')";
  const auto live = MakeDatabase("live/calllog.db", R"(
      CREATE TABLE calls (_id INTEGER PRIMARY KEY AUTOINCREMENT, number TEXT NOT NULL, date INTEGER,
                          duration INTEGER, type INTEGER, name TEXT, countryiso TEXT);
      INSERT INTO calls (number, date, type, name) VALUES )" +
                                                        ann);
  const auto older =
      MakeCallLogFrom("older", "INSERT INTO calls (number, date, type, name) VALUES " + ann +
                                   ", (NULL, 1688493909000, 1, 'Bob'), (NULL, 1688493909000, 1, "
                                   "'Cy'), ('556', 1688493909000, 1, 'Dee')");

  EXPECT_THAT(Callers(Package(CallLogRequest(live, {older}), kKind)), ElementsAre("Ann", "Dee"));
  EXPECT_THAT(LogText(),
              HasSubstr("2 rows of table calls in second file " + TempPath("calllog(2).db") +
                        " were refused by the primary copy: NOT NULL constraint failed: calls.number."));
}

TEST_F(AndroidCallHistory, TellsCopiesWhenTheConfigurationHasNoCalls) {
  RunSql(config_database(), "DELETE FROM scan_table_info; DELETE FROM result_field_info");
  Configure("android", "sms", "sms", {"address:unique", "date:unique", "body"});
  const auto live = MakeCallLog("live", {"Ann"});

  const Outcome outcome = Run(CallLogRequest(live, {MakeCallLog("older", {"Bob"})}));

  EXPECT_EQ(outcome.answer, QX_PACKAGE_ERROR);
  EXPECT_THAT(Callers(outcome.result), ElementsAre("Ann"));
  EXPECT_THAT(LogText(), HasSubstr("the configuration holds no table for android callhistory"));
}

TEST_F(AndroidCallHistory, DeliversTheCallsBeforeDamageAndFails) {
  const std::string calls = Series(2000) + "INSERT INTO calls (name) SELECT 'caller ' || i FROM n";
  const auto damaged = MakeCallLogFrom("damaged", calls);
  DamageLastRows(damaged, "calls");
  const auto cut = MakeCallLogFrom("cut", calls);
  CutShort(cut, 0.7);

  for (const auto& source : {damaged, cut}) {
    const auto outcome = RunHandler(CallLogRequest(source));
    EXPECT_EQ(outcome.answer, QX_SQL_STEP_ERROR) << source;
    EXPECT_THAT(Callers(outcome.result), testing::Contains("caller 500"));
    EXPECT_THAT(Callers(outcome.result), Not(testing::Contains("caller 2000")));
  }
}

TEST_F(AndroidCallHistory, DeliversNothingAfterAStop) {
  const auto request = CallLogRequest(MakeCallLog("live", {"Ann", "Bob"}));
  StopAtRow("FROM calls", 2);

  const auto outcome = Run(request);

  EXPECT_EQ(outcome.answer, QX_STOPPED);
  EXPECT_THAT(outcome.kinds, IsEmpty());
  EXPECT_EQ(LogLines().back(), "1 AndroidCallhistoryDataPackage stoped!");
}

}  // namespace
}  // namespace qx::test
