#include "media/voicememos/iosvoicememosdatapackage.h"

#include <functional>

#include "common/backup.h"
#include "common/files.h"
#include "common/json.h"
#include "common/sqlite/fieldrecord.h"
#include "common/sqlite/schema.h"
#include "job/packagerun.h"

namespace qx {
namespace {

constexpr std::string_view kIsFolderKey = "is_voice_memos_folder";

constexpr std::string_view kAppGroupDomain = "AppDomainGroup-group.com.apple.VoiceMemos.shared";
constexpr std::string_view kRecordingsFolder = "Recordings";
constexpr std::string_view kHomeFolder = "/var/mobile/";

// One of the app's two databases. A phone that was updated has both.
struct Store {
  const char* key;
  const char* table;
  const char* columns;         // besides those that all schemas have
  const char* former_columns;  // before recordings had a unique id
  const char* app_group_sign;  // a column that came when the files moved into the app's group
};

constexpr Store kLocalStore = {
    .key = "voice_memos_file_path",
    .table = "ZRECORDING",
    .columns = "ZCUSTOMLABEL AS label, ZUNIQUEID AS unique_id",
    .former_columns = "ZCUSTOMLABEL AS label",
    .app_group_sign = nullptr,
};

// A recording in "Recently Deleted" has an eviction date.
constexpr Store kCloudStore = {
    .key = "voice_memos_cloud_file_path",
    .table = "ZCLOUDRECORDING",
    .columns = R"(coalesce(ZCUSTOMLABELFORSORTING, ZENCRYPTEDTITLE, ZCUSTOMLABEL) AS label,
                  ZUNIQUEID AS unique_id, ZEVICTIONDATE IS NOT NULL AS is_deleted)",
    .former_columns = "ZCUSTOMLABEL AS label, ZEVICTIONDATE IS NOT NULL AS is_deleted",
    .app_group_sign = "ZAUDIOFUTUREUUIDS",
};

std::string RecordingsSql(const Store& store, const char* columns) {
  return "SELECT ZDATE + " + std::to_string(kAppleEpoch) +
         " AS datetime, ZDURATION AS duration, ZPATH AS media_path, " + columns + " FROM " + store.table;
}

class RecordingReader {
 public:
  RecordingReader(PackageRun& run, const JobRecord& record)
      : run_(run), backup_(record.NamedBackup()), is_folder_(record.OtherInfoIsSet(kIsFolderKey)) {}

  SdkResult ReadStore(const Store& store, const std::string& path);
  bool has_opened_store() const { return has_opened_store_; }
  const std::vector<FieldRecord>& recordings() const { return recordings_; }

 private:
  // From a stored path to the file on the host's disk; empty when there is no telling.
  using Locator = std::function<std::string(const std::string& stored_path)>;

  // Each is false when its query does not fit the schema.
  bool ReadVoiceMemoRecordings(SqliteDatabase& database, const std::string& sql);
  bool ReadCloudRecordings(SqliteDatabase& database);
  bool ReadRows(SqliteStatement rows, const Locator& locate);

  PackageRun& run_;
  Backup backup_;
  bool is_folder_;
  bool has_opened_store_ = false;
  std::vector<FieldRecord> recordings_;
};

SdkResult RecordingReader::ReadStore(const Store& store, const std::string& path) {
  SqliteDatabase& database = run_.OpenRecords(path);
  const bool is_database = database.handle() != nullptr;
  if (is_database) has_opened_store_ = true;
  const bool is_in_app_group =
      store.app_group_sign != nullptr && TableHasColumn(database, store.table, store.app_group_sign);
  const bool was_read = is_in_app_group
                            ? ReadCloudRecordings(database)
                            : ReadVoiceMemoRecordings(database, RecordingsSql(store, store.columns));
  if (was_read || ReadVoiceMemoRecordings(database, RecordingsSql(store, store.former_columns))) {
    return SdkResult::Ok;
  }

  LogWithFilename(LogLevel::Error, "voice memos search fail, error message : %s",
                  GetLastErrorMessage(database));
  const SdkResult status = is_database ? SdkResult::SqlPrepareError : SdkResult::OpenDbError;
  // Unless the store simply has no such table, recordings are lost whatever the other store holds.
  if (!is_database || !GetColumnNames(database, store.table).empty()) run_.Fail(status);
  return status;
}

// These rows hold whole paths, as in "/var/mobile/Media/Recordings/a.m4a".
bool RecordingReader::ReadVoiceMemoRecordings(SqliteDatabase& database, const std::string& sql) {
  return ReadRows(Query(database, sql), [this](const std::string& stored_path) -> std::string {
    if (stored_path.size() <= kHomeFolder.size()) return {};
    const std::string path = stored_path.substr(kHomeFolder.size());
    if (!is_folder_) return backup_.PathOf("MediaDomain", path);

    const size_t folder = path.find(kRecordingsFolder);
    if (folder == std::string::npos) return {};
    return JoinPath(backup_.folder(), ToSafeRelativePath(path.substr(folder + kRecordingsFolder.size())));
  });
}

// These hold bare file names.
bool RecordingReader::ReadCloudRecordings(SqliteDatabase& database) {
  return ReadRows(Query(database, RecordingsSql(kCloudStore, kCloudStore.columns)),
                  [this](const std::string& name) {
                    return backup_.PathOf(kAppGroupDomain, std::string(kRecordingsFolder) + "/" + name);
                  });
}

bool RecordingReader::ReadRows(SqliteStatement rows, const Locator& locate) {
  while (run_.NextRow(rows)) {
    FieldRecord& recording = recordings_.emplace_back(ReadRecord(rows));
    if (GetIntField(recording, "is_deleted") != 0) recording.Set("tag", "deleted");
    std::string file = locate(GetTextField(recording, "media_path"));
    if (!file.empty()) recording.Set("media_backup", std::move(file));
  }
  return static_cast<bool>(rows);
}

Json::Value VoiceMemoRecordsToJson(const std::vector<FieldRecord>& recordings) {
  Json::Value items;
  for (const FieldRecord& recording : recordings) {
    FieldRecordToJson(recording, items.append(Json::objectValue));
  }
  return CountedList("voice_memos_items", std::move(items));
}

bool CheckInputs(PackageRun& run, const JobRecord& record) {
  const bool names_store =
      record.primary_files.contains(kLocalStore.key) || record.primary_files.contains(kCloudStore.key);
  const bool has_store =
      !record.PrimaryFile(kLocalStore.key).empty() || !record.PrimaryFile(kCloudStore.key).empty();
  return run.Require(names_store && record.Names({}, {kHasSubDirKey, kIsFolderKey}), "No primary file.") &&
         run.RequireFolders("No backup folder.") && run.Require(has_store, "No primary file.");
}

}  // namespace

SdkResult IOSVoiceMemosDataPackage(const JobRecord& record, PackageResultCallback callback,
                                   const StopFlag& stop) {
  PackageRun run(record, callback, stop, "IOSVoiceMemosDataPackage");
  if (!CheckInputs(run, record)) return run.result();

  RecordingReader reader(run, record);
  SdkResult last_status = SdkResult::Ok;
  for (const Store& store : {kLocalStore, kCloudStore}) {
    const std::string path = record.PrimaryFile(store.key);
    if (!path.empty()) last_status = reader.ReadStore(store, path);
  }
  if (run.ShouldStop()) return run.Stop();
  run.Fail(last_status);
  if (!reader.has_opened_store()) return run.result();
  return run.Deliver(ResultKind::VoiceMemos, VoiceMemoRecordsToJson(reader.recordings()));
}

}  // namespace qx
