#include "chat/instagram/threadarchive.h"

#include "chat/instagram/fields.h"

namespace qx::instagram {
namespace {

// A one-to-one chat is described by its user, whereas a group lists them.
void DealChatUser(const ArchivedObject& user, bool is_group, Json::Value& chat) {
  chat["unseen_count"] = user.Follow("unseen_count").value().AsInt().value_or(0);
  Json::Value& person = is_group ? chat["group_members"].append(Json::objectValue) : chat;
  person[is_group ? "fullName" : "session_name"] = user.TextOf("fullName");
  person["pk"] = user.TextOf("pk");
  person["profilePicUrl"] = user.TextOf("profilePicUrl");
}

void DealChatUsers(const ArchivedObject& users, bool is_group, Json::Value& chat) {
  for (const ArchivedObject& user : users.Elements()) {
    if (user.IsDictionary()) DealChatUser(user, is_group, chat);
  }
}

void DealGroupMetadata(const ArchivedObject& group, Json::Value& chat) {
  if (!group.IsDictionary()) return;
  chat["session_name"] = group.TextOf("NSString*customName");
  chat["group_image_url"] =
      GetInstagramUrlRelative(group.Follow("IGDirectThreadGroupPhotoIdentifier*groupPhotoIdentifier")
                                  .Follow("IGDirectThreadGroupImageSpecifier*groupImageSpecifier")
                                  .Follow("IGImageURL*remoteImageURL")
                                  .Follow("url"));
}

}  // namespace

void DealChatMetadata(const ArchivedObject& thread, Json::Value& chat) {
  if (!thread.IsDictionary()) return;
  const bool is_group = FlagOf(thread, "BOOLisGroup");
  chat["session_type"] = is_group ? kGroupSession : kOneToOneSession;
  DealChatUsers(thread.Follow("NSArray<IGUser *>*users"), is_group, chat);
  if (is_group) {
    DealGroupMetadata(thread.Follow("id<IGDirectThreadGroupMetadataProviding>groupMetadata"), chat);
  }
}

}  // namespace qx::instagram
