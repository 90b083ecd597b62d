#include "common/sqlite/createtable.h"

#include <algorithm>

#include "common/text.h"

namespace qx {
namespace {

constexpr std::string_view ColumnTypeNames[] = {"INTEGER",  "FLOAT",     "DOUBLE", "TEXT", "BLOB",
                                                "VARCHAR",  "TIMESTAMP", "STRING", "REAL", "BOOL",
                                                "UNSIGNED", "DATETIME",  "BOOLEAN"};
constexpr int kIntegerType = 0;
constexpr int kTextType = 3;
constexpr int kConstraintEntry = 13;
constexpr int kPrimaryKeyEntry = 14;

constexpr std::string_view kNumberedTables = "fts_message_table_";
constexpr int kMostNumberedTables = 100;

constexpr std::string_view kSpace = " \t\r\n";
constexpr std::string_view kOpeningQuotes = "'\"`[";

bool IsVirtual(std::string_view sql) {
  return Contains(sql, "VIRTUAL TABLE") || Contains(sql, "virtual table");
}

// The length of the quoted name or string, the comment, or else the one character that `text` begins with.
size_t TokenLength(std::string_view text) {
  const auto through = [&](std::string_view end, size_t from) {
    return std::min(text.size() - end.size(), text.find(end, from)) + end.size();
  };
  if (text.starts_with("--")) return through("\n", 2);
  if (text.starts_with("/*")) return through("*/", 2);
  if (text.starts_with('[')) return through("]", 1);
  return Contains(kOpeningQuotes, text.substr(0, 1)) ? through(text.substr(0, 1), 1) : 1;
}

// Splits at the commas that stand outside parentheses and quotes, and drops the comments.
std::vector<std::string> SplitDefinitions(std::string_view text) {
  std::vector<std::string> definitions(1);
  for (int64_t depth = 0; !text.empty();) {
    const std::string_view token = text.substr(0, TokenLength(text));
    text.remove_prefix(token.size());
    depth += token == "(" ? 1 : token == ")" ? -1 : 0;
    if (token == "," && depth == 0) {
      definitions.emplace_back();
    } else {
      definitions.back() += token.starts_with("--") || token.starts_with("/*") ? " " : token;
    }
  }
  return definitions;
}

// Takes the next word off the front of `text`; a quoted one keeps its blanks and loses its quotes.
std::string TakeWord(std::string_view& text) {
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(kSpace)));
  if (text.empty()) return {};
  const bool is_quoted = Contains(kOpeningQuotes, text.substr(0, 1));
  const std::string_view word = text.substr(0, is_quoted ? TokenLength(text) : text.find_first_of(kSpace));
  text.remove_prefix(word.size());
  return std::string(is_quoted && word.size() >= 2 ? word.substr(1, word.size() - 2) : word);
}

// The keyword of a table constraint, in lower case; empty for a column.
std::string ConstraintKeyword(std::string_view text) {
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(kSpace)));
  std::string word = ToLowerAscii(text.substr(0, text.find_first_of(" \t\r\n(")));
  constexpr std::string_view kKeywords[] = {"constraint", "primary", "unique", "check", "foreign"};
  return std::ranges::find(kKeywords, word) != std::end(kKeywords) ? word : std::string();
}

}  // namespace

ColumnForm ParseColumnDefinition(std::string_view text, ColumnDefinition& column) {
  column.column_name = TakeWord(text);
  const std::string type = TakeWord(text);
  if (type.empty()) return ColumnForm::NameOnly;
  const auto* slot = std::ranges::find_if(
      ColumnTypeNames, [&](std::string_view name) { return type == name || type == ToLowerAscii(name); });
  const bool is_known = slot != std::end(ColumnTypeNames);
  column.type_index = is_known ? static_cast<int>(slot - std::begin(ColumnTypeNames)) : -1;
  return is_known ? ColumnForm::KnownType : ColumnForm::UnknownType;
}

std::vector<ColumnDefinition> ParseCreateTable(std::string_view sql) {
  const size_t open = sql.find('(');
  const size_t close = sql.rfind(')');
  if (close == std::string_view::npos || close < open) return {};
  const bool is_virtual = IsVirtual(sql);

  std::vector<ColumnDefinition> columns;
  for (const std::string& definition : SplitDefinitions(sql.substr(open + 1, close - open - 1))) {
    if (is_virtual && Contains(definition, "tokenize")) {
      if (columns.empty()) columns.push_back({"docid", kIntegerType});
    } else if (const std::string keyword = ConstraintKeyword(definition); !keyword.empty()) {
      if (is_virtual && keyword == "constraint") columns.push_back({keyword, kConstraintEntry});
      if (is_virtual && keyword == "primary") columns.push_back({keyword, kPrimaryKeyEntry});
    } else {
      const std::string lower = ToLowerAscii(definition);
      ColumnDefinition column{.is_primary_key = Contains(lower, "primary key")};
      if (ParseColumnDefinition(definition, column) == ColumnForm::NameOnly && is_virtual) {
        column.type_index = kTextType;
      }
      if (!column.column_name.empty()) columns.push_back(std::move(column));
    }
  }
  return columns;
}

std::string GetCreateTableSql(SqliteDatabase& database, std::string_view table) {
  SqliteStatement row = database.Prepare("select sql from sqlite_master where type = 'table' and tbl_name=?");
  return row.With(table).Next() ? row.ColumnText(0) : std::string();
}

bool GetTableSchema(SqliteDatabase& database, const std::string& table, TableInfo& info) {
  info.table_name = table;
  std::string sql;
  if (table != kNumberedTables) {
    sql = GetCreateTableSql(database, table);
  } else {
    for (int number = 0; sql.empty() && number < kMostNumberedTables; ++number) {
      sql = GetCreateTableSql(database, table + std::to_string(number));
    }
  }
  info.is_virtual = IsVirtual(sql);
  info.columns = ParseCreateTable(sql);
  return !sql.empty();
}

}  // namespace qx
