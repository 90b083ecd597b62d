#include "chat/whatsapp/iosmessages.h"

#include "chat/messagechunkfile.h"
#include "chat/whatsapp/ioskinds.h"
#include "chat/whatsapp/jid.h"
#include "common/files.h"
#include "common/json.h"
#include "common/lookup.h"
#include "common/sqlite/chatkey.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"
#include "common/text.h"

namespace qx::whatsapp {
namespace {

enum MessageColumn { kMessageId, kMetadata, kFirstMember };

std::string MessagesQuery(std::string_view condition) {
  return R"(
    SELECT message.Z_PK, media.ZMETADATA,
           message.Z_ENT, message.Z_OPT, ZFLAGS, ZGROUPEVENTTYPE, ZISFROMME, ZMESSAGEERRORSTATUS,
           ZMESSAGESTATUS, ZMESSAGETYPE, ZSTARRED, ZGROUPMEMBER, ZLASTSESSION, ZMEDIAITEM, ZMESSAGEINFO,
           ZPARENTMESSAGE, ZMOVIEDURATION AS duration, media.Z_ENT AS media_ent, media.Z_OPT AS media_opt,
           ZCLOUDSTATUS, ZFILESIZE, ZMEDIAORIGIN, ZASPECTRATIO, ZHACCURACY, ZLATITUDE, ZLONGITUDE,
           ZMEDIAURLDATE, ZMESSAGEDATE AS send_date, ZFROMJID AS from_id, ZMEDIASECTIONID, ZTOJID AS to_id,
           ZPHASH, ZPUSHNAME AS send_name, ZTEXT AS text, ZMESSAGEDATE, ZSTANZAID, ZMEDIALOCALPATH,
           ZXMPPTHUMBPATH, ZVCARDSTRING, ZAUTHORNAME, ZVCARDNAME, ZCOLLECTIONNAME, ZMEDIAURL,
           ZTHUMBNAILLOCALPATH, media.ZTITLE AS title, data_item.ZSUMMARY AS summary
    FROM ZWAMESSAGE AS message
    LEFT JOIN ZWAMEDIAITEM AS media ON media.Z_PK = ZMEDIAITEM
    LEFT JOIN ZWAMESSAGEDATAITEM AS data_item ON data_item.ZMESSAGE = message.Z_PK AND data_item.ZINDEX = 0
    WHERE )" +
         std::string(condition) + " ORDER BY ZMESSAGEDATE, message.Z_PK";
}

// The constant columns of these two tell the host that there was a row.
constexpr const char* kCardQuery = R"(
    SELECT 1 AS is_vcard, Z_ENT AS vcard_ent, Z_OPT AS vcard_opt, ZISFROMME AS vcard_is_from_me,
           ZTRUSTEDWHENINDEXED, ZDATE, ZSENDERJID, ZWHATSAPPID
    FROM ZWAVCARDMENTION
    WHERE ZMEDIAITEM = ?)";

constexpr const char* kInfoQuery = R"(
    SELECT 1 AS has_msg_info, Z_ENT AS info_ent, Z_OPT AS info_opt
    FROM ZWAMESSAGEINFO
    WHERE ZMESSAGE = ?)";

// A member id that the chat does not know leaves the sender empty.
void ReplaceGroupBySender(Json::Value& message, const IosWhatsAppMemberMap& members) {
  Json::Value& from = MemberOrNull(message, "from_id");
  const int64_t member_id = MemberInt64(message, "ZGROUPMEMBER");
  if (member_id <= 0 || !Contains(JsonText(from), kGroupSuffix)) return;
  from = ValueOf(members, member_id);
}

}  // namespace

std::string SessionOfMessage() {
  return ChatKeySql(ChatKey::Integer, "message.ZCHATSESSION");
}

void IndexMessages(SqliteDatabase& database) {
  EnsureIndex(database, "ZWAMESSAGE", {"ZCHATSESSION"});
  EnsureIndex(database, "ZWAMESSAGEDATAITEM", {"ZMESSAGE"});
  EnsureIndex(database, "ZWAMESSAGEINFO", {"ZMESSAGE"});
  EnsureIndex(database, "ZWAPROFILEPUSHNAME", {"ZPUSHNAME"});
  EnsureIndex(database, "ZWAVCARDMENTION", {"ZMEDIAITEM"});
}

