#include "support/hosttest.h"

#include <sqlite3.h>

#include <chrono>
#include <mutex>

#include "common/backup.h"
#include "common/json.h"
#include "common/text.h"
#include "sdk/handlertables.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kConfigSchema = R"(
    CREATE TABLE IF NOT EXISTS scan_table_info (system_type TEXT, data_type TEXT, table_name TEXT,
        is_small_table INTEGER, is_virtual_table INTEGER, scan_type INTEGER, flexible_cnt INTEGER);
    CREATE TABLE IF NOT EXISTS result_field_info (system_type TEXT, data_type TEXT, table_name TEXT,
        field_name TEXT, field_type_text TEXT, field_type INTEGER, is_unique_field INTEGER, is_row_id_field INTEGER);
    CREATE TABLE IF NOT EXISTS index_field_info (data_type TEXT, table_name TEXT, field_name TEXT);)";

thread_local Outcome* recording = nullptr;

int32_t Record(int32_t kind, const char* text, int32_t length) {
  EXPECT_EQ(std::string_view(text).size(), static_cast<size_t>(length));
  recording->kinds.push_back(kind);
  recording->text = text;
  recording->result = JsonOf(text);
  return 0;
}

struct RowTrigger {
  std::string sql;
  int rows_left = 0;
  std::function<void()> action;
  unsigned event = SQLITE_TRACE_ROW;  // or SQLITE_TRACE_PROFILE, at the end of the query
};
std::mutex trigger_mutex;
RowTrigger trigger;

int OnRow(unsigned event, void* /*context*/, void* statement, void* /*unused*/) {
  const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
  std::unique_lock lock(trigger_mutex);
  if (!trigger.action || event != trigger.event || sql == nullptr || !Contains(sql, trigger.sql) ||
      --trigger.rows_left > 0) {
    return 0;
  }
  const auto action = std::exchange(trigger.action, nullptr);
  lock.unlock();
  action();
  return 0;
}

int WatchRows(sqlite3* connection, char** /*error*/, const void* /*api*/) {
  return sqlite3_trace_v2(connection, SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE, OnRow, nullptr);
}

std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// With the characters that a URI or a format would misread.
std::string MakeRoot() {
  while (true) {
    const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    const fs::path root = fs::temp_directory_path() / NativePath("qx Zoë 世界 #%s " + std::to_string(stamp));
    if (fs::create_directory(root)) return Utf8Of(root);
  }
}

}  // namespace

Request::Request(int package_type, const std::string& temp_folder) {
  json["package_type"] = package_type;
  json["temp_folder"] = temp_folder;
}

Request& Request::Primary(const std::string& key, const std::string& path) {
  json["primary_file_object"][key] = path;
  return *this;
}

Request& Request::Seconds(const std::string& key, const std::vector<std::string>& paths) {
  json["second_file_objects"][key] = JsonArray(paths);
  return *this;
}

Request& Request::Info(const std::string& key, const Json::Value& value) {
  json["other_info"][key] = value;
  return *this;
}

Request& Request::Param(const std::string& additional_param) {
  json["addtional_param"] = additional_param;
  return *this;
}

HostTest::HostTest() : root_(MakeRoot()) {
  for (const std::string& folder : {backup(), temp(), config_folder()})
    fs::create_directories(NativePath(folder));
  Init();
}

HostTest::~HostTest() {
  sqlite3_reset_auto_extension();
  SetTimeZone("UTC0");
  Init();
  std::error_code ignored;
  fs::remove_all(NativePath(root_), ignored);
}

std::string HostTest::SourcePath(const std::string& name) const {
  return JoinPath(root_, "sources", ReplaceString(name, "/", {&kPathSeparator, 1}));
}

std::string HostTest::MakeFile(const std::string& name, ByteView bytes) {
  WriteFile(SourcePath(name), bytes);
  return SourcePath(name);
}

std::string HostTest::MakeDatabase(const std::string& name, const std::string& script) {
  RunSql(SourcePath(name), script);
  return SourcePath(name);
}

std::string HostTest::Manifest() {
  return MakeDatabase("backup/Manifest.db", R"(CREATE TABLE IF NOT EXISTS Files (
      fileID TEXT PRIMARY KEY, domain TEXT, relativePath TEXT, flags INTEGER, file BLOB))");
}

std::string HostTest::BackupPath(std::string_view domain, std::string_view relative_path) const {
  const std::string id = GetBackupFileId(domain, relative_path);
  return JoinPath(backup(), id.substr(0, 2), id);
}

std::string HostTest::AddBackupFile(std::string_view domain, std::string_view relative_path, ByteView bytes) {
  RunSql(Manifest(), "INSERT OR REPLACE INTO Files VALUES ('" + GetBackupFileId(domain, relative_path) +
                         "', " + SqlText(domain) + ", " + SqlText(relative_path) + ", 1, NULL)");
  WriteFile(BackupPath(domain, relative_path), bytes);
  return BackupPath(domain, relative_path);
}

std::string HostTest::AddBackupDatabase(std::string_view domain, std::string_view relative_path,
                                        const std::string& script) {
  RunSql(AddBackupFile(domain, relative_path), script);
  return BackupPath(domain, relative_path);
}

void HostTest::UseSampleConfiguration() const {
  // The library writes to the configuration, which is no source.
  WriteFile(config_database(), FileBytes(QX_BUILD_FOLDER "/fixtures/sample/phone/config/QXDataConfiger.db"));
}

