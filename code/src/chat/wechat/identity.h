// Who owns the account.
#pragma once

#include <string>

#include "chat/wechat/accountfiles.h"

namespace qx::wechat {

struct Identity {
  std::string wx_id;
  std::string wx_name;
  std::string phone;
};

// From the settings archive, if the request brought one, and else from the account's settings file in the
// backup. What is not found stays empty.
Identity ReadIdentity(JobRun& run, const AccountFiles& files, const std::string& archive_path);

// Reads a settings file, a key-value store. False at damage; what came before it is kept.
bool ParseMmsetArchWxidFile(ByteView bytes, Identity& identity);

}  // namespace qx::wechat
