#include "chat/wechat/formercontact.h"

#include "common/json.h"

namespace qx::wechat {
namespace {

Json::Value MakeDeleted(const AccountFiles& files, const std::string& key, const std::string& id,
                        const std::string& name) {
  Json::Value object;
  object["id"_key] = id;
  object["name"_key] = name;
  TagDeleted(object);
  files.AddHeadImage(key, object);
  return object;
}

}  // namespace

bool IsPerson(const ContactRecord& record) {
  return IsWechatOrdinaryAccount(record.user_name) && !IsOfficialAccount(record.user_name);
}

Json::Value MakeFormerFriend(const AccountFiles& files, const std::string& key, const ContactRecord& record) {
  Json::Value contact =
      MakeDeleted(files, key, record.id.empty() ? record.user_name : record.id, record.nickname);
  if (!record.alias.empty()) contact["alias_name"_key] = record.alias;
  return contact;
}

Chat MakeFormerChat(const AccountFiles& files, const std::string& key, const ContactRecord& record) {
  const std::string& name = record.alias.empty() ? record.nickname : record.alias;
  return {.key = key, .user_name = record.user_name, .json = MakeDeleted(files, key, record.user_name, name)};
}

bool HasOwnName(const Json::Value& object, const std::string& user_name) {
  const std::string name = MemberText(object, "name");
  return !name.empty() && name != user_name;
}

}  // namespace qx::wechat
