#include <sqlite3.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "sdk/jobfactory.h"
#include "support/calllog.h"

namespace qx::test {
namespace {

class Exports : public CallLogTest {
 protected:
  Outcome PackageAll() const { return Call(QXDataPackage); }
  Outcome PackageOne(int32_t type) const {
    return Call([&](auto callback) { return QXDataPackageEx(callback, type); });
  }
  Outcome New(const std::string& text) const {
    return Call([&](auto callback) { return QXDataPackageNew(text.c_str(), 1, callback); });
  }
};

TEST_F(Exports, FilterRefusesBadRequestsAndRegistersNothing) {
  const std::string job = R"("package_type": 3, "temp_folder": "t")";
  const struct {
    std::string request;
    int32_t answer;
    std::string logged;
  } cases[] = {
      {"{'package_type': 3}", -1, "3 Fail to parse json string, error code : -1\n1 QXDataFilter end"},
      {std::string(2000, '[') + std::string(2000, ']'), -1, "error code : -1\n1 QXDataFilter end"},
      {R"({"temp_folder": "t"})", 1100, "1 package_type is null\n1 QXDataFilter end"},
      {R"({"package_type": 3})", 1100, "1 temp_folder is null\n1 QXDataFilter end"},
      {R"({"package_type": 3, "temp_folder": ""})", 1100, "1 QXDataFilter end"},
      {R"({"package_type": 30, "temp_folder": "t"})", 1100, "3 Bad request"},
      {R"({"package_type": -1, "temp_folder": "t"})", 1100, "3 Bad request"},
      {R"({"package_type": 3.7, "temp_folder": "t"})", 1100,
       "3 Bad request: package_type is not a whole number"},
      {R"({"package_type": "3", "temp_folder": "t"})", 1100, "3 Bad request"},
      {"[3]", 1100, "3 Bad request"},
      {"{" + job + R"(, "primary_file_object": {"a": []}})", 1100, "3 Bad request"},
      {"{" + job + R"(, "second_file_objects": []})", 1100, "3 Bad request"},
      {"{" + job + R"(, "second_file_objects": {"a": [{}]}})", 1100, "3 Bad request"},
      {"{" + job + R"(, "second_file_objects": {"a": [1]}})", 1100, "3 Bad request"},
      {"{" + job + R"(, "second_file_objects": {"callhistory_files_path": "older.db"}})", 1100,
       "3 Bad request: second_file_objects.callhistory_files_path is not a list of texts"},
      {"{" + job + R"(, "other_info": {"a": {}}})", 1100, "3 Bad request"},
  };
  for (const auto& [request, answer, logged] : cases) {
    SCOPED_TRACE(request.substr(0, 90));
    const size_t log_size = LogText().size();
    EXPECT_EQ(QXDataFilter(request.c_str(), 1), answer);
    EXPECT_THAT(LogText().substr(log_size), HasSubstr(logged));
    EXPECT_EQ(PackageAll().answer, QX_OK);  // A job without its database would fail.
  }
}

TEST_F(Exports, ABadMemberStagesNothingButLenientOnesAreAccepted) {
  auto request = CallLogRequest(MakeCallLog("live", {"Ann"})).Info("list", Json::arrayValue);
  EXPECT_EQ(Filter(request), QX_PARAM_ERROR);
  EXPECT_FALSE(PathExists(TempPath("calllog.db")));

  request.Info("list", true).Info("number", 1).Info("nothing", Json::nullValue);
  request.json["second_file_objects"]["configer_file_path"] = "folder";  // read only by QXDataPackageNew
  EXPECT_THAT(Callers(Package(request, 0)), ElementsAre("Ann"));
}

TEST_F(Exports, NullArgumentsAreRefused) {
  ASSERT_EQ(Filter(CallLogRequest(MakeCallLog("live", {"Ann"}))), QX_OK);
  InitQXDataPackage(nullptr, "");
  InitQXDataPackage("", nullptr);

  EXPECT_EQ(QXDataFilter(nullptr, 1), QX_PARAM_ERROR);
  EXPECT_EQ(QXDataFilter("{}", 0), QX_PARAM_ERROR);
  EXPECT_EQ(QXDataPackage(nullptr), QX_PARAM_ERROR);
  EXPECT_EQ(QXDataPackageEx(nullptr, 4), QX_PARAM_ERROR);
  EXPECT_EQ(QXDataPackageNew("{", 1, nullptr), QX_PARAM_ERROR);
  EXPECT_THAT(PackageAll().kinds, ElementsAre(0));  // The job is still there.
}

TEST_F(Exports, PackageKeepsAJobAndPackageExForgetsIt) {
  const auto request = CallLogRequest(MakeCallLog("live", {"Ann"}));
  ASSERT_EQ(Filter(request), QX_OK);
  EXPECT_THAT(PackageAll().kinds, ElementsAre(0));
  EXPECT_THAT(PackageAll().kinds, IsEmpty());
  EXPECT_EQ(PackageOne(3).answer, QX_OK);
  EXPECT_EQ(Filter(request), QX_JOB_DONE_OR_HANDLE_ERROR);

  Init();
  ASSERT_EQ(Filter(request), QX_OK);
  EXPECT_THAT(PackageOne(3).kinds, ElementsAre(0));
  EXPECT_EQ(PackageOne(3).answer, QX_PACKAGE_ERROR);
  EXPECT_EQ(Filter(request), QX_OK);
}

TEST_F(Exports, ALaterRequestWithTheJobsOwnPrimaryOrNoneAddsSecondCopies) {
  const std::string live = MakeCallLog("live", {"Ann"});
  ASSERT_EQ(Filter(CallLogRequest(live, {MakeCallLog("a", {"Bob"})})), QX_OK);
  ASSERT_EQ(Filter(CallLogRequest(live, {MakeCallLog("b", {"Cy"})})), QX_OK);
  ASSERT_EQ(Filter(NewRequest(3).Seconds("callhistory_files_path", {MakeCallLog("c", {"Dan"})})), QX_OK);

  EXPECT_THAT(Callers(PackageAll().result), ElementsAre("Ann", "Bob", "Cy", "Dan"));
}

// A job stays until QXDataPackageEx packages it or InitQXDataPackage runs: the next phone must not be merged
// into it, nor be given its records.
TEST_F(Exports, AJobThatIsHeldRefusesTheFilesOfAnotherPhone) {
  ASSERT_EQ(Filter(CallLogRequest(MakeCallLog("a", {"Ann"}), {SourcePath("lost")})), QX_OK);
  ASSERT_THAT(Callers(PackageOne(3).result), ElementsAre("Ann"));  // 1112, for the copy that is lost
  const std::string folder_b = TempPath("b");
  std::filesystem::create_directory(NativePath(folder_b));
  auto phone_b = Request(3, folder_b).Primary("callhistory_file_path", MakeCallLog("b", {"Bob"}));
  phone_b.Seconds("callhistory_files_path", {MakeCallLog("b-older", {"Cy"})});

  EXPECT_EQ(Filter(phone_b), QX_JOB_DONE_OR_HANDLE_ERROR);

  EXPECT_THAT(LogText(),
              testing::EndsWith("3 Bad request: type 3 holds a job of other primary files until "
                                "QXDataPackageEx packages it or InitQXDataPackage runs\n1 QXDataFilter end"));
  EXPECT_TRUE(std::filesystem::is_empty(NativePath(folder_b)));
  const Outcome held = PackageOne(3);
  EXPECT_EQ(held.answer, QX_PACKAGE_ERROR);
  EXPECT_THAT(Callers(held.result), ElementsAre("Ann"));
  Init();
  ASSERT_EQ(Filter(phone_b), QX_OK);
  EXPECT_THAT(Callers(PackageOne(3).result), ElementsAre("Bob", "Cy"));
}

TEST_F(Exports, AFailingJobDoesNotCostTheOthersTheirResults) {
  ASSERT_EQ(Filter(NewRequest(1)), QX_OK);
  EXPECT_THAT(LogText(), testing::EndsWith("1 filter_handle is null\n1 QXDataFilter end"));
  ASSERT_EQ(Filter(CallLogRequest(MakeCallLog("live", {"Ann"}))), QX_OK);

  const auto outcome = PackageAll();

  EXPECT_EQ(outcome.answer, QX_PACKAGE_ERROR);
  EXPECT_THAT(Callers(outcome.result), ElementsAre("Ann"));
  EXPECT_EQ(PackageOne(1).answer, QX_PACKAGE_ERROR);
}

// These types are registered by the filter road, but packaged only by QXDataPackageNew or not at all.
TEST_F(Exports, SaysWhyATypeWithoutAPackageHandlerFails) {
  for (const int type : {1, 10, 29}) {
    ASSERT_EQ(Filter(NewRequest(type)), QX_OK);
    EXPECT_EQ(PackageOne(type).answer, QX_PACKAGE_ERROR);
    EXPECT_THAT(LogText(), testing::EndsWith("3 type " + std::to_string(type) +
                                             " has nothing to package on this road, and stays ready"));
  }
}

TEST_F(Exports, AFailedFilterIsNotPackagedUntilALaterCallSucceeds) {
  const Bytes config = FileBytes(config_database());
  WriteFile(config_database(), "");
  EXPECT_EQ(Filter(CallLogRequest(MakeCallLog("live", {"Ann"}), {MakeCallLog("older", {"Bob"})})),
            QX_FILTER_ERROR);
  EXPECT_THAT(LogText(), HasSubstr("Fail to load config."));
  EXPECT_THAT(PackageAll(), testing::FieldsAre(QX_PACKAGE_ERROR, IsEmpty(), testing::_, testing::_));
  EXPECT_THAT(PackageOne(3), testing::FieldsAre(QX_PACKAGE_ERROR, IsEmpty(), testing::_, testing::_));
  EXPECT_THAT(LogText(),
              testing::EndsWith("3 type 3 failed in QXDataFilter, and has nothing to package until "
                                "it is filtered again"));
  EXPECT_EQ(Filter(CallLogRequest(MakeCallLog("other", {"Eve"}))), QX_JOB_DONE_OR_HANDLE_ERROR);

  WriteFile(config_database(), config);
  EXPECT_EQ(Filter(NewRequest(3)), QX_OK);
  EXPECT_THAT(Callers(PackageOne(3).result), ElementsAre("Ann", "Bob"));
}

// Types that merge nothing, and queues that no type merges, would otherwise drop the deleted records unseen.
TEST_F(Exports, SecondCopiesThatATypeDoesNotMergeAreToldAndFailThePackaging) {
  const std::string copy = MakeCallLog("older", {"Bob"});
  const std::pair<Request, std::string> cases[] = {
      {CallLogRequest(MakeCallLog("live", {"Ann"})).Seconds("sms_files_path", {copy}), "sms_files_path"},
      {SampleRequest("25-android-whatsapp-business").Seconds("msg_files_path", {copy}), "msg_files_path"},
      {SampleRequest("14-ios-whatsapp").Seconds("msg_files_path", {copy, copy}), "msg_files_path"},
  };
  for (const auto& [request, queue] : cases) {
    const int type = request.json["package_type"].asInt();
    SCOPED_TRACE(type);
    const size_t log_size = LogText().size();

    EXPECT_EQ(Filter(request), QX_OK);

    const std::string told = "3 Second file " + copy + " is not merged: type " + std::to_string(type) +
                             " merges no copies of " + queue + ".";
    EXPECT_THAT(LogText().substr(log_size), HasSubstr(told));
    const Outcome outcome = PackageOne(type);
    EXPECT_EQ(outcome.answer, QX_PACKAGE_ERROR) << LogText();
    EXPECT_EQ(outcome.kinds.size(), 1U);
  }
}

// Of the class-based types only the calendar merges copies, and only those of its own member.
TEST_F(Exports, SecondCopiesThatAClassBasedJobDoesNotMergeAreToldAndFailItsAnswer) {
  const std::pair<const char*, const char*> cases[] = {
      {"07-calendar.new", "reminder_files_path"},   {"23-messenger-chats.new", "msg_files_path"},
      {"28-photo-export.new", "photo_files_path"},  {"29-ios-media-library.new", "music_files_path"},
      {"30-android-line.new", "line_files_path"},   {"31-kakaotalk.new", "kakao_files_path"},
      {"32-instagram.new", "instagram_files_path"},
  };
  const std::string copy = MakeCallLog("older", {"Bob"});
  for (const auto& [name, queue] : cases) {
    SCOPED_TRACE(name);
    Request request = SampleRequest(name);
    const Outcome whole = RunNew(request);
    ASSERT_EQ(whole.answer, QX_OK) << LogText();
    request.Seconds(queue, {copy, copy});
    const size_t log_size = LogLines().size();

    const Outcome outcome = RunNew(request);

    EXPECT_EQ(outcome.answer, QX_SQL_STEP_ERROR);
    EXPECT_EQ(outcome.kinds, whole.kinds);
    EXPECT_EQ(outcome.text, whole.text);
    const std::string told = "3 Second file " + copy + " is not merged: type " +
                             request.json["package_type"].asString() + " merges no copies of " + queue + ".";
    const std::vector<std::string> lines = LogLines();
    EXPECT_THAT(std::vector(lines.begin() + static_cast<ptrdiff_t>(log_size), lines.end()),
                testing::Contains(told).Times(2));
    EXPECT_FALSE(PathExists(TempPath("calllog.db")));
  }
}

TEST_F(Exports, AConfigurationThatDoesNotOpenFailsTheFilter) {
  const auto request = CallLogRequest(MakeCallLog("live", {}), {MakeCallLog("older", {})});
  std::filesystem::remove(NativePath(config_database()));
  EXPECT_EQ(Filter(request), QX_FILTER_ERROR);
  EXPECT_FALSE(PathExists(config_database()));  // It is the host's to make.

  std::filesystem::remove_all(NativePath(config_folder()));
  EXPECT_EQ(Filter(request), QX_FILTER_ERROR);
  EXPECT_THAT(LogText(), testing::EndsWith("3 Fail to open config db " + config_database() +
                                           "\n3 Fail to create sqlite config object, config file " +
                                           config_database() + "\n1 QXDataFilter end"));
}

// Answers what QXDataFilter answers, and how long it took. Should it not answer in time, `release` is
// called, so that a test which fails still ends.
std::pair<int32_t, std::chrono::seconds> TimedFilter(const std::function<int32_t()>& filter,
                                                     const std::function<void()>& release) {
  const auto start = std::chrono::steady_clock::now();
  std::future<int32_t> answer = std::async(std::launch::async, filter);
  if (answer.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "QXDataFilter is still waiting";
    release();
    if (answer.wait_for(std::chrono::seconds(20)) != std::future_status::ready) std::_Exit(1);
  }
  return {answer.get(),
          std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)};
}

// A host, or a tool, that writes the configuration as a job starts holds its lock for as long as it likes.
TEST_F(Exports, AConfigurationThatStaysLockedEndsTheFilterInTime) {
  const auto request = CallLogRequest(MakeCallLog("live", {"Ann"}), {MakeCallLog("older", {"Bob"})});
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(config_database().c_str(), &writer), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(writer, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
            SQLITE_OK);
  const auto release = [&] { sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr); };

