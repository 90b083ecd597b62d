// The app's log-structured store. Each change to a chat appends a cell with the chat's contact and its latest
// message, and deleting the chat removes none of them. A session file holds the content of one such cell.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/sqlite/fieldrecord.h"
#include "platform/bytereader.h"

namespace qx::wechat {

// Borrows from the level file.
struct LsmCell {
  uint32_t cell_key = 0;
  std::string_view user_name;
  ByteView content;
};

enum class CellStatus {
  Read,
  NoCell,     // what follows is no header
  BadLength,  // the header claims more bytes than the file has
};

// A level file is a run of cells. After anything but Read, the next one cannot be found.
CellStatus ReadLsmCell(ByteReader& file, LsmCell& cell);

// Sets the values of the content's message, if it has one, under the column names of a message table.
// False when the message cannot be read; the record is then of no use.
bool ParseLsmContent(ByteView content, std::string_view user_name, FieldRecord& record);

}  // namespace qx::wechat
