#include "chat/kakaotalk/chats.h"

#include <algorithm>

#include "chat/kakaotalk/storedjson.h"
#include "common/json.h"
#include "common/lookup.h"
#include "common/plist/keyedarchive.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/rowvalue.h"
#include "common/sqlite/schema.h"
#include "common/text.h"

namespace qx::kakaotalk {
namespace {

constexpr std::string_view kMembersArchiveFile = "qx_ActiveMemberIds.plist";

// Core Data keeps all kinds of chat in one table, and tells them apart by their entity.
constexpr std::pair<std::string_view, ChatType> kChatEntities[] = {
    {"GroupChat", ChatType::Group},
    {"MemoChat", ChatType::Memo},
    {"OpenChat", ChatType::Open},
    {"SecretGroupChat", ChatType::SecretGroup},
    {"SecretSingleChat", ChatType::SecretSingle},
    {"PlusChat", ChatType::Plus},
};

// The columns from kFirstReportedColumn on go into the chat as they are.
enum ChatColumn { kEntityColumn, kMembersColumn, kMetadataColumn, kListedColumn, kFirstReportedColumn };

std::string ChatsQuery() {
  return R"(
      SELECT entity.Z_NAME, c.ZACTIVEMEMBERIDS, c.ZMETADATA, c.ZID != 0 AS is_listed,
             c.Z_PK AS id, c.ZID AS ChatId, c.ZISWAREHOUSE, c.ZREADYTODELETE, c.ZUNREADCOUNT,
             c.ZLINKID, c.ZUSERID, c.ZTYPE,
             u.ZACCOUNTID, u.ZFRIENDTYPE, u.ZHIDDEN, u.ZUSERTYPE, u.ZLARGETHUMBNAILURL,
             u.ZPHONENUMBER AS PHONENUMBER, u.ZTHUMBNAILURL AS THUMBNAILURL,
             coalesce(u.ZNICKNAME, c.ZROOMNAME,
                      (SELECT ZNICKNAME FROM ZUSER WHERE ZID = c.ZUSERID),
                      (SELECT ZLINKNAME FROM ZOPENLINK WHERE ZLINKID = c.ZLINKID)) AS ChatName,
             coalesce(u.ZPHOTOURL,
                      (SELECT ZLINKIMAGEURL FROM ZOPENLINK WHERE ZLINKID = c.ZLINKID)) AS PHOTOURL, )" +
         AppleTimeSql("c.ZUPDATEDAT", kYearFirstFormat) + R"( AS ChatDate
      FROM ZCHAT AS c
      LEFT JOIN ZUSER AS u ON u.ZCHATID = c.ZID AND u.ZSTATUS = 0
      LEFT JOIN Z_PRIMARYKEY AS entity ON entity.Z_ENT = c.Z_ENT
      ORDER BY c.ZUPDATEDAT DESC)";
}

void DealActiveMemberIds(const KeyedArchive& ids, const Users& users, Json::Value& chat) {
  for (const ArchivedObject& element : ids.Root().Elements()) {
    const std::optional<int64_t> id = element.value().AsInt64();
    if (!id) continue;
    const KakaoUser user = users.Find(*id);
    Json::Value& member = chat["members"].append(Json::objectValue);
    member["user_id"] = *id;
    member["nick_name"] = user.nick_name;
    member["phone_number"] = user.phone_number;
  }
}

// Of the entries in a chat's metadata, those of the types 1 and 3 can name it.
void DealChatMetaDataInfo(const StoredJson& metadata, Json::Value& chat) {
  const Json::Value& entries = Member(metadata.ObjectFor("DealChatMetaDataInfo"), "metas");
  if (!entries.isArray()) return;
  for (const Json::Value& entry : entries) {
    if (const std::string type = MemberText(entry, "type"); type == "1" || type == "3") {
      chat["ChatName"] = Member(entry, "content");
      return;
    }
  }
}

// The app leaves out the chat whose id is 0, but not the messages that name it.
bool IsListed(const SqliteStatement& row, const std::set<int64_t>& chats_with_messages) {
  constexpr int kIdColumn = kFirstReportedColumn + 1;
  return row.ColumnInt64(kListedColumn) != 0 || (row.ColumnType(kIdColumn) == SQLITE_INTEGER &&
                                                 chats_with_messages.contains(row.ColumnInt64(kIdColumn)));
}

Json::Value ReadChat(const SqliteStatement& row, const Users& users, OutputFolder& output) {
  Json::Value chat = RowToJson(row, kFirstReportedColumn, row.ColumnCount(), Blobs::AreText);
  const ChatType type =
      FindInTable(kChatEntities, row.ColumnTextView(kEntityColumn)).value_or(ChatType::Single);
  chat["ChatType"] = static_cast<int32_t>(type);
  if (type == ChatType::Group || type == ChatType::SecretGroup) {
    const KeyedArchive ids(output.ReadPlistBlob(kMembersArchiveFile, row.ColumnBlob(kMembersColumn)));
    DealActiveMemberIds(ids, users, chat);
  }
  if (!HasMember(chat, "ChatName")) {
    DealChatMetaDataInfo(StoredJson(RowText(row, kMetadataColumn, Blobs::AreText)), chat);
  }
  return chat;
}

}  // namespace

std::optional<Json::Value> GetChatInfo(JobRun& run, SqliteDatabase& talk_db, const Users& users,
                                       const std::set<int64_t>& chats_with_messages) {
  constexpr std::string_view kStep = "IosKaokaoTalkDataPackage::GetChatInfo";
  EnsureIndex(talk_db, "ZUSER", {"ZID"});
  EnsureIndex(talk_db, "ZUSER", {"ZCHATID"});
  EnsureIndex(talk_db, "ZOPENLINK", {"ZLINKID"});
  SqliteStatement rows = Query(talk_db, ChatsQuery(), {QueryLog::SqliteError, kStep});
  if (!rows) return std::nullopt;

  Json::Value chats;
  while (rows.Next()) {
    if (run.ShouldStop(kStep)) return std::nullopt;
    if (IsListed(rows, chats_with_messages)) chats.append(ReadChat(rows, users, run.output()));
  }
  return chats;
}

std::optional<int64_t> ChatKeyOf(const Json::Value& chat) {
  const Json::Value& id = Member(chat, "ChatId");
  if (id.isInt64()) return id.asInt64();
  if (!id.isString()) return std::nullopt;
  const std::string text = id.asString();
  const int64_t number = ParseLeadingInteger(text);
  return std::to_string(number) == text ? std::optional(number) : std::nullopt;
}

void AddLostChats(const std::set<int64_t>& chats_with_messages, Json::Value& chats) {
  std::set<int64_t> listed;
  for (const Json::Value& chat : chats) {
    if (const std::optional<int64_t> id = ChatKeyOf(chat)) listed.insert(*id);
  }
  for (const int64_t id : chats_with_messages) {
    if (listed.contains(id)) continue;
    chats.append(LostChat())["ChatId"] = id;
  }
}

Json::Value LostChat() {
  // Nothing tells its kind, so it has no "ChatType".
  Json::Value chat(Json::objectValue);
  TagDeleted(chat);
  return chat;
}

}  // namespace qx::kakaotalk