IosMessages::IosMessages(const IosAccount& account)
    : account_(account),
      rows_(account.run.QueryRecords(account.database, "ZWAMESSAGE",
                                     {MessagesQuery(ChatKeyMatchSql("message.ZCHATSESSION", "?1"))})),
      unnamed_rows_(account.run.QueryRecords(account.database, "ZWAMESSAGE",
                                             {MessagesQuery(SessionOfMessage() + " ISNULL")})),
      card_(account.database, kCardQuery),
      links_(account.database,
             "SELECT ZMATCHEDTEXT FROM ZWAMESSAGEDATAITEM WHERE ZMESSAGE = ? ORDER BY ZINDEX"),
      push_name_(account.database, "SELECT ZJID FROM ZWAPROFILEPUSHNAME WHERE ZPUSHNAME = ?"),
      member_(account.database, "SELECT ZMEMBERJID FROM ZWAGROUPMEMBER WHERE ZCHATSESSION IS ? AND Z_PK = ?"),
      info_(account.database, kInfoQuery) {}

size_t IosMessages::ExportIosWhatsAppMessages(std::optional<int64_t> chat_id,
                                              const IosWhatsAppMemberMap& members, Json::Value& chat) {
  const std::string key = chat_id ? std::to_string(*chat_id) : "";
  ChunkWriter files(account_.run.output(), MessageChunkFile(account_.app.prefix, key));
  SqliteStatement& rows = chat_id ? rows_.With(*chat_id) : unnamed_rows_.With();
  while (rows.Next()) {
    if (Json::Value message = ReadMessage(rows, chat_id, members); !message.isNull()) files.Add(message);
  }
  LogFailedStep(account_.database, rows);
  files.FinishInto(chat, kMessageFileList);
  return files.count();
}

Json::Value IosMessages::ReadMessage(const SqliteStatement& row, std::optional<int64_t> chat_id,
                                     const IosWhatsAppMemberMap& members) {
  const int64_t message_id = row.ColumnInt64(kMessageId);
  Json::Value message = RowToJson(row, kFirstMember, row.ColumnCount(), Blobs::AreText);
  const bool has_media = HasMember(message, "ZMEDIAITEM");
  const auto kind = has_media ? KindOfMediaMessage(message, row.ColumnBlob(kMetadata)) : KindOfEvent(message);
  if (!kind) return {};

  message["type"_key] = ToNumberText(*kind);
  if (has_media) {
    AddMedia(message, message_id, *kind);
  } else {
    ReadEventText(message, *kind);
  }
  ReplaceGroupBySender(message, members);
  AddSenderId(message, chat_id);
  AddFirstRow(info_.Get().With(message_id), message);
  return message;
}

void IosMessages::AddMedia(Json::Value& message, int64_t message_id, UniversalType kind) {
  const auto add_paths = [&](std::string_view column, Json::StaticString on_phone,
                             Json::StaticString in_backup) {
    const std::string stored = MemberText(message, column);
    const std::string path = stored.empty() ? stored : "Message/" + stored;
    message[on_phone] = path;
    message[in_backup] = path.empty() ? path : account_.BackupPath(path);
  };
  add_paths("ZMEDIALOCALPATH", "media_path"_key, "media_backup"_key);
  add_paths("ZXMPPTHUMBPATH", "media_thumb_path"_key, "media_thumb_backup"_key);

  if (kind == UniversalType::File) {
    // The app keeps the name of a document as its author.
    message["media_type"_key] = std::to_string(FileKindNumber(MemberText(message, "ZAUTHORNAME")));
  } else if (kind == UniversalType::ContactCard) {
    AddFirstRow(card_.Get().With(MemberInt64(message, "ZMEDIAITEM")), message);
  } else if (kind == UniversalType::Link) {
    for (SqliteStatement& links = links_.Get().With(message_id); links.Next();) {
      if (!links.ColumnTextView(0).empty()) message["url_links"_key].append(links.ColumnText(0));
    }
  }
}

// Newer versions fill ZPUSHNAME with encoded data, so it counts as a name only when someone bears it.
void IosMessages::AddSenderId(Json::Value& message, std::optional<int64_t> chat_id) {
  const auto take_id = [&](SqliteStatement& row) {
    if (row.AllowToFail().Next()) message["name_id"_key] = JsonString(row.ColumnTextView(0));
  };
  if (HasMember(message, "send_name")) {
    take_id(push_name_.Get().With(MemberText(message, "send_name")));
    if (MemberText(message, "name_id").empty()) message.removeMember("send_name");
  }
  if (HasMember(message, "ZGROUPMEMBER") && !HasMember(message, "name_id")) {
    take_id(member_.Get().With(chat_id, MemberInt64(message, "ZGROUPMEMBER")));
  }
}

}  // namespace qx::whatsapp
