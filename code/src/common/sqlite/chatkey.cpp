#include "common/sqlite/chatkey.h"

#include "common/sqlite/query.h"

namespace qx {
namespace {

std::string Replace(std::string_view pattern, std::string_view value) {
  std::string sql;
  for (const char c : pattern) {
    if (c == '$') {
      sql += value;
    } else {
      sql += c;
    }
  }
  return sql;
}

}  // namespace

std::string ChatKeySql(ChatKey kind, std::string_view value) {
  if (kind == ChatKey::Text) {
    return Replace(
        "CAST(CASE WHEN typeof($) = 'real' AND $ = CAST($ AS INTEGER) THEN CAST($ AS INTEGER) ELSE $ END AS "
        "TEXT)",
        value);
  }
  // A stored integer, the common case, is its own key; the rest go through their text.
  return Replace(R"(CASE typeof($)
      WHEN 'integer' THEN $
      WHEN 'real' THEN CASE WHEN $ = CAST($ AS INTEGER) THEN CAST($ AS INTEGER) END
      WHEN 'null' THEN NULL
      ELSE CASE WHEN CAST(CAST(CAST($ AS TEXT) AS INTEGER) AS TEXT) = CAST($ AS TEXT)
                THEN CAST(CAST($ AS TEXT) AS INTEGER) END END)",
                 value);
}

void EnsureChatKeyIndex(SqliteDatabase& database, ChatKey kind, std::string_view table,
                        const std::vector<std::string>& columns) {
  // New pages of a file that was cut short would take the numbers of the lost ones.
  if (database.damaged()) return;
  std::string name =
      std::string(kind == ChatKey::Text ? "qx_text_key_" : "qx_integer_key_") + std::string(table);
  std::string keys;
  for (const std::string& column : columns) {
    name += "_" + column;
    keys += (keys.empty() ? "" : ", ") + ChatKeySql(kind, QuoteName(column));
  }
  database.ChangeSchema(
      "CREATE INDEX IF NOT EXISTS " + QuoteName(name) + " ON " + QuoteName(table) + "(" + keys + ")",
      /*may_fail=*/true);
}

}  // namespace qx
