#include "chat/kik/linktables.h"

#include <algorithm>
#include <vector>

#include "common/sqlite/query.h"
#include "common/sqlite/schema.h"

namespace qx::kik {
namespace {

constexpr int64_t kOlderChat = 4;
constexpr int64_t kOlderMessage = 6;
constexpr int64_t kOlderUser = 9;

// Made from the number alone, so that nothing stored reaches the SQL.
std::string Name(int64_t entity, std::string_view relationship) {
  return "Z_" + std::to_string(entity) + std::string(relationship);
}

LinkTable ChatMessages(int64_t chat, int64_t message) {
  return {Name(chat, "MESSAGES"), Name(chat, "CHAT"), Name(message, "MESSAGES")};
}

// A group is a user whose members are users.
LinkTable GroupMembers(int64_t user) {
  return {Name(user, "MEMBERS"), Name(user, "MEMBERSINVERSE"), Name(user, "MEMBERS")};
}

LinkTable IfInSchema(SqliteDatabase& database, LinkTable numbered, LinkTable older) {
  const std::vector<std::string> columns = GetColumnNames(database, numbered.table);
  const bool has_columns = std::ranges::find(columns, numbered.owner) != columns.end() &&
                           std::ranges::find(columns, numbered.member) != columns.end();
  return has_columns ? std::move(numbered) : std::move(older);
}

int64_t EntityNumber(SqliteStatement& entities, std::string_view name, int64_t older) {
  const bool is_listed = entities.With(name).Next() && entities.ColumnType(0) == SQLITE_INTEGER;
  return is_listed ? entities.ColumnInt64(0) : older;
}

}  // namespace

LinkTables FindLinkTables(SqliteDatabase& database) {
  SqliteStatement entities =
      Query(database, "SELECT Z_ENT FROM Z_PRIMARYKEY WHERE Z_NAME = ?", {QueryLog::Silent});
  const int64_t chat = EntityNumber(entities, "KikChat", kOlderChat);
  const int64_t message = EntityNumber(entities, "KikMessage", kOlderMessage);
  const int64_t user = EntityNumber(entities, "KikUser", kOlderUser);
  return {
      .chat_messages =
          IfInSchema(database, ChatMessages(chat, message), ChatMessages(kOlderChat, kOlderMessage)),
      .group_members = IfInSchema(database, GroupMembers(user), GroupMembers(kOlderUser)),
  };
}

}  // namespace qx::kik
