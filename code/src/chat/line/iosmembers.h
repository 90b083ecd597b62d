// The users of Line for iOS, and which groups and rooms they are in.
#pragma once

#include <json/value.h>

#include <optional>
#include <string>
#include <unordered_map>

#include "chat/line/iosaccount.h"
#include "common/sqlite/lazyquery.h"
#include "common/sqlite/sidetable.h"
#include "job/jobrun.h"

namespace qx::line {

// Every column of a row of ZCHAT or ZUSER. Keychains and metadata are binary; the app means the rest as texts
// or numbers, even where it stored one as bytes.
Json::Value ReadAppRow(const SqliteStatement& row);

// The table that links chats and users. Its names hold entity numbers, which change between app versions.
struct MemberTable {
  std::string name;
  std::string chat_column;
  std::string member_column;
};

class Members {
 public:
  Members(JobRun& run, SqliteDatabase& database);

  // Newer versions of the app keep their groups in a database of their own, which is read in the backup.
  void OpenUnifiedGroupDatabase(const std::string& manifest_path, const Account& account);

  // Sets the "members" of a group, and its name and picture if that database knows it.
  void GetUnifiedGroupInfo(int64_t chat_key, const std::string& mid, Json::Value& chat);

  // The names of the members, each followed by ";".
  std::string GetRoomName(int64_t chat_key);
  void GetRoomMembers(int64_t chat_key, Json::Value& chat);

  // The users who are in no chat. Nothing when they cannot be queried.
  std::optional<Json::Value> GetLineUserInfo();

 private:
  struct UnifiedGroup {
    std::string name;
    std::string picture;
    int64_t key;
  };

  void LoadLineUsers();
  bool GetUnifiedGroupMembers(int64_t group_key, Json::Value& chat);
  bool AddMembers(SqliteStatement& mids, Json::Value& chat) const;

  JobRun& run_;
  SqliteDatabase& database_;
  MemberTable table_;
  LazySideQuery room_names_;
  LazySideQuery room_mids_;
  std::unordered_map<std::string, std::string> user_names_;       // by mid
  std::unordered_map<std::string, UnifiedGroup> unified_groups_;  // likewise
  std::optional<LazyQuery> unified_mids_;
};

}  // namespace qx::line
