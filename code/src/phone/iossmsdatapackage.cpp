#include "phone/iossmsdatapackage.h"

#include "common/json.h"
#include "common/sqlite/schema.h"
#include "job/chunkwriter.h"
#include "job/filterrun.h"
#include "job/packagerun.h"
#include "phone/iosrecords.h"
#include "phone/iossmssessions.h"

namespace qx {
namespace {

using iosmessages::ChatSessionRecord;
using iosmessages::MessageReader;

constexpr std::string_view kMessagesKey = "sms_file_path";
constexpr size_t kSessionsPerFile = 10;

Json::Value SessionToJson(ChatSessionRecord session, MessageReader& reader) {
  Json::Value messages;
  for (const iosmessages::MessageRef& ref : session.messages) {
    if (std::optional<Json::Value> message = reader.Read(ref)) messages.append(std::move(*message));
  }
  Json::Value object = std::move(session.values);
  if (!session.members.empty()) object["members"_key] = std::move(session.members);
  if (!messages.empty()) object["messages"_key] = std::move(messages);
  return object;
}

Json::Value SaveSmsSessionsToJson(JobRun& run, std::vector<ChatSessionRecord> sessions,
                                  MessageReader& reader) {
  ChunkWriter chunks(run.output(), {kSessionsPerFile, AlwaysNumbered("QXDataPackage_SMS"), "chat_sessions"});
  for (ChatSessionRecord& session : sessions) {
    if (run.ShouldStop()) return {};
    chunks.Add(SessionToJson(std::move(session), reader));
  }
  Json::Value result;
  chunks.FinishInto(result, "sms_file_path");
  result["sms_session_size"] = static_cast<Json::Int64>(chunks.count());
  return result;
}

}  // namespace

SdkResult IOSSMSDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop) {
  return RunMergeFilter({.name = "IOSSMSDataFilter",
                         .primary_key = kMessagesKey,
                         .queue_key = "sms_files_path",
                         .merge = MergeSecondaryDatabases,
                         .system = ConfigSystemType::Ios,
                         .data = ConfigDataType::Sms,
                         .no_primary_file = ios::kNoFilesToMerge,
                         .no_second_files = ios::kNoFilesToMerge,
                         .logs_end_after_failure = true},
                        record, config, stop);
}

SdkResult IOSSMSDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop) {
  constexpr const char* kComplaint = "No primary file or temp folder.";
  PackageRun run(record, callback, stop, "IOSSMSDataPackage");
  if (!run.Require(!record.temp_folder.empty(), kComplaint)) return run.result();
  SqliteDatabase* database = run.OpenMainDatabase(kMessagesKey, kComplaint);
  if (database == nullptr) return run.result();
  const AddressBookMap contacts = LoadRequestedAddressBook(record, run);

  EnsureIsDeletedColumn(*database, {"chat", "chat_handle_join", "message", "message_attachment_join"});
  SqliteStatement chats = Query(*database, iosmessages::ChatQuery(*database));
  if (!chats) return SdkResult::SqlPrepareError;

  MessageReader reader(run, *database, record.additional_param);
  iosmessages::SessionList sessions(run, *database, contacts);
  while (run.NextRow(chats)) {
    if (!reader.CanReadChatMessages() || !sessions.AddChat(chats)) {
      run.Fail(SdkResult::SqlPrepareError);
      break;
    }
  }
  if (run.stopped()) return run.Stop();

  const bool has_read_orphans = reader.CanReadOrphans() && sessions.AttachOrphanMessages();
  if (!has_read_orphans && CheckIsTableExist(*database, "message")) run.Fail(SdkResult::SqlPrepareError);
  return run.DeliverOrEmpty(ResultKind::IosMessages,
                            SaveSmsSessionsToJson(run, sessions.TakeSorted(), reader));
}

}  // namespace qx
