// What every reader of the iOS app's data works with.
#pragma once

#include <json/value.h>

#include <string>
#include <string_view>

#include "common/backup.h"
#include "common/sqlite/rowjson.h"
#include "job/jobrun.h"

namespace qx::whatsapp {

// Where WhatsApp and WhatsApp Business differ.
struct IosApp {
  std::string_view handler_name;
  ResultKind result_kind;
  std::string_view prefix;  // of the message files and of the result's list of chats
  std::string_view domain;  // of media and pictures in the backup
  bool is_business;
};

struct IosAccount {
  const IosApp& app;
  JobRun& run;
  SqliteDatabase& database;  // ChatStorage.sqlite
  SqliteDatabase* contacts;  // ContactsV2.sqlite; null when the host gave none
  Backup backup;

  std::string BackupPath(std::string_view relative_path) const {
    return backup.PathOf(app.domain, relative_path);
  }
};

// The progress line for a step that went wrong. Silent when `rows` ended as they should, or never began.
inline void LogFailedStep(const SqliteDatabase& database, const SqliteStatement& rows,
                          SourceLine where = {}) {
  if (!rows || rows.last_result() == SQLITE_ROW || rows.last_result() == SQLITE_DONE) return;
  LogWithFilename(LogLevel::Info, {"sqlite3_stmt step fail, error message : %s", where},
                  GetLastErrorMessage(database));
}

// Adds the columns of the first row, if there is one.
inline void AddFirstRow(SqliteStatement& rows, Json::Value& record) {
  if (rows.Next()) AddRowToJson(rows, record, Blobs::AreText);
}

// Hosts find some members in every record of a kind, null where nothing is stored.
inline Json::Value& MemberOrNull(Json::Value& record, const char* key) {
  return record[Json::StaticString(key)];
}

}  // namespace qx::whatsapp
