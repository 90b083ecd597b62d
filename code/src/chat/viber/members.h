// Who takes part in a Viber conversation, and the icons of people and groups.
#pragma once

#include <json/value.h>

#include <string>

#include "common/backup.h"
#include "common/codes.h"
#include "common/sqlite/sidetable.h"

namespace qx::viber {

// The table that links conversations and members. Its names hold entity numbers, which change between app
// versions.
struct MemberTable {
  std::string name;
  std::string conversation_column;
  std::string phone_index_column;
};

// A database without that table is not Viber's: SqlStepError.
SdkResult FindMemberTable(SqliteDatabase& database, MemberTable& table);

class Members {
 public:
  // May index the database, so no query on it must be under way.
  Members(SqliteDatabase& database, const MemberTable& table, const Backup& backup);

  // Adds "is_group", the icon, and for a group its "members", to the columns of a conversation.
  void Describe(Json::Value& conversation);
  // For a conversation that is gone, whose member links alone can still tell a group: with them it is one,
  // without them nothing tells, and "is_group" is left out.
  void DescribeLost(Json::Value& conversation);

 private:
  void GetViberMembers(Json::Value& conversation);
  void SetMemberIcon(Json::Value& owner) const;
  void SetGroupIcon(Json::Value& group) const;
  void SetIcon(const std::string& stem, Json::Value& owner) const;

  LazySideQuery members_;
  const Backup& backup_;
};

}  // namespace qx::viber
