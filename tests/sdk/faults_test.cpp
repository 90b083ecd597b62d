// Takes every packager through the same faults, with the sources and requests of the sample phone.
#include <algorithm>

#include "common/json.h"
#include "common/text.h"
#include "sdk/handlertables.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

struct Ending {
  int32_t code;
  bool delivers = false;
};
constexpr bool kDelivers = true;

// How a packager ends, where that differs from the rule.
struct Packager {
  std::string request;  // in examples/requests
  std::vector<std::string> main_sources;
  Ending missing = {QX_PARAM_ERROR};
  Ending not_a_database = {QX_OPEN_DB_ERROR};
  Ending cut_short = {QX_SQL_STEP_ERROR, kDelivers};
  Ending of_another_app = {QX_SQL_PREPARE_ERROR, kDelivers};
  Ending stopped = {QX_STOPPED};
};

// clang-format off
const Packager kPackagers[] = {
    {"00-android-whatsapp", {"msg_file_path"}},
    {"02-android-contacts", {"contact_file_path"}},
    {"03-android-calls", {"callhistory_file_path"}},
    {"04-android-sms", {"sms_file_path"}},
    {"05-safari-bookmarks", {"safari_file_path"}},
    {"06-safari-history", {"safariHis_file_path"}},
    {"07-calendar", {"calendar_file_path"}},
    {.request = "07-calendar.new", .main_sources = {"calendar_file_path"}, .of_another_app = {QX_SQL_PREPARE_ERROR}},
    {"08-reminders", {"reminder_file_path"}},
    {"09-notes", {"icloud_note_file_path", "other_note_file_path"}},
    {.request = "11-ios-contacts", .main_sources = {"contact_file_path"}, .of_another_app = {QX_SQL_PREPARE_ERROR}},
    {.request = "12-ios-messages", .main_sources = {"sms_file_path"}, .of_another_app = {QX_SQL_PREPARE_ERROR}},
    {.request = "13-ios-calls", .main_sources = {"call_file_path"}, .of_another_app = {QX_SQL_PREPARE_ERROR}},
    {.request = "14-ios-whatsapp", .main_sources = {"msg_file_path"}, .of_another_app = {QX_SQL_PREPARE_ERROR}},
    {.request = "15-ios-line", .main_sources = {"line_file_path"}, .of_another_app = {QX_SQL_PREPARE_ERROR}},
    {.request = "16-ios-photos", .main_sources = {"photo_file_path"}, .not_a_database = {QX_SQL_PREPARE_ERROR},
     .of_another_app = {QX_SQL_PREPARE_ERROR}},
    {.request = "17-kik", .main_sources = {"kik_file_path"}, .of_another_app = {QX_SQL_PREPARE_ERROR}},
    {.request = "18-viber", .main_sources = {"viber_file_path"}, .of_another_app = {QX_SQL_STEP_ERROR},
     .stopped = {QX_STOPPED, kDelivers}},
    {.request = "19-wechat", .main_sources = {"msg_file_path"}, .of_another_app = {QX_OK, kDelivers}},
    {.request = "20-ios-voicemail", .main_sources = {"voice_mail_file_path"}, .of_another_app = {QX_SQL_PREPARE_ERROR}},
    {"21-ios-voice-memos", {"voice_memos_cloud_file_path", "voice_memos_file_path"}},
    // A property list, of which nothing is left when it is cut short.
    {"22-ios-books", {"book_plist"}, {QX_PLIST_PARSE_ERROR, kDelivers}, {QX_PLIST_PARSE_ERROR, kDelivers},
     {QX_PLIST_PARSE_ERROR, kDelivers}},
    {.request = "23-messenger-chats.new", .main_sources = {"fbomnistore_file_path"}, .stopped = {QX_STOPPED, kDelivers}},
    {"23-messenger-contacts", {"fbomnistore_file_path"}},
    {.request = "24-ios-whatsapp-business", .main_sources = {"msg_file_path"}, .of_another_app = {QX_SQL_PREPARE_ERROR}},
    {"25-android-whatsapp-business", {"msg_file_path"}},
    {"26-music-export", {"music_file_path"}},
    {"27-video-export", {"video_file_path"}},
    {"28-photo-export", {"photo_file_path"}},
    {.request = "28-photo-export.new", .main_sources = {"photo_file_path"}, .of_another_app = {QX_SQL_PREPARE_ERROR}},
    {.request = "29-ios-media-library.new", .main_sources = {"music_video_file_path"},
     .of_another_app = {QX_SQL_PREPARE_ERROR}, .stopped = {QX_JOB_DONE_OR_HANDLE_ERROR}},
    {.request = "30-android-line.new", .main_sources = {"line_file_path"}, .of_another_app = {QX_SQL_PREPARE_ERROR}},
    {.request = "31-kakaotalk.new", .main_sources = {"kakao_message_db_path"}, .stopped = {QX_ANALYSE_ERROR}},
    {.request = "32-instagram.new", .main_sources = {"instagram_message_db_path"}, .stopped = {QX_STOPPED, kDelivers}},
};
// clang-format on

