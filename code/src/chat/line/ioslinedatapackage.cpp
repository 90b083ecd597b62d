#include "chat/line/ioslinedatapackage.h"

#include "chat/line/iosmembers.h"
#include "chat/line/iosmessages.h"
#include "chat/line/profileimage.h"
#include "common/json.h"
#include "common/sqlite/rowjson.h"
#include "job/packagerun.h"

namespace qx {
namespace {

// A chat of type 100 is the account's notes to itself.
constexpr std::string_view kOneToOneChats = R"(
    SELECT ZCHAT.Z_PK AS chat_id, ZUSER.ZADDRESSBOOKNAME AS contact_name,
           coalesce(ZUSER.ZNAME, CASE WHEN ZCHAT.ZTYPE = 100 THEN 'Keep Memo' END) AS session_name,
           ZUSER.ZPICTUREURL AS session_picture_url, ZCHAT.ZMID AS mid,
           ZUSER.ZCREATEDTIME, ZUSER.ZSTATUSUPDATEDAT, ZCHAT.ZALERT, ZCHAT.ZE2EECONTENTTYPES, ZENABLE,
           ZLASTRECEIVEDMESSAGEID, ZLIVE, ZREADUPTOMESSAGEID, ZREADUPTOMESSAGEIDSYNCED, ZSESSIONID, ZSORTORDER,
           ZTYPE, ZUNREAD, ZMETADATA, ZEXPIREINTERVAL, ZLASTUPDATED, ZINPUTTEXT, ZINVITERMID, ZLASTMESSAGE, ZSKIN,
           ZBLOCKING, ZCAPABILITIES, ZCONTACTTYPE, ZFAVORITEORDER, ZFRIENDREQUESTSTATUS, ZISFRIEND, ZISHIDDEN,
           ZISINADDRESSBOOK, ZISRECOMMENDED, ZISREMOVED, ZISUNREGISTERED, ZISVIEWED, ZMYHOMECAPABLE, ZUSERTYPE,
           ZVIDEOCALLCAPABLE, ZVOICECALLCAPABLE, ZCOUNTRY, ZCUSTOMNAME, ZPICTURESTATUS, ZPROFILEIMAGE,
           ZRECOMMENDPARAMS, ZSORTABLENAME, ZSTATUSMESSAGE, ZE2EEPUBLICKEYCHAIN, ZPUBLICKEYCHAIN
    FROM ZCHAT LEFT JOIN ZUSER ON ZCHAT.ZMID = ZUSER.ZMID
    WHERE (ZCHAT.ZTYPE = 0 OR ZCHAT.ZTYPE = 100))";

constexpr std::string_view kGroups = R"(
    SELECT ZCHAT.Z_PK AS chat_id, ZCHAT.ZMID AS mid, ZGROUP.ZNAME AS session_name,
           ZGROUP.ZPICTURESTATUS AS session_picture_url
    FROM ZCHAT LEFT JOIN ZGROUP ON ZCHAT.ZMID = ZGROUP.ZID
    WHERE ZCHAT.ZTYPE = 2)";

constexpr std::string_view kRooms = R"(
    SELECT ZCHAT.Z_PK AS chat_id, ZCHAT.ZMID AS mid
    FROM ZCHAT
    WHERE ZCHAT.ZTYPE = 1)";

constexpr std::string_view kOtherChats = R"(
    SELECT ZCHAT.Z_PK AS chat_id, ZCHAT.ZMID AS mid, ZCHAT.ZTYPE
    FROM ZCHAT
    WHERE (ZCHAT.ZTYPE IS NULL OR ZCHAT.ZTYPE NOT IN (0, 1, 2, 100)))";

struct Chat {
  int64_t key;
  std::string mid;
  Json::Value json;
};

Chat ReadChat(const SqliteStatement& row) {
  Json::Value json = line::ReadAppRow(row);
  if (HasMember(json, "session_picture_url")) {
    json["session_picture_url"] = line::ProfileImageUrl(MemberText(json, "session_picture_url"));
  }
  return {MemberInt64(json, "chat_id"), MemberText(json, "mid"), std::move(json)};
}

