#include "chat/whatsapp/ioswhatsappdatapackage.h"

#include "chat/whatsapp/iosmessages.h"
#include "common/json.h"
#include "common/sqlite/rowjson.h"
#include "job/packagerun.h"

namespace qx {
namespace whatsapp {
namespace {

constexpr IosApp kWhatsApp{"IOSWhatsAppDataPackage", ResultKind::IosWhatsApp, "whatsapp",
                           "AppDomainGroup-group.net.whatsapp.WhatsApp.shared", /*is_business=*/false};
constexpr IosApp kWhatsAppBusiness{"IOSWhatsAppBusinessDataPackge", ResultKind::IosWhatsAppBusiness,
                                   "whatsappBusiness", "AppDomainGroup-group.net.whatsapp.WhatsAppSMB.shared",
                                   /*is_business=*/true};

constexpr std::string_view kChatStorageKey = "msg_file_path";
constexpr std::string_view kContactNamesKey = "name_file_path";
constexpr std::string_view kOwnerKey = "owner_plist_file_path";

// The app's own status feed.
constexpr std::string_view kStatusJid = "0@status";

// Session type 4 is a community's own entry.
std::string ChatsQuery(const IosApp& app) {
  return std::string(R"(
      SELECT chat.Z_PK, ZHIDDEN, ZREMOVED, ZSESSIONTYPE AS session_type, ZUNREADCOUNT, ZGROUPINFO,
             ZLASTMESSAGE, picture.Z_ENT AS profile_ent, picture.Z_OPT AS profile_opt, ZREQUESTDATE,
             ZLASTMESSAGEDATE, ZLOCATIONSHARINGENDDATE, ZPATH, ZCONTACTJID AS jid, ZPARTNERNAME AS name,
             ZCONTACTIDENTIFIER AS contact_identifier
      FROM ZWACHATSESSION AS chat
      LEFT JOIN ZWAPROFILEPICTUREITEM AS picture ON ZJID = ZCONTACTJID
      WHERE ZCONTACTJID IS NOT NULL)") +
         (app.is_business ? "" : " AND ZSESSIONTYPE != 4") + R"(
      ORDER BY ZLASTMESSAGEDATE DESC)";
}

bool HasInputs(PackageRun& run, const JobRecord& record, const IosApp& app) {
  const auto has_owner = [&] {
    return run.Require(!record.PrimaryFile(kOwnerKey).empty(), "No primary file.");
  };
  const auto has_backup = [&] { return run.Require(!record.additional_param.empty(), "No backup folder."); };
  return run.Require(!record.PrimaryFile(kChatStorageKey).empty(), "No primary file.") &&
         run.Require(record.primary_files.contains(kContactNamesKey), "No primary file.") &&
         (app.is_business ? has_backup() && has_owner() : has_owner() && has_backup()) &&
         run.Require(record.other_info.contains(kHasSubDirKey), "No required param.");
}

std::optional<IosAccount> OpenAccount(PackageRun& run, const JobRecord& record, const IosApp& app) {
  SqliteDatabase& database = run.OpenRecords(record.PrimaryFile(kChatStorageKey));
  if (database.handle() == nullptr) {
    const SourceLine here;
    Log(LogLevel::Error, "[%s],at %d line, WhatsApp primary database open fail", here.file(), here.line());
    return std::nullopt;
  }
  const std::string contacts_path = record.PrimaryFile(kContactNamesKey);
  SqliteDatabase* contacts = contacts_path.empty() ? nullptr : &run.OpenLookup(contacts_path);
  // A file that opens, but is no database, costs only the names.
  if (contacts != nullptr && contacts->ErrorCode() == SQLITE_CANTOPEN) {
    LogAt(LogLevel::Error, "ContactsV2 database open fail");
    return std::nullopt;
  }
  return IosAccount{app, run, database, contacts, record.NamedBackup()};
}

// Null without any.
Json::Value ExportChats(const IosAccount& account, SqliteStatement& rows) {
  Json::Value chats;
  // Made when first needed: a table that no chat asks for may have any form.
  std::optional<IosMessages> messages;
  std::optional<IosGroups> groups;
  while (account.run.NextRow(rows)) {
    const int64_t chat_id = rows.ColumnInt64(0);
    Json::Value chat = RowToJson(rows, 1, rows.ColumnCount());
    if (MemberText(chat, "jid") == kStatusJid) continue;
    GetWhatsAppProfilePicturePaths(account, MemberText(chat, "ZPATH"), chat);

    IosWhatsAppMemberMap members;
    if (JsonInt64(MemberOrNull(chat, "session_type")) != 0) {
      if (!groups) groups.emplace(account);
      groups->GetWhatsAppGroupInfo(chat_id, chat);
      members = groups->GetWhatsAppGroupMembers(chat_id, chat);
    }
    if (!messages) messages.emplace(account);
    if (!messages->IsReadable()) break;
    messages->ExportIosWhatsAppMessages(chat_id, members, chat);
    chats.append(std::move(chat));
  }
  return chats;
}

SdkResult Package(const IosApp& app, const JobRecord& record, PackageResultCallback callback,
                  const StopFlag& stop) {
  PackageRun run(record, callback, stop, app.handler_name);
  if (!HasInputs(run, record, app)) return run.result();
  const std::optional<IosAccount> account = OpenAccount(run, record, app);
  if (!account) return SdkResult::OpenDbError;

  Json::Value result;
  result["owner_jid"] =
      CPListDictionary(record.PrimaryFile(kOwnerKey)).GetString("LastOwnJabberID").value_or("");
  result["is_exist"] = true;

  IndexPeople(*account);
  IndexMessages(account->database);
  SqliteStatement rows = Query(account->database, ChatsQuery(app));
  if (!rows) return SdkResult::SqlPrepareError;
  Json::Value chats = ExportChats(*account, rows);
  if (run.stopped()) return run.Stop();
  result["size"] = chats.size();
  if (!chats.empty()) result[std::string(app.prefix) + "_chatsessions"] = std::move(chats);

  // The chats are whole by now, so a stop among the friends does not withhold them.
  if (!app.is_business) result["user_info"] = GetWhatsAppFriend(*account);
  run.Send(app.result_kind, result);
  return run.End();
}

}  // namespace
}  // namespace whatsapp

SdkResult IOSWhatsAppDataPackage(const JobRecord& record, PackageResultCallback callback,
                                 const StopFlag& stop) {
  return whatsapp::Package(whatsapp::kWhatsApp, record, callback, stop);
}

SdkResult IOSWhatsAppBusinessDataPackge(const JobRecord& record, PackageResultCallback callback,
                                        const StopFlag& stop) {
  return whatsapp::Package(whatsapp::kWhatsAppBusiness, record, callback, stop);
}

}  // namespace qx
