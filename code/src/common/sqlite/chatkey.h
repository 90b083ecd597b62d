// How a row names the chat that it belongs to. Apps declare their keys loosely, and SQLite keeps whatever
// type a row was written with: the same chat can be named by the integer 2, the real 2.0, the text '2' or the
// bytes of '2'. Every test of whether a message belongs to a chat compares keys through these, so that each
// message lands in exactly one chat, whatever type its key was stored as.
#pragma once

#include <string>
#include <string_view>

#include "common/sqlite/sqlitedatabase.h"

namespace qx {

enum class ChatKey {
  // The text of the key: a blob reads as the text of its bytes, a whole real as its integer, any other real
  // with all 17 of its digits, an integer as its digits. This is how a JID or another key that the app means
  // as text is compared.
  Text,
  // For a key that points at a row id: the integer whose digits that text is, and NULL where the text is no
  // integer in its plain form.
  Integer,
};

// SQL for the key that `value` (a column, or a numbered parameter such as "?1") names. NULL names no chat.
std::string ChatKeySql(ChatKey kind, std::string_view value);

// SQL that is true where `column` names the same key as `value`, as ChatKeySql sees them both. An index on
// `column` serves it, so it can be asked for each chat.
std::string ChatKeyMatchSql(std::string_view column, std::string_view value);

// The same test for a text that the caller binds, in a lookup made once for each message. Where `table`
// keeps every key of `column` as a text, as apps nearly always do, plain equality is that test, and costs a
// fraction of the other.
std::string TextKeyMatchSql(SqliteDatabase& database, std::string_view table, std::string_view column,
                            std::string_view parameter);

}  // namespace qx
