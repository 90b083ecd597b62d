#include "chat/whatsapp/whatsappdatapackage.h"

#include "chat/whatsapp/androidmessages.h"
#include "chat/whatsapp/jid.h"
#include "common/sqlite/schema.h"
#include "job/filterrun.h"
#include "job/packagerun.h"

namespace qx {
namespace whatsapp {
namespace {

constexpr std::string_view kMessagesKey = "msg_file_path";
constexpr std::string_view kContactsKey = "wa_file_path";

SdkResult MergeQueue(SqliteConfig& config, const std::string& primary, FileQueue& queue,
                     const StopFlag& stop) {
  if (queue.Empty()) return SdkResult::Ok;
  return MergeSecondaryDatabasesByKey(config, primary, queue, ConfigSystemType::Android,
                                      ConfigDataType::WhatsApp, stop);
}

// The chats of the message database, with their messages written. Nothing when it does not open.
std::optional<Json::Value> ExportDatabase(PackageRun& run, const std::string& path, WhatsAppNameMap names,
                                          const WhatsAppAvatarMap& avatars, const MediaFolders& folders) {
  SqliteDatabase& database = run.OpenMainRecords(path);
  if (database.handle() == nullptr) {
    Log(LogLevel::Error, "WhatsApp primary database open fail");
    return std::nullopt;
  }
  EnsureIsDeletedColumn(database, {"messages", "message", "chat_list", "chat"});

  const Layout layout = DetectLayout(database);
  WhatsAppChatMap chats = GetChatList(run, database, layout, names, avatars);
  GetGroupMembers(database, names, chats);
  WhatsAppUnlistedChatMap unlisted;
  if (HasNewerMessages(layout) && !run.stopped()) unlisted = GetUnlistedChats(run, database, layout, chats);
  if ((!chats.empty() || !unlisted.empty()) && !run.stopped()) {
    if (layout == Layout::Moving) {
      ExportWhatsAppMessagesMoving(run, database, chats, unlisted, names, folders);
    } else if (layout == Layout::Newer) {
      ExportWhatsAppMessagesNew(run, database, chats, unlisted, names);
    } else {
      ExportWhatsAppMessagesOld(run, database, chats, names, folders);
    }
  }

  Json::Value result;
  Json::Value& sessions = result["chat_sessions"] = EmptyJsonValue();
  for (auto& [jid, chat] : chats) sessions.append(std::move(chat));
  for (auto& [id, chat] : unlisted) sessions.append(std::move(chat));
  result["size"] = sessions.size();
  return result;
}

}  // namespace
}  // namespace whatsapp

using namespace whatsapp;

SdkResult WhatsAppDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop) {
  const FilterRun run(record, stop, "WhatsAppDataFilter");
  const std::string messages = record.PrimaryFile(kMessagesKey);
  if (messages.empty()) return FilterRun::Refuse("No primary file.");
  const std::string contacts = record.PrimaryFile(kContactsKey);
  if (contacts.empty()) LogAt(LogLevel::Warning, "No primary file.");

  SdkResult result = MergeQueue(config, messages, record.second_files["msg_files_path"], stop);
  if (result != SdkResult::Ok) return result;

  FileQueue& contact_copies = record.second_files["wa_files_path"];
  // The messages can still be packaged, without the contacts' names.
  if (!contact_copies.Empty() && CanTakeCopies(contacts, kContactsKey, contact_copies)) {
    result = MergeQueue(config, contacts, contact_copies, stop);
  }
  return result == SdkResult::Ok ? run.End() : result;
}

SdkResult WhatsAppDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop) {
  PackageRun run(record, callback, stop, "WhatsAppDataPackage");
  const std::string messages = record.PrimaryFile(kMessagesKey);
  if (!run.Require(!messages.empty(), "No primary file.")) return run.result();
  const std::string contacts = record.PrimaryFile(kContactsKey);
  if (contacts.empty()) LogAt(LogLevel::Warning, "No wal_database file.");

  const WhatsAppAvatarMap avatars = FindAvatarFiles(record.additional_param);
  WhatsAppNameMap names = contacts.empty() ? WhatsAppNameMap() : ReadContactNames(run.OpenLookup(contacts));
  auto result = ExportDatabase(run, messages, std::move(names), avatars, kWhatsAppFolders);
  if (!result) return SdkResult::OpenDbError;
  if (run.ShouldStop()) return run.Stop();

  if (const std::string number = ReadOwnPhoneNumber(record.additional_param); !number.empty()) {
    (*result)["my_phone_number"] = number;
    (*result)["my_jid"] = number + std::string(kUserSuffix);
  }
  return run.Deliver(ResultKind::AndroidWhatsApp, *result);
}

SdkResult WhatsAppBusinessDataPackage(const JobRecord& record, PackageResultCallback callback,
                                      const StopFlag& stop) {
  PackageRun run(record, callback, stop, "WhatsAppBusinessDataPackage");
  const std::string messages = record.PrimaryFile(kMessagesKey);
  if (!run.Require(!messages.empty(), "No primary file.")) return run.result();

  const auto result = ExportDatabase(run, messages, {}, {}, kWhatsAppBusinessFolders);
  if (!result) return SdkResult::OpenDbError;
  return run.ShouldStop() ? run.Stop() : run.Deliver(ResultKind::AndroidWhatsAppBusiness, *result);
}

}  // namespace qx
