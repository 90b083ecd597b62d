// The app gives each chat a table of its own, and spreads the tables over several databases.
#pragma once

#include <string>
#include <unordered_map>

#include "chat/wechat/accountfiles.h"

namespace qx::wechat {

class MessageDatabases {
 public:
  // One that cannot be read is logged. If it is there all the same, its chats are lost, and the run fails.
  void Add(JobRun& run, SqliteDatabase& database);

  bool WechatTableExists(const std::string& table) const { return database_by_table_.contains(table); }

  // The first database that has the table, which must exist.
  SqliteDatabase& DatabaseOf(const std::string& table) const { return *database_by_table_.at(table); }

 private:
  std::unordered_map<std::string, SqliteDatabase*> database_by_table_;
};

// Adds the account's message databases, which are read where they lie in the backup.
SdkResult GetMsgDBList(JobRun& run, const AccountFiles& files, MessageDatabases& databases);

}  // namespace qx::wechat