  const auto [answer, waited] = TimedFilter([&] { return Filter(request); }, release);
  EXPECT_EQ(answer, QX_FILTER_ERROR);
  EXPECT_GE(waited.count(), 4);
  EXPECT_THAT(LogText(),
              HasSubstr("3 Fail to read config db " + config_database() + " : database is locked"));

  std::thread stopper([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    QXDataPackageStop();
  });
  const auto [stopped, waited_for_stop] = TimedFilter([&] { return Filter(request); }, release);
  stopper.join();
  EXPECT_EQ(stopped, QX_STOPPED);
  EXPECT_LT(waited_for_stop.count(), 2);

  release();
  sqlite3_close(writer);
  Init();
  EXPECT_THAT(Callers(Package(request, 0)), ElementsAre("Ann", "Bob"));
}

TEST_F(Exports, AConfigurationViewThatNeverEndsIsNotRead) {
  RunSql(config_database(), R"(
      DROP TABLE result_field_info;
      -- Rows without end, none of which matches: SQLite would test a constant condition only once.
      CREATE VIEW result_field_info AS
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n)
        SELECT CASE i WHEN 0 THEN 'android' END AS system_type, CASE i WHEN 0 THEN 'calls' END AS data_type,
               '' AS table_name, '' AS field_name, '' AS field_type_text, 0 AS field_type,
               0 AS is_unique_field, 0 AS is_row_id_field
        FROM n)");
  const auto request = CallLogRequest(MakeCallLog("live", {"Ann"}), {MakeCallLog("older", {"Bob"})});

  const auto [answer, waited] = TimedFilter([&] { return Filter(request); }, QXDataPackageStop);

  EXPECT_EQ(answer, QX_FILTER_ERROR);
  EXPECT_THAT(LogText(), HasSubstr("3 Fail to read config db " + config_database() + " : "));
  EXPECT_LT(waited.count(), 2);
}

