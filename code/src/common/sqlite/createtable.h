// Reads the columns of a table from its CREATE TABLE text. That works even for the virtual tables whose
// module or tokenizer exists only on the phone, which SQLite itself refuses to describe.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/sqlite/sqlitedatabase.h"

namespace qx {

struct ColumnDefinition {
  std::string column_name;
  int type_index = -1;  // the slot of the type word in ColumnTypeNames; -1 for any other word, or none
  bool is_primary_key = false;

  bool operator==(const ColumnDefinition&) const = default;
};

struct TableInfo {
  std::string table_name;
  bool is_virtual = false;
  std::vector<ColumnDefinition> columns;
};

enum class ColumnForm { KnownType = 0, NameOnly = 1, UnknownType = 2 };

ColumnForm ParseColumnDefinition(std::string_view text, ColumnDefinition& column);

// Table constraints add nothing, but in a virtual table, where they stand as "constraint" and "primary". A
// virtual table that begins with its tokenizer gets the column "docid".
std::vector<ColumnDefinition> ParseCreateTable(std::string_view sql);

// Empty when there is no such table.
std::string GetCreateTableSql(SqliteDatabase& database, std::string_view table);

// False when there is no such table. "fts_message_table_" stands for the first of its numbered tables.
bool GetTableSchema(SqliteDatabase& database, const std::string& table, TableInfo& info);

}  // namespace qx
