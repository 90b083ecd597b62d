#include "chat/kik/ioskikdatapackage.h"

#include "chat/kik/attachments.h"
#include "chat/kik/linktables.h"
#include "chat/kik/messages.h"
#include "common/json.h"
#include "common/sqlite/query.h"
#include "common/sqlite/schema.h"
#include "common/sqlite/sidetable.h"
#include "common/text.h"
#include "job/packagerun.h"

namespace qx {
namespace {

// A group is a user like any other, but for its address.
constexpr std::string_view kGroupAddressSuffix = "@groups.kik.com";

constexpr std::string_view kChatsQuery = R"(
    SELECT ZKIKCHAT.Z_PK AS chat_pk, ZDISPLAYNAME AS session_name, ZJID AS session_id, ZUSER,
           ZDATEUPDATED AS last_date
    FROM ZKIKCHAT LEFT JOIN ZKIKUSER ON ZKIKCHAT.ZUSER = ZKIKUSER.Z_PK
    ORDER BY ZKIKCHAT.ZDATEUPDATED DESC)";

std::string MembersQuery(const kik::LinkTable& links) {
  return "SELECT ZDISPLAYNAME AS member_name FROM " + QuoteName(links.table) +
         " AS LINK LEFT JOIN ZKIKUSER ON LINK." + QuoteName(links.member) + " = ZKIKUSER.Z_PK WHERE LINK." +
         QuoteName(links.owner) + " = ?";
}

// Null for a group without members.
Json::Value GetKikGroupMembers(JobRun& run, SqliteStatement& rows, int64_t group_key) {
  if (!rows) run.Fail(SdkResult::SqlPrepareError);
  Json::Value members;
  for (rows.With(group_key); rows.Next();) members.append(kik::RowToTexts(rows));
  return members;
}

Json::Value ReadChat(JobRun& run, const SqliteStatement& row, LazySideQuery& members,
                     const kik::Account& account) {
  Json::Value chat = kik::RowToTexts(row);
  const std::string address = MemberText(chat, "session_id");
  const bool is_group = Contains(address, kGroupAddressSuffix);
  chat["is_group"] = is_group ? "1" : "0";
  if (is_group) chat["members"] = GetKikGroupMembers(run, members.Get(), MemberInt64(chat, "ZUSER"));

  const std::string thumbnail = account.Folder() + "/profpix/thumb_" + address;
  chat["thumb_path"] = thumbnail;
  chat["thumb_file"] = account.backup.PathOf(kik::kAppGroupDomain, thumbnail);
  return chat;
}

constexpr const char* kNoPrimaryFile = "No primary file or second files.";

bool HasInputs(PackageRun& run, const JobRecord& record) {
  return run.Require(record.Names({"kik_file_path", kManifestKey}, {"kik_account_id", kHasSubDirKey}),
                     kNoPrimaryFile) &&
         run.RequireFolders("No backup path.");
}

}  // namespace

SdkResult IOSKikDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop) {
  PackageRun run(record, callback, stop, "IOSKikDataPackage");
  SqliteDatabase* database =
      HasInputs(run, record) ? run.OpenMainDatabase("kik_file_path", kNoPrimaryFile) : nullptr;
  if (database == nullptr) return run.result();
  SqliteStatement chats = Query(*database, kChatsQuery);
  if (!chats) return SdkResult::SqlPrepareError;

  const kik::Account account{record.OtherInfo("kik_account_id"), record.NamedBackup()};
  const kik::LinkTables links = kik::FindLinkTables(*database);
  EnsureIndex(*database, links.group_members.table, {links.group_members.owner});
  LazySideQuery members(*database, MembersQuery(links.group_members));
  kik::MessageExporter messages(run, *database, account, links.chat_messages);
  const kik::Attachments attachments =
      kik::ParseKikMediaPlistFiles(run, run.OpenLookup(record.PrimaryFile(kManifestKey)), account);

  Json::Value result;
  result["size"] = 1;
  Json::Value& entry = result["kik_accounts"].append(Json::objectValue);
  entry["account_id"] = account.id;
  Json::Value& sessions = entry["kik_chat_sessions"];
  while (run.NextRow(chats)) {
    Json::Value& chat = sessions.append(ReadChat(run, chats, members, account));
    messages.ExportKikMessages(MemberInt64(chat, "chat_pk"), attachments, chat);
  }
  if (run.stopped()) return run.Stop();

  messages.ExportKikDeletedMessages(sessions);
  entry["media_file_info"] = attachments.entries;
  return run.Deliver(ResultKind::Kik, result);
}

}  // namespace qx
