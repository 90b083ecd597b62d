// The people of the iOS app: profile pictures, groups and their members, and the address book.
#pragma once

#include <map>

#include "chat/whatsapp/iosaccount.h"
#include "common/sqlite/lazyquery.h"

namespace qx::whatsapp {

// From the row id of one chat's members, past ones included, to their JID.
using IosWhatsAppMemberMap = std::map<int64_t, std::string>;

// SQL that pairs the row of ZWAPROFILEPICTUREITEM, named "picture", with the JID that `jid` gives, also where
// the app stored either as bytes.
std::string PictureOf(std::string_view jid);

// The app stores the path of a picture without extension, and keeps it in two sizes. An empty `stem` adds
// nothing.
void GetWhatsAppProfilePicturePaths(const IosAccount& account, const std::string& stem, Json::Value& owner);

// Call before the first query on either database.
void IndexPeople(const IosAccount& account);

class IosGroups {
 public:
  explicit IosGroups(const IosAccount& account);

  void GetWhatsAppGroupInfo(int64_t chat_id, Json::Value& chat);

  // Lists the present members in `chat`.
  IosWhatsAppMemberMap GetWhatsAppGroupMembers(int64_t chat_id, Json::Value& chat);

 private:
  void GetWhatsAppMemberName(Json::Value& member);

  const IosAccount& account_;
  LazyQuery info_;
  SqliteStatement members_;
  std::optional<LazyQuery> contact_name_;
};

// Null without any. A stop leaves those that were read.
Json::Value GetWhatsAppFriend(const IosAccount& account);

}  // namespace qx::whatsapp
