#include "chat/viber/iosviberdatapackage.h"

#include "chat/viber/calls.h"
#include "chat/viber/members.h"
#include "chat/viber/messages.h"
#include "common/json.h"
#include "common/sqlite/chatkey.h"
#include "common/sqlite/rowjson.h"
#include "job/packagerun.h"

namespace qx {
namespace {

// A conversation comes once for each phone number of its partner.
constexpr std::string_view kConversationsQuery = R"(
    SELECT ZCONVERSATION.Z_PK AS session_id, ZCONVERSATION.ZDATE AS last_date, ZCONVERSATION.ZROLE,
           coalesce(ZMEMBER.ZDISPLAYFULLNAME, ZCONVERSATION.ZNAME) AS session_name,
           ZPHONENUMBER.ZPHONE AS member_num, ZCONVERSATION.ZGROUPID AS group_id,
           ZCONVERSATION.ZICONID AS group_icon_id, ZMEMBER.ZICONID AS member_icon_id
    FROM ZCONVERSATION
      LEFT JOIN ZMEMBER ON ZMEMBER.Z_PK = ZCONVERSATION.ZINTERLOCUTOR
      LEFT JOIN ZPHONENUMBER ON ZPHONENUMBER.ZMEMBER = ZMEMBER.Z_PK)";

// Deleting a conversation can leave its messages behind, still naming it.
std::string LostConversationsQuery() {
  const std::string key = ChatKeySql(ChatKey::Integer, "MSG.ZCONVERSATION");
  return "SELECT DISTINCT " + key + " AS session_id FROM ZVIBERMESSAGE AS MSG WHERE " + key +
         " NOTNULL AND NOT EXISTS (SELECT 1 FROM ZCONVERSATION WHERE ZCONVERSATION.Z_PK = " + key +
         ") ORDER BY session_id";
}

std::optional<PhotoAssetFinder> OpenPhotoLibrary(JobRun& run, const JobRecord& record, const Backup& backup) {
  const std::string path = record.PrimaryFile("photo_file_path");
  if (path.empty()) return std::nullopt;
  SqliteDatabase& photos = run.OpenLookup(path);
  bool has_zasset = false;
  if (HasZAssetTable(photos, has_zasset) != SdkResult::Ok) return std::nullopt;
  return PhotoAssetFinder(photos, has_zasset, backup, ReadThumbName(record.PrimaryFile("thumb_config_path")));
}

bool HasInputs(PackageRun& run, const JobRecord& record) {
  return run.Require(record.Names({"viber_file_path"}, {kHasSubDirKey}), "No primary file.") &&
         run.RequireFolders("No backup folder.");
}

}  // namespace

SdkResult IOSViberDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop) {
  PackageRun run(record, callback, stop, "IOSViberDataPackage");
  SqliteDatabase* database = HasInputs(run, record) ? run.OpenMainDatabase("viber_file_path") : nullptr;
  if (database == nullptr) return run.result();

  viber::MemberTable member_table;
  if (const SdkResult found = viber::FindMemberTable(*database, member_table); found != SdkResult::Ok) {
    return found;
  }
  SqliteStatement rows = Query(*database, kConversationsQuery);
  if (!rows) return SdkResult::SqlPrepareError;

  const Backup backup = record.NamedBackup();
  viber::Members members(*database, member_table, backup);
  viber::Attachments attachments(run, *database, backup, OpenPhotoLibrary(run, record, backup));
  viber::MessageExporter messages(run, *database, attachments);

  Json::Value result;
  const auto add_conversation = [&](Json::Value values, bool is_lost) {
    Json::Value& conversation = result["viber_chat_session"].append(std::move(values));
    is_lost ? members.DescribeLost(conversation) : members.Describe(conversation);
    messages.SearchMessage(MemberInt64(conversation, "session_id"), conversation);
  };
  while (rows.Next()) add_conversation(RowToJson(rows, Blobs::AreText), /*is_lost=*/false);
  SqliteStatement lost = run.QueryRecords(*database, "ZVIBERMESSAGE", {LostConversationsQuery()});
  while (lost.Next()) {
    Json::Value conversation = RowToJson(lost);
    TagDeleted(conversation);
    add_conversation(std::move(conversation), /*is_lost=*/true);
  }
  Json::Value unnamed(Json::objectValue);
  TagDeleted(unnamed);
  if (messages.SearchUnnamedMessages(unnamed)) result["viber_chat_session"].append(std::move(unnamed));
  result["size"] = Member(result, "viber_chat_session").size();
  result["is_exist"] = true;
  run.Fail(viber::GetViberCalls(*database, result["viber_calls"]));
  return run.Deliver(ResultKind::Viber, result);
}

}  // namespace qx