TEST_F(Exports, AStopLastsUntilTheNextInit) {
  const auto request = CallLogRequest(MakeCallLog("live", {"Ann"}), {MakeCallLog("older", {"Bob"})});
  QXDataPackageStop();

  EXPECT_EQ(Filter(request), QX_STOPPED);
  EXPECT_THAT(LogText(),
              testing::EndsWith("1 AndroidCallhistoryDataFilter stoped!\n1 type 3 QXDataFilter end"));
  EXPECT_THAT(PackageAll(), testing::FieldsAre(QX_STOPPED, IsEmpty(), testing::_, testing::_));
  EXPECT_EQ(PackageOne(3).answer, QX_STOPPED);
  EXPECT_THAT(Callers(Package(request, 0)), ElementsAre("Ann", "Bob"));
}

TEST_F(Exports, AnExceptionFromTheCallbackDoesNotLeave) {
  ASSERT_EQ(Filter(CallLogRequest(MakeCallLog("live", {"Ann"}))), QX_OK);

  EXPECT_EQ(QXDataPackage([](int32_t, const char*, int32_t) -> int32_t { throw std::runtime_error("full"); }),
            QX_PACKAGE_ERROR);
  EXPECT_THAT(PackageAll().kinds, ElementsAre(0));
}

TEST_F(Exports, ConcurrentFilterCallHandsItsFilesToTheRunningLoop) {
  const auto first = CallLogRequest(MakeCallLog("live", {"Ann"}), {MakeCallLog("a", {"Bob"})});
  const auto second = NewRequest(3).Seconds("callhistory_files_path", {MakeCallLog("b", {"Cy"})});
  int32_t second_answer = -2;
  AtRow("FROM `calls`", 1, [&] { std::thread([&] { second_answer = Filter(second); }).join(); });

  EXPECT_EQ(Filter(first), QX_OK);

  EXPECT_EQ(second_answer, QX_OK);
  EXPECT_THAT(LogLines(), testing::Contains("1 type 3 QXDataFilter start").Times(1));
  EXPECT_THAT(Callers(PackageAll().result), ElementsAre("Ann", "Bob", "Cy"));
}

