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

TEST_F(Exports, ALaterRequestAddsSecondCopiesButNoPrimary) {
  ASSERT_EQ(Filter(CallLogRequest(MakeCallLog("live", {"Ann"}), {MakeCallLog("a", {"Bob"})})), QX_OK);
  ASSERT_EQ(
      Filter(CallLogRequest(MakeCallLog("other", {"Eve"}), {SourcePath("lost"), MakeCallLog("b", {"Cy"})})),
      QX_OK);

  EXPECT_THAT(Callers(PackageAll().result), ElementsAre("Ann", "Bob", "Cy"));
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
  EXPECT_THAT(PackageOne(3), testing::FieldsAre(QX_OK, IsEmpty(), testing::_, testing::_));

  WriteFile(config_database(), config);
  EXPECT_EQ(Filter(NewRequest(3)), QX_OK);
  EXPECT_THAT(Callers(PackageOne(3).result), ElementsAre("Ann", "Bob"));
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
  };
  for (const auto& [request, answer] : cases) {
    EXPECT_THAT(New(request), testing::FieldsAre(answer, IsEmpty(), testing::_, testing::_)) << request;
  }
  EXPECT_THAT(LogLines(), testing::Contains("1 QXDataPackageNew start").Times(6));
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
