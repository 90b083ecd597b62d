// How a row names the chat that it belongs to. Apps declare their keys loosely, and SQLite keeps whatever
// type a row was written with: the same chat can be named by the integer 2, the real 2.0, the text '2' or the
// bytes of '2'. Every test of whether a message belongs to a chat compares keys through these, so that each
// message lands in exactly one chat, whatever type its key was stored as.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/sqlite/sqlitedatabase.h"

namespace qx {

enum class ChatKey {
  // A JID or another key that the app means as text. The SQL gives the text of the key: a blob reads as the
  // text of its bytes, a whole real as its integer, a number as its digits.
  Text,
  // A key that points at a row id. The SQL gives the integer whose digits that text is, and NULL where the
  // text is no integer in its plain form.
  Integer,
};

// SQL for the key that `value` (a column, or a numbered parameter such as "?1") names. NULL names no chat.
std::string ChatKeySql(ChatKey kind, std::string_view value);

// Lets a lookup of `table`'s rows by ChatKeySql of each of `columns` use an index of the staged copy. A
// failure only costs time.
void EnsureChatKeyIndex(SqliteDatabase& database, ChatKey kind, std::string_view table,
                        const std::vector<std::string>& columns);

}  // namespace qx