TEST_F(Exports, ConcurrentFilterCallsLoseNoCopy) {
  ASSERT_EQ(Filter(CallLogRequest(MakeCallLog("live", {}))), QX_OK);
  std::vector<std::string> names;
  std::vector<Request> requests;
  for (int i = 0; i < 12; ++i) {
    const std::string& name = names.emplace_back(std::to_string(i));
    requests.push_back(NewRequest(3)
                           .Seconds("callhistory_files_path", {MakeCallLog(name, {name})})
                           .Info(name, i)
                           .Param(name));
  }

  std::vector<std::thread> threads;
  for (const Request& request : requests) threads.emplace_back([&] { EXPECT_EQ(Filter(request), QX_OK); });
  for (std::thread& thread : threads) thread.join();

  EXPECT_THAT(Callers(PackageAll().result), testing::UnorderedElementsAreArray(names));
}

TEST_F(Exports, PackageNewAnswersRequestsThatRunNoJob) {
  const std::pair<std::string, int32_t> cases[] = {
      {R"({"package_type": 12})", QX_OK},
      {"{}", QX_OK},
      {"{", QX_JSON_PARSE_ERROR},
      {std::string(2000, '['), QX_JSON_PARSE_ERROR},
      {R"({"package_type": 30, "primary_file_object": "x"})", QX_PARAM_ERROR},
      {R"({"package_type": 30})", QX_PARAM_ERROR},
      {R"({"package_type": 12.5})", QX_PARAM_ERROR},
  };
  for (const auto& [request, answer] : cases) {
    EXPECT_THAT(New(request), testing::FieldsAre(answer, IsEmpty(), testing::_, testing::_)) << request;
  }
  EXPECT_THAT(LogLines(), testing::Contains("1 QXDataPackageNew start").Times(7));
  EXPECT_THAT(LogText(), HasSubstr("): Fail to parse json string, error message : * Line 1"));
}

