#include "common/sqlite/chatkey.h"

#include "common/sqlite/query.h"

namespace qx {
namespace {

// `pattern` with each "$" replaced by `value`.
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
    // A real that is no whole number is written with every digit that tells it from its neighbours: the
    // shorter text that SQLite gives it also names other reals, which an index would not find.
    return Replace(R"(CASE typeof($)
      WHEN 'real' THEN CASE WHEN $ = CAST($ AS INTEGER) THEN CAST(CAST($ AS INTEGER) AS TEXT)
                            ELSE printf('%!.17g', $) END
      ELSE CAST($ AS TEXT) END)",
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

std::string ChatKeyMatchSql(std::string_view column, std::string_view value) {
  // The list holds every stored value whose key can be the text, so that the index finds them: the value
  // itself, for a real that its text does not give back exactly; the text and its bytes; and the number that
  // the text is, where it is one in its plain form. The second test keeps only those whose key is the text,
  // since the column's affinity may turn a text of the list into a number whose own text differs, as '07'
  // into 7.
  const std::string key = ChatKeySql(ChatKey::Text, value);
  return "(" + std::string(column) + " IN (" + std::string(value) + ", " +
         Replace(
             "$, CAST($ AS BLOB), "
             "CASE WHEN CAST(CAST($ AS INTEGER) AS TEXT) = $ THEN CAST($ AS INTEGER) END, "
             "CASE WHEN printf('%!.17g', CAST($ AS REAL)) = $ THEN CAST($ AS REAL) END",
             key) +
         ") AND " + ChatKeySql(ChatKey::Text, column) + " = " + key + ")";
}

std::string TextKeyMatchSql(SqliteDatabase& database, std::string_view table, std::string_view column,
                            std::string_view parameter) {
  const std::string quoted = QuoteName(column);
  const bool holds_only_texts = !database
                                     .Prepare("SELECT 1 FROM " + QuoteName(table) + " WHERE typeof(" +
                                              quoted + ") NOT IN ('text', 'null')")
                                     .Next();
  return holds_only_texts ? quoted + " = " + std::string(parameter) : ChatKeyMatchSql(quoted, parameter);
}

}  // namespace qx
