#include "chat/wechat/contacts.h"

#include "chat/wechat/contactblobs.h"
#include "common/digest.h"
#include "common/json.h"
#include "common/sqlite/fieldrecord.h"
#include "common/sqlite/schema.h"

namespace qx::wechat {
namespace {

// The lowest bit of `type` marks a friend. One who was removed loses it, but keeps `encodeUserName`.
constexpr int32_t kIsFriendBit = 1;
constexpr std::string_view kFriendsQuery = R"(
    SELECT userName, dbContactRemark, type
    FROM Friend
    WHERE (length(encodeUserName) > 0 OR type % 2)
      AND userName NOT LIKE 'gh_%' AND type != 2
      AND dbContactBrand IS NULL AND dbContactChatRoom IS NULL)";

Json::Value MakeFriend(const std::string& user_name, const WechatContactRemark& remark) {
  Json::Value contact;
  contact["id"_key] = remark.id_text.empty() ? user_name : remark.id_text;
  if (!remark.name_text.empty()) contact["name"_key] = remark.name_text;
  if (!remark.alias_text.empty()) contact["alias_name"_key] = remark.alias_text;
  return contact;
}

// Answers the member's object, which has no "name" when there is none.
Json::Value& AddMember(const std::string& user_name, const std::string& name, Chat& room) {
  room.members.emplace(user_name, name);
  Json::Value& member = room.json["members"_key].append(Json::Value());
  member["id"_key] = user_name;
  if (!name.empty()) member["name"_key] = name;
  return member;
}

}  // namespace

Contacts::Contacts(SqliteDatabase& database) : database_(database) {
  EnsureIndex(database_, "Friend", {"userName"});
  PrepareInto(database_, "SELECT dbContactRemark, dbContactChatRoom FROM Friend WHERE userName = ?",
              blobs_by_name_);
}

SdkResult Contacts::GetWechatFriendList(const AccountFiles& files, FriendMap& friends) {
  SqliteStatement rows = Query(database_, kFriendsQuery);
  if (!rows) return SdkResult::SqlPrepareError;
  while (rows.Next()) {
    const std::string user_name = rows.ColumnText(0);
    if (!IsWechatOrdinaryAccount(user_name)) continue;
    Json::Value contact = MakeFriend(user_name, ParseWechatContactRemark(rows.ColumnBlob(1)));
    if ((rows.ColumnInt(2) & kIsFriendBit) == 0) TagDeleted(contact);
    files.AddHeadImage(Md5Hex(user_name), contact);
    friends.emplace(user_name, std::move(contact));
  }
  return SdkResult::Ok;
}

SdkResult Contacts::GetWechatSessionContact(const std::string& user_name, Json::Value& session) {
  if (IsFeatureEntry(user_name)) return SdkResult::Ok;
  const Bytes remark = Find(user_name).remark;
  if (!remark.empty()) session["name"_key] = ParseWechatContactRemark(remark).display_name();
  if (LookupResult() != SdkResult::Ok) LogQueryFailure(database_, {});
  return LookupResult();
}

std::optional<std::string> Contacts::GetWechatSessionName(const std::string& user_name) {
  if (!HasOrdinaryChat(user_name) || user_name == "newsapp") return std::nullopt;
  const Blobs blobs = Find(user_name);
  if (LookupResult() != SdkResult::Ok) LogQueryFailure(database_, {});
  const std::optional<ByteView> name = ParseFirstRemarkField(blobs.remark);
  if (!name) return std::nullopt;
  // A room sends its own notices. One that nobody has named goes by its members.
  return name->empty() ? GetWechatChatRoomMemberNames(blobs.chat_room) : std::string(*name);
}

SdkResult Contacts::GetWechatRoomMembers(Chat& room) {
  const Bytes chat_room = Find(room.user_name).chat_room;
  const SdkResult code = LookupResult();
  for (const std::string& user_name : ParseChatRoomMembers(chat_room)) {
    AddMember(user_name, GetWechatContactName(user_name), room);
  }
  return code;
}

void Contacts::RestoreRoomMembers(std::string_view room_xml, Chat& chat) {
  if (!chat.is_group()) return;
  GetWechatRoomMembers(chat);
  if (!chat.members.empty()) return;
  for (const auto& [user_name, display_name] : ParseRoomData(room_xml)) {
    const std::string name = display_name.empty() ? GetWechatContactName(user_name) : display_name;
    Json::Value& member = AddMember(user_name, name, chat);
    if (name.empty()) member["name"_key] = Json::nullValue;
  }
}

Contacts::Blobs Contacts::Find(const std::string& user_name) {
  if (!blobs_by_name_.With(user_name).Next()) return {};
  return {Bytes(blobs_by_name_.ColumnBlob(0)), Bytes(blobs_by_name_.ColumnBlob(1))};
}

SdkResult Contacts::LookupResult() const {
  const int result = blobs_by_name_.last_result();
  return result == SQLITE_ROW || result == SQLITE_DONE ? SdkResult::Ok : SdkResult::SqlStepError;
}

std::string Contacts::GetWechatContactName(const std::string& user_name) {
  return ParseWechatContactRemark(Find(user_name).remark).display_name();
}

std::string Contacts::GetWechatChatRoomMemberNames(ByteView chat_room) {
  std::string names;
  for (const std::string& user_name : ParseLeadingMemberList(chat_room)) {
    if (const std::string name = GetWechatContactName(user_name); !name.empty()) names += name + ";";
  }
  return names;
}

}  // namespace qx::wechat