TEST_F(Exports, JobStepsEndAtTheFirstFailureAndInitLiftsAStop) {
  struct Job : AbstractQXDataPackage {
    SdkResult CheckParam() override {
      return ClassJobStopFlag.IsRaised() ? SdkResult::Ok : SdkResult::ParamError;
    }
    SdkResult Init() override { return ClassJobStopFlag.IsRaised() ? SdkResult::Stopped : SdkResult::Ok; }
    SdkResult AnalyseDatabase() override { return SdkResult::AnalyseError; }
    SdkResult OutPut() override { return SdkResult::Ok; }
  } job;
  QXDataPackageStop();

  EXPECT_EQ(RunJobSteps(job, 30), SdkResult::AnalyseError);
  EXPECT_EQ(RunJobSteps(job, 31), SdkResult::ParamError);

  EXPECT_THAT(LogLines(),
              ElementsAre(testing::StartsWith("1 data package sdk: "), "1 QXDataPackageStop start",
                          "1 QXDataPackageStop end", "1 Check Param begin: type[30]", "1 Init begin",
                          "1 Merge Del begin", "1 AnalyseDatabase begin", "1 AnalyseDatabase ERROR",
                          "1 Check Param begin: type[31]", "3 Check Param ERROR"));
}

}  // namespace
}  // namespace qx::test
