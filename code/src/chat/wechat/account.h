// What every step of one run works with.
#pragma once

#include "chat/wechat/accountfiles.h"
#include "chat/wechat/contacts.h"
#include "job/jobrun.h"

namespace qx::wechat {

struct Account {
  JobRun& run;
  AccountFiles& files;
  Contacts contacts;
  FriendMap friends;  // grows as deleted chats bring up people whom the contact database has forgotten
};

}  // namespace qx::wechat
