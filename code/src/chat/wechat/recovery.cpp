#include "chat/wechat/recovery.h"

#include "chat/wechat/formercontact.h"
#include "chat/wechat/lsmstore.h"
#include "chat/wechat/recovereddatabase.h"
#include "common/digest.h"
#include "common/json.h"
#include "common/log.h"
#include "common/lookup.h"

namespace qx::wechat {
namespace {

// The user name of the file's chat, or empty.
std::string ParseWechatSessionFile(ByteView bytes) {
  return ParseContactRecord(bytes).value_or(ContactRecord()).user_name;
}

void ReadWechatSessionFile(const AccountFiles& files, const std::string& file_id, const std::string& key,
                           RecoveredTableMap& tables) {
  const std::optional<Bytes> bytes = files.ReadSessionFile(file_id);
  if (!bytes || bytes->empty()) return;
  std::vector<FieldRecord>& records = tables[MessageTableName(key)];

  // Without the chat's user name there is no telling who sent the message.
  const std::string user_name = ParseWechatSessionFile(*bytes);
  FieldRecord record;
  if (!user_name.empty() && ParseLsmContent(*bytes, user_name, record) && !record.fields().empty()) {
    records.push_back(std::move(record));
  }
}

RecoveredTableMap ReadSessionFiles(Account& account, const SessionFileIdMap& session_files) {
  RecoveredTableMap tables;
  for (const auto& [key, file_id] : session_files) {
    if (account.run.ShouldStop("ParseLsmContent")) break;
    ReadWechatSessionFile(account.files, file_id, key, tables);
  }
  return tables;
}

// The store's record takes the place of a friend without a name. That does not make a present friend a former
// one.
void RestoreFriend(Account& account, const std::string& key, const ContactRecord& record) {
  const auto [entry, is_new] = account.friends.try_emplace(record.user_name);
  Json::Value& contact = entry->second;
  if (HasOwnName(contact, record.user_name)) return;
  const bool is_present_friend = !is_new && !HasMember(contact, "tag");
  contact = MakeFormerFriend(account.files, key, record);
  if (is_present_friend) contact.removeMember("tag");
}

// Rebuilds a chat from each of its cells in turn, until one gives it a name.
void LsmRecordToJson(Account& account, ByteView content, const std::string& key,
                     RecoveredSessionMap& sessions) {
  const auto known = sessions.find(key);
  if (known != sessions.end() && HasOwnName(known->second.chat.json, known->second.chat.user_name)) return;
  std::optional<ContactRecord> record = ParseContactRecord(content);
  if (!record || record->has_zero_key) return;

  if (IsPerson(*record)) RestoreFriend(account, key, *record);
  if (record->alias.empty()) {
    record->alias = MemberText(ValueOf(account.friends, record->user_name), "alias_name");
  }
  sessions[key] = {MakeFormerChat(account.files, key, *record), record->room_xml};
}

bool CollectMessage(const LsmCell& cell, std::vector<FieldRecord>& records) {
  FieldRecord record;
  if (!ParseLsmContent(cell.content, cell.user_name, record)) {
    Log(LogLevel::Debug, "fali parse lsm content, cell key : %u, at function : %s line : %d\n", cell.cell_key,
        "ParseLsmData", SourceLine().line());
    return false;
  }
  if (!record.fields().empty()) records.push_back(std::move(record));
  return true;
}

// Reads one level file. False when it cannot be read, is no run of cells, or ends in a bad one.
bool ParseLsmData(Account& account, const std::string& path, const SessionFileIdMap& session_files,
                  RecoveredSessionMap& sessions, RecoveredTableMap& tables) {
  const std::optional<Bytes> bytes = ReadFile(path);
  if (!bytes) return false;
  bool is_last_cell_sound = true;
  for (ByteReader file(*bytes); !file.AtEnd();) {
    if (account.run.ShouldStop("ParseLsmData")) return true;
    LsmCell cell;
    const CellStatus status = ReadLsmCell(file, cell);
    if (status == CellStatus::NoCell) return false;
    if (status == CellStatus::BadLength) {
      Log(LogLevel::Error, "ParseLsmData exception: %s", "a cell runs past the end of " + path);
      return true;
    }
    if (cell.content.empty()) continue;

    const std::string key = Md5Hex(cell.user_name);
    if (!session_files.contains(key)) LsmRecordToJson(account, cell.content, key, sessions);
    is_last_cell_sound = CollectMessage(cell, tables[MessageTableName(key)]);
  }
  return is_last_cell_sound;
}

}  // namespace

SdkResult SearchDeleteMsgFromLsm(Account& account, const std::string& database_path,
                                 const SessionFileIdMap& session_files, RecoveredSessionMap& sessions) {
  constexpr std::string_view kStep = "SearchDeleteMsgFromLsm";
  RecoveredDatabase database(account.run, database_path);
  if (!database.Write(ReadSessionFiles(account, session_files))) return SdkResult::OpenDbError;

  std::vector<ManifestFile> levels;
  const SdkResult code = account.files.Search(
      kStep, {.path_like = account.files.PathPattern("/session/lsm_data/level_%"), .files_only = true},
      levels);
  if (code != SdkResult::Ok) return code;

  for (const ManifestFile& level : levels) {
    const std::string path = account.files.PathOfId(level.file_id);
    RecoveredTableMap tables;
    if (!ParseLsmData(account, path, session_files, sessions, tables)) {
      Log(LogLevel::Warning, "fali parse lsm data file %s, at function : %s line : %d\n", path, kStep,
          SourceLine().line());
    }
    if (!database.Write(tables)) return SdkResult::OpenDbError;
  }
  return database.result();
}

}  // namespace qx::wechat
