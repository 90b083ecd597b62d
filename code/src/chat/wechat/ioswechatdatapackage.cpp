#include "chat/wechat/ioswechatdatapackage.h"

#include "chat/wechat/identity.h"
#include "chat/wechat/loglines.h"
#include "chat/wechat/sessions.h"
#include "chat/wechat/subscriptions.h"
#include "job/packagerun.h"

namespace qx {
namespace wechat {
namespace {

constexpr std::string_view kHandlerName = "IOSWechatDataPackage";

constexpr std::string_view kSessionsKey = "session_file_path";
constexpr std::string_view kMessagesKey = "msg_file_path";
constexpr std::string_view kContactsKey = "contact_file_path";
constexpr std::string_view kSettingsKey = "user_file_path";
constexpr std::string_view kSearchIndexKey = "fts_file_path";  // its users; as a queue, its messages
constexpr std::string_view kOfficialMessagesKey = "brandmsg_file_path";
constexpr std::string_view kSubscriptionsKey = "sub_session_file";
constexpr std::string_view kSubscriptionContentKey = "sub_content_file";
constexpr std::string_view kAccountIdKey = "wechat_account_id";

bool CheckRequest(PackageRun& run, const JobRecord& record) {
  const auto is_named = [&](std::string_view key) { return record.primary_files.contains(key); };
  for (const std::string_view key : {kSessionsKey, kMessagesKey, kContactsKey}) {
    if (!run.Require(!record.PrimaryFile(key).empty(), "No primary file.")) return false;
  }
  if (!is_named(kSettingsKey)) LogAt(LogLevel::Warning, "No primary file.");
  if (!run.Require(is_named(kSearchIndexKey), "No primary file.")) return false;
  if (!run.Require(record.second_files.Front(kSearchIndexKey).has_value(), "No second files.")) return false;
  if (!is_named(kOfficialMessagesKey)) LogAt(LogLevel::Warning, "No primary files.");
  return run.Require(is_named(kSubscriptionsKey), "No primary files.") &&
         run.Require(is_named(kSubscriptionContentKey), "No primary files.") &&
         run.Require(record.other_info.contains(kAccountIdKey), "No wechat account info.") &&
         run.Require(is_named(kManifestKey), "No primary file.") && run.RequireFolders("No backup folder.");
}

struct Databases {
  SqliteDatabase& sessions;
  SqliteDatabase& messages;
  SqliteDatabase& contacts;
  SqliteDatabase& indexed_messages;
};

// The search index holds the only copy of many deleted messages, so one that cannot be read is no
// empty one. Damage within it costs only those messages.
std::optional<Databases> OpenDatabases(JobRun& run, const JobRecord& record) {
  const Databases opened{run.OpenRecords(record.PrimaryFile(kSessionsKey)),
                         run.OpenRecords(record.PrimaryFile(kMessagesKey)),
                         run.OpenRecords(record.PrimaryFile(kContactsKey)),
                         run.OpenLookup(record.second_files.Front(kSearchIndexKey).value_or(""))};
  if (opened.sessions.handle() != nullptr && opened.messages.handle() != nullptr &&
      opened.contacts.handle() != nullptr && opened.indexed_messages.handle() != nullptr) {
    return opened;
  }
  Log(LogLevel::Error, "ERROR CODE : %d, fail Open %s or %s or %s or %s , at function : %s line : %d\n",
      SdkResult::OpenDbError, opened.sessions.path(), opened.messages.path(), opened.contacts.path(),
      opened.indexed_messages.path(), kHandlerName, SourceLine().line());
  return std::nullopt;
}

// Logs why there will be no result. `complaint` follows the comma directly.
bool Failed(SdkResult code, std::string_view complaint, SourceLine where = {}) {
  if (code != SdkResult::Ok) {
    Log(LogLevel::Error, "[%s], at %d line,%s", where.file(), where.line(), complaint);
  }
  return code != SdkResult::Ok;
}

// Finds every chat that any source knows of, and writes its messages. A failure means that there is no
// result.
SdkResult ExportChats(Account& account, const JobRecord& record, const Databases& databases,
                      const Identity& owner, KnownSessions known, Json::Value& chats) {
  MessageSources sources{.index = SearchIndex(databases.indexed_messages)};
  sources.ordinary.Add(account.run, databases.messages);
  // Even one that cannot be read: the store and the search index may still have messages of these chats.
  if (record.primary_files.contains(kOfficialMessagesKey)) {
    sources.official.emplace().Add(account.run,
                                   account.run.OpenRecords(record.PrimaryFile(kOfficialMessagesKey)));
  }

  SdkResult code = GetMsgDBList(account.run, account.files, sources.ordinary);
  if (Failed(code, "Get List fail")) return code;
  code = GetSessionFileIdMap(account.files, known.files);
  if (Failed(code, " Get Session File Id Fail.")) return code;

  const std::string recovered_path =
      account.run.output().ReservePath("lsm_data_" + account.files.id() + ".db");
  code = SearchDeleteMsgFromLsm(account, recovered_path, known.files, known.recovered);
  if (Failed(code, " Search Delete Msg Fail.")) return code;
  sources.recovered = &account.run.OpenRecords(recovered_path);

  MessageExporter exporter(account, std::move(sources));
  return ListSessions(account, owner, databases.sessions, std::move(known), exporter, chats);
}

void WriteFriendList(Account& account, Json::Value& user) {
  Json::Value body;
  for (const auto& [user_name, contact] : account.friends) body["FriendList"].append(contact);
  if (const auto path = account.run.output().WriteJson(account.files.id() + "_friend_list.json", body)) {
    user["friend_list_file"] = *path;
  }
}

Json::Value MakeResult(const std::string& account_id, const Identity& owner, Json::Value user) {
  user["user_md5"] = account_id;
  user["wx_id"] = owner.wx_id;
  user["wx_name"] = owner.wx_name;
  user["phone"] = owner.phone;
  user["chatsession_size"] = user["ChatSessions"].size();

  Json::Value result;
  result["wechat_users"].append(std::move(user));
  result["size"] = 1;
  result["is_exist"] = true;
  return result;
}

SdkResult PackageAccount(PackageRun& run, const JobRecord& record) {
  AccountFiles files(run, record.additional_param, record.PrimaryFile(kManifestKey),
                     record.OtherInfo(kAccountIdKey));
  const Identity owner = ReadIdentity(run, files, record.PrimaryFile(kSettingsKey));

  KnownSessions known;
  SdkResult code = GetFtsUsernameMap(run.OpenLookup(record.PrimaryFile(kSearchIndexKey)), known.indexed);
  if (LogErrorCode(code)) return code;
  const std::optional<Databases> databases = OpenDatabases(run, record);
  if (!databases) return SdkResult::OpenDbError;

  Account account{run, files, Contacts(databases->contacts)};
  code = account.contacts.GetWechatFriendList(files, account.friends);
  if (Failed(code, "Get List fail")) return code;

  Json::Value user;
  code = ExportChats(account, record, *databases, owner, std::move(known), user["ChatSessions"]);
  if (code != SdkResult::Ok) return code;
  if (run.stopped()) return run.Stop();
  WriteFriendList(account, user);

  code = GetSubscribeSessions(run.OpenRecords(record.PrimaryFile(kSubscriptionsKey)), account.contacts,
                              run.OpenRecords(record.PrimaryFile(kSubscriptionContentKey)), user);
  if (LogErrorCode(code)) run.Fail(code);
  return run.Deliver(ResultKind::WeChat, MakeResult(files.id(), owner, std::move(user)));
}

}  // namespace
}  // namespace wechat

SdkResult IOSWechatDataPackage(const JobRecord& record, PackageResultCallback callback,
                               const StopFlag& stop) {
  PackageRun run(record, callback, stop, wechat::kHandlerName);
  return wechat::CheckRequest(run, record) ? wechat::PackageAccount(run, record) : run.result();
}

}  // namespace qx
