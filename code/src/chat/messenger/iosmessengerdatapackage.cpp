#include "chat/messenger/iosmessengerdatapackage.h"

#include <optional>

#include "chat/messenger/clientchats.h"
#include "chat/messenger/contacts.h"
#include "chat/messenger/serverchats.h"
#include "common/sqlite/sidetable.h"
#include "job/packagerun.h"

namespace qx {
namespace {

// The value of the query's last row. Nothing when it does not prepare.
std::optional<std::string> ReadOwnerId(SqliteDatabase& db, std::string_view sql, SourceLine where = {}) {
  SqliteStatement rows =
      QuerySideTable(db, sql, {QueryLog::SqliteError, "IosMessengerDataPackage::GetSelfAccount"}, where);
  if (!rows) return std::nullopt;
  std::string id;
  while (rows.Next()) id = rows.ColumnText(0);
  return id;
}

}  // namespace

SdkResult IosMessengerDataPackage::CheckParam() {
  return CheckPathsExist("IosMessengerDataPackage::CheckParam", {omnistore_path()});
}

SdkResult IosMessengerDataPackage::Init() {
  return StageAndOpen("IosMessengerDataPackage::Init", omnistore_path(), db_);
}

SdkResult IosMessengerDataPackage::AnalyseDatabase() {
  GetSelfAccount();
  messenger::AnalyseClientChat(run(), *db_, self_contact_pk_, result_);
  messenger::AnalyseServerChat(run(), *db_, self_user_id_, result_);
  return SdkResult::Ok;
}

SdkResult IosMessengerDataPackage::OutPut() {
  return run().Send(ResultKind::Messenger, result_);
}

void IosMessengerDataPackage::GetSelfAccount() {
  const auto user_id = ReadOwnerId(*db_, "SELECT facebook_user_id FROM _user_info");
  if (!user_id) return;
  self_user_id_ = *user_id;
  self_contact_pk_ =
      ReadOwnerId(*db_, "SELECT contact_pk FROM client_accounts WHERE is_root_account = '1'").value_or("");
}

SdkResult IOSMessengerDataPackage(const JobRecord& record, PackageResultCallback callback,
                                  const StopFlag& stop) {
  PackageRun run(record, callback, stop, "IOSMessengerDataPackage");
  SqliteDatabase* db = run.OpenMainDatabase("fbomnistore_file_path");
  if (db == nullptr) return run.result();
  return run.Deliver(ResultKind::Messenger, messenger::ReadContacts(run, *db));
}

}  // namespace qx
