#include "chat/whatsapp/ioswhatsappdatapackage.h"

#include "chat/whatsapp/iosmessages.h"
#include "common/json.h"
#include "common/sqlite/chatkey.h"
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

// Session type 4 is a community's own entry, and "0@status" the app's status feed. The app lists neither as
// a chat, nor a session without a JID, but one that holds messages is reported all the same.
std::string ChatsQuery(const IosApp& app, bool or_holds_messages) {
  return R"(
      SELECT chat.Z_PK, ZHIDDEN, ZREMOVED, ZSESSIONTYPE AS session_type, ZUNREADCOUNT, ZGROUPINFO,
             ZLASTMESSAGE, picture.Z_ENT AS profile_ent, picture.Z_OPT AS profile_opt, ZREQUESTDATE,
             ZLASTMESSAGEDATE, ZLOCATIONSHARINGENDDATE, ZPATH, ZCONTACTJID AS jid, ZPARTNERNAME AS name,
             ZCONTACTIDENTIFIER AS contact_identifier
      FROM ZWACHATSESSION AS chat
      LEFT JOIN ZWAPROFILEPICTUREITEM AS picture ON )" +
         PictureOf("ZCONTACTJID") + R"(
      WHERE (ZCONTACTJID IS NOT NULL AND ZCONTACTJID IS NOT '0@status')" +
         std::string(app.is_business ? "" : " AND ZSESSIONTYPE != 4") + ")" +
         (or_holds_messages ? " OR EXISTS (SELECT 1 FROM ZWAMESSAGE AS message WHERE " +
                                  ChatKeyMatchSql("message.ZCHATSESSION", "chat.Z_PK") + ")"
                            : "") +
         " ORDER BY ZLASTMESSAGEDATE DESC";
}

// The sessions that messages name, but whose own row is gone.
std::string LostSessionsQuery() {
  const std::string session = SessionOfMessage();
  return "SELECT DISTINCT " + session + " AS session FROM ZWAMESSAGE AS message WHERE " + session +
         " IS NOT NULL AND NOT EXISTS (SELECT 1 FROM ZWACHATSESSION WHERE Z_PK = " + session +
         ") ORDER BY session";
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

// Reads what a chat holds besides its own row. Nothing when the messages cannot be read at all.
class ChatReader {
 public:
  explicit ChatReader(const IosAccount& account) : account_(account) {}

  // Answers how many messages the chat holds. Group details are looked for where the chat is a group, or
  // where no row tells what it is.
  std::optional<size_t> Read(int64_t chat_id, bool may_be_group, Json::Value& chat) {
    IosWhatsAppMemberMap members;
    if (may_be_group) {
      if (!groups_) groups_.emplace(account_);
      groups_->GetWhatsAppGroupInfo(chat_id, chat);
      members = groups_->GetWhatsAppGroupMembers(chat_id, chat);
    }
    return ReadMessages(chat_id, members, chat);
  }

  // The messages that name no chat, which has no details either.
  std::optional<size_t> ReadUnnamed(Json::Value& chat) { return ReadMessages(std::nullopt, {}, chat); }

 private:
  std::optional<size_t> ReadMessages(std::optional<int64_t> chat_id, const IosWhatsAppMemberMap& members,
                                     Json::Value& chat) {
    // Made when first needed: a table that no chat asks for may have any form.
    if (!messages_) messages_.emplace(account_);
    if (!messages_->IsReadable()) return std::nullopt;
    return messages_->ExportIosWhatsAppMessages(chat_id, members, chat);
  }

  const IosAccount& account_;
  std::optional<IosMessages> messages_;
  std::optional<IosGroups> groups_;
};

// Null without any.
Json::Value ExportChats(const IosAccount& account, SqliteStatement& rows) {
  Json::Value chats;
  ChatReader reader(account);
  while (account.run.NextRow(rows)) {
    const int64_t chat_id = rows.ColumnInt64(0);
    Json::Value chat = RowToJson(rows, 1, rows.ColumnCount(), Blobs::AreText);
    GetWhatsAppProfilePicturePaths(account, MemberText(chat, "ZPATH"), chat);
    const bool is_group = JsonInt64(MemberOrNull(chat, "session_type")) != 0;
    if (!reader.Read(chat_id, is_group, chat)) return chats;
    chats.append(std::move(chat));
  }

  // A chat made from the session id that its messages give, with what other tables hold under that id.
  SqliteStatement lost = Query(account.database, LostSessionsQuery());
  while (account.run.NextRow(lost)) {
    Json::Value chat;
    TagDeleted(chat);
    if (!reader.Read(lost.ColumnInt64(0), /*may_be_group=*/true, chat)) return chats;
    chats.append(std::move(chat));
  }

  // Core Data empties the session of a message when it deletes the session under a nullify rule.
  Json::Value unnamed;
  TagDeleted(unnamed);
  if (!account.run.stopped() && reader.ReadUnnamed(unnamed).value_or(0) > 0) chats.append(std::move(unnamed));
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
  // Without a table of messages, the chats are still listed.
  SqliteStatement rows = account->database.Prepare(ChatsQuery(app, /*or_holds_messages=*/true));
  if (!rows) rows = Query(account->database, ChatsQuery(app, /*or_holds_messages=*/false));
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