Request HostTest::SampleRequest(const std::string& name) {
  const std::string sample = QX_BUILD_FOLDER "/fixtures/sample/phone";
  std::vector<std::string> files;
  ListFilesRecursive(sample, files);
  for (const std::string& file : files) MakeFile("phone" + file.substr(sample.size()), FileBytes(file));
  UseSampleConfiguration();

  const std::function<void(Json::Value&)> fill_in = [&](Json::Value& value) {
    for (Json::Value& member : value) fill_in(member);
    const std::string text = JsonText(value);
    if (text == "@TEMP@") value = temp();
    if (text.starts_with("@PHONE@")) value = SourcePath(ReplaceString(text, "@PHONE@", "phone"));
    if (text == "@PHONE@/config") value = config_folder();
  };
  Request request(0, temp());
  request.json = JsonOf(FileBytes(QX_SOURCE_FOLDER "/examples/requests/" + name + ".json"));
  fill_in(request.json);
  return request;
}

void HostTest::Configure(const std::string& system, const std::string& data, const std::string& table,
                         const std::vector<std::string>& fields) {
  const std::string key = SqlText(system) + ", " + SqlText(data) + ", " + SqlText(table);
  std::string script = kConfigSchema + ("INSERT INTO scan_table_info VALUES (" + key + ", 0, 0, 0, 0);");
  for (const std::string& field : fields) {
    script += "INSERT INTO result_field_info VALUES (" + key + ", " +
              SqlText(field.substr(0, field.find(':'))) + ", 'TEXT', 0, " +
              (Contains(field, ":unique") ? "1" : "0") + ", " + (Contains(field, ":rowid") ? "1" : "0") +
              ");";
  }
  RunSql(config_database(), script);
}

void HostTest::BlockOutput(const std::string& name) const {
  fs::remove(NativePath(TempPath(name)));
  fs::create_directory(NativePath(TempPath(name)));
}

void HostTest::Init() const {
  InitQXDataPackage(root_.c_str(), config_folder().c_str());
}

int32_t HostTest::Filter(const Request& request) const {
  const std::string text = JsonToString(request.json);
  return Call([&](PackageResultCallback) {
           return QXDataFilter(text.c_str(), static_cast<int32_t>(text.size()));
         })
      .answer;
}

Outcome HostTest::Call(const std::function<int32_t(PackageResultCallback)>& call) const {
  const auto sources_before = DigestSources();
  Outcome outcome;
  recording = &outcome;
  outcome.answer = call(Record);
  recording = nullptr;
  EXPECT_EQ(DigestSources(), sources_before) << "a source has changed";
  return outcome;
}

Outcome HostTest::Run(const Request& request) const {
  Init();
  EXPECT_EQ(Filter(request), QX_OK) << LogText();
  return Call([&](auto callback) { return QXDataPackageEx(callback, request.json["package_type"].asInt()); });
}

Outcome HostTest::RunNew(const Request& request) const {
  const std::string text = JsonToString(request.json);
  return Call([&](auto callback) {
    return QXDataPackageNew(text.c_str(), static_cast<int32_t>(text.size()), callback);
  });
}

Outcome HostTest::RunHandler(const Request& request, const StopFlag& stop) const {
  Init();
  const FilterRequest values = ReadFilterRequest(request.json);
  JobRecord record{.temp_folder = values.temp_folder,
                   .package_type = values.package_type,
                   .other_info = {values.other_info.begin(), values.other_info.end()},
                   .additional_param = values.additional_param.value_or("")};
  for (const auto& [key, source] : ReadTextMembers(values.primary_file_object)) {
    record.primary_files[key] = record.staging.CopyDatabaseToFolder(record.temp_folder, source);
  }
  for (const auto& [queue, sources] : values.second_files) {
    for (const std::string& source : sources) {
      record.second_files[queue].Push(record.staging.CopyDatabaseToFolder(record.temp_folder, source));
    }
  }
  return Call([&](auto callback) {
    return static_cast<int32_t>(FindPackageHandler(record.package_type)(record, callback, stop));
  });
}

void HostTest::AtRow(const std::string& sql, int row, std::function<void()> action) {
  const std::lock_guard lock(trigger_mutex);
  trigger = {sql, row, std::move(action)};
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(WatchRows));
}

void HostTest::AtEnd(const std::string& sql, std::function<void()> action) {
  const std::lock_guard lock(trigger_mutex);
  trigger = {sql, 1, std::move(action), SQLITE_TRACE_PROFILE};
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(WatchRows));
}

std::vector<std::string> HostTest::LogLines() const {
  constexpr std::string_view kTag = "] [QXPackageDataSDK] ";
  std::vector<std::string> lines;
  for (const std::string& line :
       SplitByDelimiter(FileBytes(JoinPath(root_, "QXDataPackage.log")), kTextHasCrLf ? "\r\n" : "\n")) {
    const size_t tag = line.find(kTag);
    lines.push_back(line.substr(tag - 1, 1) + " " + line.substr(tag + kTag.size()));
  }
  return lines;
}

std::string HostTest::LogText() const {
  return Join(LogLines(), "\n");
}

Json::Value HostTest::ResultOf(Outcome outcome, int32_t kind) const {
  EXPECT_EQ(outcome.answer, QX_OK) << LogText();
  EXPECT_THAT(outcome.kinds, ElementsAre(kind));
  return std::move(outcome.result);
}

std::map<std::string, uint64_t> HostTest::DigestSources() const {
  std::map<std::string, uint64_t> digests;
  for (const auto& entry : fs::recursive_directory_iterator(NativePath(JoinPath(root_, "sources")))) {
    const std::string path = Utf8Of(entry.path());
    digests[path] = entry.is_regular_file() ? std::hash<Bytes>()(FileBytes(path)) : 0;
  }
  return digests;
}

}  // namespace qx::test