class EveryPackager : public HostTest, public testing::WithParamInterface<Packager> {
 protected:
  EveryPackager() : request_(SampleRequest(GetParam().request)) {
    // With second copies a faulty primary one would fail the merge, and never reach the packager.
    if (!IsClassBased() && FindFilterHandler(request_.json["package_type"].asInt()) != nullptr) {
      request_.json.removeMember("second_file_objects");
    }
  }

  static bool IsClassBased() { return GetParam().request.ends_with(".new"); }

  std::vector<std::string> MainSources() const {
    std::vector<std::string> paths;
    for (const auto& key : GetParam().main_sources)
      paths.push_back(request_.json["primary_file_object"][key].asString());
    return paths;
  }

  Outcome RunExports() const { return IsClassBased() ? RunNew(request_) : Run(request_); }

  // Answers what the host was given. The table exports turn a handler's code into 1112.
  Outcome ExpectEnding(Ending expected) const {
    Outcome outcome = RunExports();
    const bool is_hidden = !IsClassBased() && expected.code != QX_OK && expected.code != QX_STOPPED;
    EXPECT_EQ(outcome.answer, is_hidden ? QX_PACKAGE_ERROR : expected.code) << LogText();
    EXPECT_EQ(outcome.kinds.size(), expected.delivers ? 1 : 0) << LogText();
    if (is_hidden) {
      EXPECT_EQ(RunHandler(request_).answer, expected.code) << LogText();
    }
    return outcome;
  }

  Request request_;
};

INSTANTIATE_TEST_SUITE_P(, EveryPackager, testing::ValuesIn(kPackagers), [](const auto& row) {
  return ReplaceString(ReplaceString(row.param.request, "-", "_"), ".", "_");
});

TEST_P(EveryPackager, MainSourceMissing) {
  for (const std::string& path : MainSources()) fs::remove(NativePath(path));
  ExpectEnding(GetParam().missing);
  EXPECT_THAT(LogText(), HasSubstr("\n3 "));
}

TEST_P(EveryPackager, MainSourceIsNoDatabase) {
  for (const std::string& path : MainSources()) WriteFile(path, std::string(5000, '?'));
  ExpectEnding(GetParam().not_a_database);
  EXPECT_THAT(LogText(), HasSubstr("\n3 "));
}

// What was read is delivered: here nothing, with the failure that says why.
TEST_P(EveryPackager, MainSourceHoldsOnlyATableOfAnotherApp) {
  if (MainSources().front().ends_with(".plist")) return;
  for (const std::string& path : MainSources()) {
    fs::remove(NativePath(path));
    RunSql(path, "CREATE TABLE unrelated (a); INSERT INTO unrelated VALUES (1)");
  }
  ExpectEnding(GetParam().of_another_app);
  if (GetParam().of_another_app.code != QX_OK) {
    EXPECT_THAT(LogText(), HasSubstr("\n3 "));
  }
}

TEST_P(EveryPackager, MainSourceCutShort) {
  for (const std::string& path : MainSources()) CutShort(path, 0.8);
  ExpectEnding(GetParam().cut_short);
  EXPECT_THAT(LogText(), HasSubstr("\n3 "));
}

// Each file that a sound run writes is blocked in turn. A list of records that is lost fails the run; a
// picture or card only loses its key.
TEST_P(EveryPackager, OutputCannotBeCreated) {
  ExpectEnding({QX_OK, kDelivers});
  std::vector<std::string> names;
  ListDirectory(temp(), "", names);
  const std::string request_text = JsonToString(request_.json);
  std::erase_if(names, [&](const std::string& name) {
    return Contains(request_text, name + '"') || FileBytes(TempPath(name)).starts_with("SQLite format");
  });

  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Init();
    fs::remove_all(NativePath(temp()));
    fs::create_directory(NativePath(temp()));
    BlockOutput(name);

    const bool holds_records = name.ends_with(".json") || name.ends_with(".plist");
    std::string output = ExpectEnding({holds_records ? QX_ANALYSE_ERROR : QX_OK, kDelivers}).text;

    std::vector<std::string> files;
    ListFilesRecursive(temp(), files);
    for (const std::string& file : files) output += file.ends_with(".json") ? FileBytes(file) : "";
    EXPECT_THAT(output, Not(HasSubstr(JsonToString(TempPath(name)))));
  }
}

TEST_P(EveryPackager, Stopped) {
  if (!IsClassBased()) {
    // To a handler a stop is no failure; the export sees the flag for itself.
    StopFlag raised;
    raised.Raise();
    const Outcome outcome = RunHandler(request_, raised);
    EXPECT_EQ(outcome.answer, QX_OK);
    EXPECT_EQ(outcome.kinds.size(), GetParam().stopped.delivers ? 1 : 0);
  }
  if (MainSources().front().ends_with(".plist")) return;  // It has no rows at which to stop the export.
  StopAtRow("");  // The first row of all, which is read as the first database is opened.
  ExpectEnding(GetParam().stopped);
}

TEST(SamplePhone, HasNoRequestThatEscapesTheFaults) {
  std::vector<std::string> requests, tested;
  ListDirectory(QX_SOURCE_FOLDER "/examples/requests", ".json", requests);
  for (const Packager& packager : kPackagers) tested.push_back(packager.request + ".json");
  EXPECT_THAT(tested, testing::UnorderedElementsAreArray(requests));
}

}  // namespace
}  // namespace qx::test
