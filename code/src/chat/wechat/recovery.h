// Recovers messages and chats from the session files and the log-structured store.
#pragma once

#include <map>
#include <string>

#include "chat/wechat/account.h"

namespace qx::wechat {

// From a chat's key to the backup's id of its session file.
using SessionFileIdMap = std::map<std::string, std::string>;

// A chat may be rebuilt from one cell after another, so its members wait until it is listed.
struct RecoveredSession {
  Chat chat;
  std::string room_xml;
};
using RecoveredSessionMap = std::map<std::string, RecoveredSession>;

// Writes every message that either source holds, live ones too, into a new database at `database_path`.
// Rebuilds the chats that have cells but no session file, and adds their people to the account's friends.
// A file that is damaged gives what comes before the damage, and is no failure.
SdkResult SearchDeleteMsgFromLsm(Account& account, const std::string& database_path,
                                 const SessionFileIdMap& session_files, RecoveredSessionMap& sessions);

}  // namespace qx::wechat
