// Core Data keeps a relationship of many to many in a table that it names after the numbers of the two
// entities, and those numbers change from one version of the app to the next. The store lists them in
// Z_PRIMARYKEY.
#pragma once

#include <string>

#include "common/sqlite/sqlitedatabase.h"

namespace qx::kik {

// Names as the schema has them; QuoteName them for SQL.
struct LinkTable {
  std::string table;
  std::string owner;   // the chat, or the group
  std::string member;  // the message, or the member of the group
};

struct LinkTables {
  LinkTable chat_messages;
  LinkTable group_members;
};

// Where the store does not number the entities of a table, or the schema has no table of the names that
// their numbers give, that table keeps the names of the layout that numbers a chat 4, a message 6 and a
// user 9.
LinkTables FindLinkTables(SqliteDatabase& database);

}  // namespace qx::kik
