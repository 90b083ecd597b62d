#include "chat/whatsapp/iospeople.h"

#include "chat/whatsapp/jid.h"
#include "common/json.h"
#include "common/sqlite/chatkey.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"

namespace qx::whatsapp {
namespace {

constexpr const char* kGroupInfoQuery = R"(
    SELECT Z_ENT AS group_info_ent, Z_OPT AS group_info_opt, ZSTATE, ZLASTMESSAGEOWNER, ZCREATIONDATE,
           ZSUBJECTTIMESTAMP, ZCREATORJID, ZOWNERJID, ZPICTUREID AS group_picture_id, ZPICTUREPATH,
           ZSOURCEJID, ZSUBJECTOWNERJID
    FROM ZWAGROUPINFO
    WHERE ZCHATSESSION = ?)";

const std::string kMembersQuery = R"(
    SELECT member.Z_PK, ZMEMBERJID AS member_jid, ZPUSHNAME AS member_name, ZCONTACTIDENTIFIER, ZCONTACTNAME,
           ZFIRSTNAME, ZPATH, ZPICTUREID, ZREQUESTDATE, member.Z_ENT, member.Z_OPT, ZCONTACTABID, ZISACTIVE,
           ZISADMIN, ZSENDERKEYSENT, ZRECENTGROUPCHAT,
           picture.Z_ENT AS profile_ent, picture.Z_OPT AS profile_opt
    FROM ZWAGROUPMEMBER AS member
    LEFT JOIN ZWAPROFILEPICTUREITEM AS picture ON )" +
                                  PictureOf("ZMEMBERJID") + R"(
    LEFT JOIN ZWAPROFILEPUSHNAME AS push_name ON push_name.ZJID = ZMEMBERJID
    WHERE ZCHATSESSION = ?)";

constexpr const char* kContactNameQuery =
    "SELECT ZFULLNAME AS member_name FROM ZWAADDRESSBOOKCONTACT WHERE ZWHATSAPPID = ?";

// The table mirrors the phone's address book; the states tell the numbers that are not on WhatsApp.
constexpr std::string_view kFriendsQuery = R"(
    SELECT ZWHATSAPPID, ZFULLNAME AS name, ZPHONENUMBER AS phone_number
    FROM ZWAADDRESSBOOKCONTACT
    WHERE NOT (ZPHONESTATUS IN (2, 3) AND ZSPOTLIGHTSTATUS = -5) AND ZWHATSAPPID IS NOT NULL)";

const std::string kPictureQuery =
    "SELECT ZPATH FROM ZWAPROFILEPICTUREITEM AS picture WHERE " + PictureOf("?1");

LazyQuery::Complaint PrepareFailLine(SourceLine where = {}) {
  return [where](const std::string& message) {
    LogWithFilename(LogLevel::Info, {"sqlite3_stmt prepare fail, error message : %s", where}, message);
  };
}

// For what a record can do without.
void Decorate(Json::Value& record, const SqliteDatabase& database, SqliteStatement& rows,
              SourceLine where = {}) {
  AddFirstRow(rows.AllowToFail(), record);
  LogFailedStep(database, rows, where);
}

std::string GetProfilePicturePath(LazyQuery& pictures, const std::string& jid) {
  SqliteStatement& picture = pictures.Get().With(jid).AllowToFail();
  return picture.Next() ? picture.ColumnText(0) : std::string();
}

}  // namespace

std::string PictureOf(std::string_view jid) {
  return ChatKeyMatchSql("picture.ZJID", jid);
}

void GetWhatsAppProfilePicturePaths(const IosAccount& account, const std::string& stem, Json::Value& owner) {
  if (stem.empty()) return;
  owner["profile_path"_key] = stem + ".jpg";
  owner["profile_backup_path"_key] = account.BackupPath(stem + ".jpg");
  owner["profile_thumb_path"_key] = stem + ".thumb";
  owner["profile_thumb_backup_path"_key] = account.BackupPath(stem + ".thumb");
}

void IndexPeople(const IosAccount& account) {
  EnsureIndex(account.database, "ZWAGROUPINFO", {"ZCHATSESSION"});
  EnsureIndex(account.database, "ZWAGROUPMEMBER", {"ZCHATSESSION"});
  EnsureIndex(account.database, "ZWAPROFILEPICTUREITEM", {"ZJID"});
  EnsureIndex(account.database, "ZWAPROFILEPUSHNAME", {"ZJID"});
  if (account.contacts != nullptr) EnsureIndex(*account.contacts, "ZWAADDRESSBOOKCONTACT", {"ZWHATSAPPID"});
}

IosGroups::IosGroups(const IosAccount& account)
    : account_(account),
      info_(account.database, kGroupInfoQuery, PrepareFailLine()),
      members_(account.run.QueryRecords(account.database, "ZWAGROUPMEMBER", {kMembersQuery})) {
  if (account.contacts != nullptr) {
    contact_name_.emplace(*account.contacts, kContactNameQuery, PrepareFailLine());
  }
}

void IosGroups::GetWhatsAppGroupInfo(int64_t chat_id, Json::Value& chat) {
  Decorate(chat, account_.database, info_.Get().With(chat_id));
}

IosWhatsAppMemberMap IosGroups::GetWhatsAppGroupMembers(int64_t chat_id, Json::Value& chat) {
  IosWhatsAppMemberMap jids;
  for (members_.With(chat_id); members_.Next();) {
    Json::Value member = RowToJson(members_, 1, members_.ColumnCount(), Blobs::AreText);
    jids[members_.ColumnInt64(0)] = JsonText(MemberOrNull(member, "member_jid"));
    if (MemberInt64(member, "ZISACTIVE") == 0) continue;
    GetWhatsAppProfilePicturePaths(account_, MemberText(member, "ZPATH"), member);
    GetWhatsAppMemberName(member);
    chat["members"_key].append(std::move(member));
  }
  LogFailedStep(account_.database, members_);
  return jids;
}

// The name in the owner's address book goes before the one that the member has chosen.
void IosGroups::GetWhatsAppMemberName(Json::Value& member) {
  if (contact_name_) {
    Decorate(member, *account_.contacts, contact_name_->Get().With(MemberText(member, "member_jid")));
  }
}

Json::Value GetWhatsAppFriend(const IosAccount& account) {
  Json::Value friends;
  if (account.contacts == nullptr) return friends;
  LazyQuery pictures(account.database, kPictureQuery, [](const std::string& message) {
    LogIn(LogLevel::Warning, "GetProfilePicturePath", "Query failed! sql:{%s}, Sqlite3 error message:{%s}",
          kPictureQuery, message);
  });

  SqliteStatement rows = Query(*account.contacts, kFriendsQuery);
  while (account.run.NextRow(rows)) {
    const std::string jid = rows.ColumnText(0);
    Json::Value person = RowToJson(rows, 1, rows.ColumnCount(), Blobs::AreText);
    Json::Value& name = MemberOrNull(person, "name");
    if (const size_t suffix = jid.rfind(kUserSuffix); name.isNull() && suffix != std::string::npos) {
      name = person["phone_number"_key] = jid.substr(0, suffix);
    }
    GetWhatsAppProfilePicturePaths(account, GetProfilePicturePath(pictures, jid), person);
    friends.append(std::move(person));
  }
  if (account.run.stopped()) LogStop("GetWhatsAppFriend");
  return friends;
}

}  // namespace qx::whatsapp
