#include "chat/wechat/lsmstore.h"

#include <algorithm>

#include "common/text.h"

namespace qx::wechat {
namespace {

// A header is a stamp, 32 bytes that we do not need, the cell key and two lengths; numbers have four bytes.
constexpr size_t kHeaderSize = 48;
constexpr size_t kNumberSize = 4;
constexpr size_t kUnreadSize = 32;
constexpr uint64_t kLowestStamp = 2446968;
constexpr uint64_t kHighestStamp = 2211435768;

constexpr uint64_t kContactKey = 0x0A;
constexpr uint64_t kMessageKey = 0x12;

constexpr uint64_t kSenderKey = 0x42;
constexpr uint64_t kRoomSenderKey = 0x52;
constexpr uint64_t kTextKey = 0x5A;
constexpr uint64_t kUnusedNumberKeys[] = {0x08, 0x20, 0x28, 0x30, 0x78};
constexpr uint64_t kUnusedBytesKeys[] = {0x4A, 0x6A};

struct NumberField {
  uint64_t key;
  std::string_view column;
};

constexpr NumberField kNumberFields[] = {
    {0x10, "MesLocalID"},
    {0x18, "Type"},
    {0x38, "CreateTime"},
    {0x60, "MesSvrID"},
};

struct MessageTexts {
  ByteView sender;  // in a room, the room itself for all but the owner's messages
  ByteView room_sender;
  ByteView text;

  ByteView* Find(uint64_t key) {
    if (key == kSenderKey) return &sender;
    if (key == kRoomSenderKey) return &room_sender;
    return key == kTextKey ? &text : nullptr;
  }
};

// The message tables name a room's sender in a first line of the text; the store does not always.
std::string WithSenderLine(const MessageTexts& texts, std::string_view user_name) {
  std::string text(texts.text);
  if (!Contains(user_name, "@") || texts.sender != user_name || texts.room_sender.empty()) return text;
  const std::string line = std::string(texts.room_sender) + ":\n";
  return text.starts_with(line) ? text : line + text;
}

// A key that we do not know means bytes that only look like a message.
bool ParseMsgData(ByteView bytes, std::string_view user_name, FieldRecord& record) {
  MessageTexts texts;
  for (ByteReader reader(bytes); !reader.AtEnd();) {
    const uint64_t key = reader.ReadVarint().value_or(0);
    if (const auto* field = std::ranges::find(kNumberFields, key, &NumberField::key);
        field != std::end(kNumberFields)) {
      const std::optional<uint64_t> number = reader.ReadVarint();
      if (!number) break;  // The server's id follows the text, which is then whole.
      record.Set(field->column, static_cast<int64_t>(*number));
    } else if (ByteView* text = texts.Find(key)) {
      const std::optional<ByteView> value = reader.ReadLengthPrefixed();
      if (!value) return false;
      *text = *value;
      if (key == kSenderKey) record.Set("Des", int64_t{*value == user_name});
    } else if (std::ranges::count(kUnusedNumberKeys, key) != 0) {
      if (!reader.ReadVarint()) break;
    } else if (std::ranges::count(kUnusedBytesKeys, key) != 0) {
      if (!reader.ReadLengthPrefixed()) break;
    } else {
      return false;
    }
  }
  record.Set("Message", WithSenderLine(texts, user_name));
  return true;
}

}  // namespace

CellStatus ReadLsmCell(ByteReader& file, LsmCell& cell) {
  const std::optional<ByteView> header_bytes = file.ReadBytes(kHeaderSize);
  if (!header_bytes) return CellStatus::NoCell;
  ByteReader header(*header_bytes);
  const auto read_number = [&] { return static_cast<uint32_t>(*header.ReadLittleEndian(kNumberSize)); };

  const uint32_t stamp = read_number();
  if (stamp < kLowestStamp || stamp > kHighestStamp) return CellStatus::NoCell;
  header.Skip(kUnreadSize);
  const uint32_t cell_key = read_number();
  const std::optional<ByteView> user_name = file.ReadBytes(read_number());
  const std::optional<ByteView> content = file.ReadBytes(read_number());
  if (!user_name || !content) return CellStatus::BadLength;
  cell = {cell_key, *user_name, *content};
  return CellStatus::Read;
}

bool ParseLsmContent(ByteView content, std::string_view user_name, FieldRecord& record) {
  for (ByteReader reader(content); !reader.AtEnd();) {
    const uint64_t key = reader.ReadVarint().value_or(0);
    if (key != kContactKey && key != kMessageKey) break;
    const std::optional<ByteView> field = reader.ReadLengthPrefixed();
    if (!field) return key == kContactKey;
    if (key == kMessageKey && !field->empty() && !ParseMsgData(*field, user_name, record)) return false;
  }
  return true;
}

}  // namespace qx::wechat
