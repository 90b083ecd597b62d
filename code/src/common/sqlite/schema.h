// What tables and columns a database has, and the two changes that packagers make to a staged copy.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/codes.h"
#include "common/sqlite/sqlitedatabase.h"

namespace qx {

// Both compare names exactly.
bool CheckIsTableExist(SqliteDatabase& database, std::string_view table);
bool TableHasColumn(SqliteDatabase& database, std::string_view table, std::string_view column);

// The columns that hold stored values, in order. Empty when SQLite cannot tell.
std::vector<std::string> GetColumnNames(SqliteDatabase& database, std::string_view table);

// Adds `is_deleted` to a table that lacks it; its rows then hold `value`.
SdkResult AddIsDeletedColumn(SqliteDatabase& database, std::string_view table, int value = 0);

// Only the merge adds `is_deleted`, and it runs only when there are second copies. This gives the column
// to those of `tables` that exist without it, so that one query serves both cases.
void EnsureIsDeletedColumn(SqliteDatabase& database, std::initializer_list<std::string_view> tables);

// Sees to it that looking rows up by `columns` does not scan the table, by indexing the staged copy unless
// the app has. Rows with equal values come in table order. Answers the name of the index that it made, if
// any; a failure only costs time.
std::string EnsureIndex(SqliteDatabase& database, std::string_view table,
                        const std::vector<std::string>& columns);

}  // namespace qx
