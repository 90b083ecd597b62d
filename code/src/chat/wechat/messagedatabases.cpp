#include "chat/wechat/messagedatabases.h"

namespace qx::wechat {

void MessageDatabases::Add(JobRun& run, SqliteDatabase& database) {
  SqliteStatement tables = Query(database, "SELECT name FROM sqlite_master WHERE type = 'table'");
  // One that is not there, or that the phone left empty, holds no messages; one that is no file is not there.
  const std::optional<FileStatus> status = GetFileStatus(database.path());
  if (!tables && status && status->is_regular_file && status->size != 0) {
    LogAt(LogLevel::Error, "Fail to open db. %s", database.path());
    run.Fail(SdkResult::SqlPrepareError);
  }
  while (tables.Next()) database_by_table_.emplace(tables.ColumnText(0), &database);
}

SdkResult GetMsgDBList(JobRun& run, const AccountFiles& files, MessageDatabases& databases) {
  std::vector<ManifestFile> found;
  const SdkResult code = files.Search(
      "GetMsgDBList", {.path_like = files.PathPattern("/DB/message_%.sqlite"), .files_only = true}, found);
  for (const ManifestFile& file : found) {
    databases.Add(run, run.OpenRecords(files.PathOfId(file.file_id), Location::InPlace));
  }
  return code;
}

}  // namespace qx::wechat