// The name that the owner chose goes before the address book's, and that before the user's own.
void DescribeOneToOneChat(line::Members& /*members*/, Chat& chat) {
  for (const char* key : {"contact_name", "ZCUSTOMNAME"}) {
    if (HasMember(chat.json, key)) chat.json["session_name"] = MemberText(chat.json, key);
  }
  chat.json["is_group"] = chat.mid.empty() ? 1 : 0;
}

void DescribeGroup(line::Members& members, Chat& chat) {
  chat.json["is_group"] = 1;
  if (!chat.mid.empty()) members.GetUnifiedGroupInfo(chat.key, chat.mid, chat.json);
}

void DescribeRoom(line::Members& members, Chat& chat) {
  chat.json["is_group"] = 1;
  chat.json["session_name"] = members.GetRoomName(chat.key);
  members.GetRoomMembers(chat.key, chat.json);
}

// A type that the app has no list for tells nothing more of the chat; only a one-to-one chat is no group.
void DescribeOtherChat(line::Members& /*members*/, Chat& chat) {
  chat.json["is_group"] = 1;
}

struct ChatKind {
  std::string_view query;
  bool is_listed_by_its_mid;  // else only while it holds messages
  void (*describe)(line::Members&, Chat&);
};

constexpr ChatKind kChatKinds[] = {
    {kOneToOneChats, true, DescribeOneToOneChat},
    {kGroups, true, DescribeGroup},
    {kRooms, true, DescribeRoom},
    {kOtherChats, false, DescribeOtherChat},
};

// The app lists the chats of a kind that have a mid. Those that hold messages are listed too.
std::string ChatsQuery(const ChatKind& kind, const std::string& holds_messages) {
  return std::string(kind.query) + " AND (" +
         (kind.is_listed_by_its_mid ? "ZCHAT.ZMID IS NOT NULL OR " : "") + holds_messages + ")";
}

// Nothing when one of the lists cannot be queried, or after a stop.
std::optional<Json::Value> ReadChats(JobRun& run, SqliteDatabase& database, line::Members& members,
                                     line::MessageExporter& messages) {
  const std::string holds_messages = line::ChatHoldsMessages(database);
  Json::Value chats(Json::arrayValue);
  for (const ChatKind& kind : kChatKinds) {
    SqliteStatement rows = Query(database, ChatsQuery(kind, holds_messages));
    if (!rows) return std::nullopt;
    while (run.NextRow(rows)) {
      Chat chat = ReadChat(rows);
      kind.describe(members, chat);
      messages.ExportLineMessages(chat.key, chat.mid, chat.json);
      chats.append(std::move(chat.json));
    }
    if (run.stopped()) return std::nullopt;
  }
  messages.ExportUnlinkedMessages(chats);
  if (run.stopped()) return std::nullopt;
  return chats;
}

bool HasInputs(PackageRun& run, const JobRecord& record) {
  return run.Require(record.Names({"line_file_path", kManifestKey}, {"line_account_id", kHasSubDirKey}),
                     "No primary file.") &&
         run.RequireFolders("No backup path.");
}

}  // namespace

SdkResult IOSLineDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop) {
  PackageRun run(record, callback, stop, "IOSLineDataPackage");
  SqliteDatabase* database = HasInputs(run, record) ? run.OpenMainDatabase("line_file_path") : nullptr;
  if (database == nullptr) return run.result();

  const line::Account account{record.OtherInfo("line_account_id"), record.NamedBackup()};
  line::Members members(run, *database);
  members.OpenUnifiedGroupDatabase(record.PrimaryFile(kManifestKey), account);
  line::MessageExporter messages(run, *database, account);

  auto chats = ReadChats(run, *database, members, messages);
  auto users = chats ? members.GetLineUserInfo() : std::nullopt;
  if (!users) return run.stopped() ? run.Stop() : SdkResult::SqlPrepareError;

  Json::Value result;
  result["is_exist"] = true;
  result["size"] = 1;
  Json::Value& entry = result["line_accounts"].append(Json::objectValue);
  entry["account_id"] = account.id;
  entry["line_chat_sessions"] = std::move(*chats);
  entry["user_info"] = std::move(*users);
  return run.Deliver(ResultKind::IosLine, result);
}

}  // namespace qx
