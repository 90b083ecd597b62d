#include "chat/wechat/recovereddatabase.h"

#include "chat/wechat/loglines.h"

namespace qx::wechat {
namespace {

constexpr std::string_view kStep = "SearchDeleteMsgFromLsm";

constexpr const char* kColumns = R"((
    CreateTime INTEGER DEFAULT 0,
    Des INTEGER,
    ImgStatus INTEGER DEFAULT 0,
    MesLocalID INTEGER,
    Message TEXT,
    MesSvrID INTEGER DEFAULT 0,
    Status INTEGER DEFAULT 0,
    TableVer INTEGER DEFAULT 1,
    Type INTEGER,
    CONSTRAINT key UNIQUE (CreateTime, MesLocalID)))";

const FieldList& RecoveredMessageFields() {
  static const FieldList kFields = {
      {1, 0, "CreateTime", "INTEGER"}, {0, 0, "Des", "INTEGER"},      {0, 0, "Message", "TEXT"},
      {1, 0, "MesLocalID", "INTEGER"}, {0, 0, "MesSvrID", "INTEGER"}, {0, 0, "Type", "INTEGER"},
  };
  return kFields;
}

}  // namespace

bool RecoveredDatabase::Write(const RecoveredTableMap& tables) {
  if (tables.empty()) return true;
  if (!database_) database_ = CreateSQLite3Wrapper(path_);
  if (!database_) {
    LogDatabaseFailure("Create", path_, kStep);
    return false;
  }

  database_->BeginTransaction();
  for (const auto& [table, records] : tables) {
    if (run_.ShouldStop(kStep) || !WriteTable(table, records)) break;
  }
  database_->CommitTransaction();
  if (database_->damaged()) run_.Fail(SdkResult::SqlStepError);  // A full disk, say: messages are missing.
  return true;
}

bool RecoveredDatabase::WriteTable(const std::string& table, const std::vector<FieldRecord>& records) {
  const FieldList& fields = RecoveredMessageFields();
  database_->Execute("CREATE TABLE IF NOT EXISTS " + QuoteName(table) + kColumns);
  SqliteStatement insert =
      Query(*database_, "INSERT INTO " + QuoteName(table) + "(" + JoinFieldNames(fields, AnyField) +
                            ") VALUES(" + MakePlaceholderList(fields.size()) + ")");
  if (!insert) {
    result_ = SdkResult::SqlPrepareError;
    return false;
  }
  for (const FieldRecord& record : records) {
    if (BindRowAndStep(fields, record, insert) || insert.last_result() == SQLITE_CONSTRAINT) continue;
    LogAt(LogLevel::Warning, "sqlite error message : %s.", GetLastErrorMessage(*database_));
  }
  return true;
}

}  // namespace qx::wechat
