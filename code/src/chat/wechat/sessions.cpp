#include "chat/wechat/sessions.h"

#include "chat/wechat/formercontact.h"
#include "chat/wechat/loglines.h"
#include "common/digest.h"
#include "common/json.h"

namespace qx::wechat {
namespace {

// A session file is named by the chat's key, whose first two digits make a folder: ".../ab/cdef...".
std::optional<std::string> KeyOfSessionPath(std::string_view path) {
  constexpr size_t kFolderLength = 2;
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos || slash < kFolderLength) return std::nullopt;
  return std::string(path.substr(slash - kFolderLength, kFolderLength)).append(path.substr(slash + 1));
}

class SessionLister {
 public:
  SessionLister(Account& account, const Identity& owner, KnownSessions known, MessageExporter& exporter,
                Json::Value& chats)
      : account_(account), owner_(owner), known_(std::move(known)), exporter_(exporter), chats_(chats) {}

  void ListLive(SqliteStatement& rows) {
    while (account_.run.NextRow(rows)) {
      const std::string user_name = rows.ColumnText(0);
      const std::optional<std::string> stored_key = KeyOfSessionPath(rows.ColumnTextView(1));
      if (!stored_key && user_name.empty()) continue;

      Chat chat{.key = stored_key.value_or(Md5Hex(user_name)), .user_name = user_name, .is_live = true};
      if (known_.files.erase(chat.key) == 0) known_.recovered.erase(chat.key);
      DescribeFromContacts(chat);
      List(std::move(chat));
    }
  }

  void ListFromSessionFiles() {
    for (const auto& [key, file_id] : known_.files) ListFormer(ParseWechatSessionFiles(key, file_id));
  }

  void ListRecovered() {
    for (auto& [key, session] : known_.recovered) {
      account_.contacts.RestoreRoomMembers(session.room_xml, session.chat);
      ListFormer(std::move(session.chat));
    }
  }

  void ListFromSearchIndex() {
    // Over a copy, since listing a chat takes it off the map.
    for (const auto& [user_name, username_id] : FtsUsernameMap(known_.indexed)) {
      Chat chat{.key = Md5Hex(user_name), .user_name = user_name};
      DescribeFromContacts(chat);
      TagDeleted(chat.json);
      if (!List(std::move(chat)) || !HasOrdinaryChat(user_name) || IsChatRoom(user_name)) continue;

      Json::Value contact;
      contact["id"_key] = user_name;
      TagDeleted(contact);
      account_.friends.emplace(user_name, std::move(contact));
    }
  }

 private:
  // A file that cannot be read still gives the key, and so the chat's messages.
  Chat ParseWechatSessionFiles(const std::string& key, const std::string& file_id) {
    const auto record = ParseContactRecord(account_.files.ReadSessionFile(file_id).value_or(""));
    if (!record) return {.key = key};
    if (IsPerson(*record)) {
      account_.friends.emplace(record->user_name, MakeFormerFriend(account_.files, key, *record));
    }
    Chat chat = MakeFormerChat(account_.files, key, *record);
    account_.contacts.RestoreRoomMembers(record->room_xml, chat);
    return chat;
  }

  void AddNameAndPicture(Chat& chat) {
    LogErrorCode(account_.contacts.GetWechatSessionContact(chat.user_name, chat.json));
    if (HasOrdinaryChat(chat.user_name)) account_.files.AddHeadImage(chat.key, chat.json);
  }

  // For a chat of which only the user name is known.
  void DescribeFromContacts(Chat& chat) {
    chat.json["id"_key] = chat.user_name;
    if (chat.is_group()) LogErrorCode(account_.contacts.GetWechatRoomMembers(chat));
    AddNameAndPicture(chat);
    if (chat.user_name == owner_.wx_id) chat.json["name"_key] = owner_.wx_name;
  }

  void ListFormer(Chat chat) {
    if (!HasOwnName(chat.json, chat.user_name)) AddNameAndPicture(chat);
    List(std::move(chat));
  }

  // Answers whether the chat was listed.
  bool List(Chat chat) {
    if (!exporter_.CanExport(chat)) return false;
    const auto indexed = known_.indexed.extract(chat.user_name);
    const SdkResult code = exporter_.ExportWechatMessages(chat, indexed ? indexed.mapped() : std::string());
    if (LogErrorCode(code)) {
      account_.run.Fail(code);
      return false;
    }
    chat.json["is_group"_key] = chat.is_group() ? "1" : "0";
    chats_.append(std::move(chat.json));
    return true;
  }

  Account& account_;
  const Identity& owner_;
  KnownSessions known_;  // less the chats that have had their turn
  MessageExporter& exporter_;
  Json::Value& chats_;
};

}  // namespace

SdkResult GetSessionFileIdMap(const AccountFiles& files, SessionFileIdMap& file_ids) {
  std::vector<ManifestFile> found;
  const SdkResult code =
      files.Search("GetSessionFileIdMap", {.path_like = files.PathPattern("/session/data/%/%")}, found);
  const size_t account_folder_length = files.RelativePath("").size();
  for (const auto& [file_id, relative_path] : found) {
    // What has an extension only accompanies a session file.
    if (relative_path.find('.', account_folder_length) != std::string::npos) continue;
    if (const auto key = KeyOfSessionPath(relative_path)) file_ids.emplace(*key, file_id);
  }
  return code;
}

SdkResult ListSessions(Account& account, const Identity& owner, SqliteDatabase& sessions, KnownSessions known,
                       MessageExporter& exporter, Json::Value& chats) {
  SqliteStatement rows = Query(sessions, "SELECT UsrName, ConStrRes1 FROM SessionAbstract");
  if (!rows) return SdkResult::SqlPrepareError;

  SessionLister lister(account, owner, std::move(known), exporter, chats);
  lister.ListLive(rows);
  if (account.run.stopped()) return SdkResult::Ok;
  lister.ListFromSessionFiles();
  lister.ListRecovered();
  lister.ListFromSearchIndex();
  return SdkResult::Ok;
}

}  // namespace qx::wechat
