// Lets stock SQLite write to a database whose schema names functions and collations that only the phone has.
#pragma once

#include "common/sqlite/sqlitedatabase.h"

namespace qx {

// Switches the database's triggers off for this connection, and lets unknown collations compare bytes.
void AcceptPhoneSchema(SqliteDatabase& database);

// Prepares a write, standing in for each unknown function that a default, a check or an index calls.
SqliteStatement PrepareWithStandIns(SqliteDatabase& database, std::string_view sql);

}  // namespace qx
