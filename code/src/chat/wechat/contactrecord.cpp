#include "chat/wechat/contactrecord.h"

#include <algorithm>
#include <span>

#include "chat/wechat/xml.h"

namespace qx::wechat {
namespace {

// The layout, in protocol buffers:
//   1 { 1 { 1: user name, 2: id, 4: nickname, 6: alias, ... }, ..., 5: room XML, ... }
constexpr size_t kShortestData = 16;
constexpr uint64_t kFirstFieldKey = 0x0A;
constexpr uint64_t kRoomXmlKey = 0x2A;

struct TextField {
  uint64_t key;
  std::string ContactRecord::*text;
};

constexpr TextField kTextFields[] = {
    {0x0A, &ContactRecord::user_name},
    {0x12, &ContactRecord::id},
    {0x22, &ContactRecord::nickname},
    {0x32, &ContactRecord::alias},
};

// Keys of one byte mostly carry bytes, and longer keys mostly numbers. These are the exceptions.
constexpr uint64_t kRecordExceptions[] = {0x48, 0x50, 0x58, 162};
constexpr uint64_t kOuterExceptions[] = {0x20, 0x58, 170, 186, 194, 202, 226};

bool SkipValue(ByteReader& reader, uint64_t key, std::span<const uint64_t> exceptions) {
  const bool is_number = (key >= 0x80) != (std::ranges::count(exceptions, key) != 0);
  return is_number ? reader.ReadVarint().has_value() : reader.ReadLengthPrefixed().has_value();
}

// Reads the length of a nested message and answers where it ends, at most at the end of the data.
std::optional<size_t> ReadEnd(ByteReader& reader) {
  const std::optional<uint64_t> length = reader.ReadVarint();
  if (!length) return std::nullopt;
  return reader.position() + std::min<uint64_t>(*length, reader.remaining());
}

// Numbers follow the texts of either message, so a text that reaches `end` was cut.
std::optional<ByteView> ReadTextBefore(ByteReader& reader, size_t end) {
  const std::optional<ByteView> text = reader.ReadLengthPrefixed();
  return reader.position() < end ? text : std::nullopt;
}

bool SeekRecord(ByteReader& reader) {
  while (const std::optional<uint64_t> key = reader.ReadVarint()) {
    if (key == kFirstFieldKey) return true;
    if (!reader.ReadLengthPrefixed()) break;
  }
  return false;
}

void ReadFields(ByteReader reader, size_t end, ContactRecord& record) {
  while (reader.position() < end) {
    const std::optional<uint64_t> key = reader.ReadVarint();
    if (!key) return;
    if (*key == 0) record.has_zero_key = true;

    const TextField* field = std::ranges::find(kTextFields, *key, &TextField::key);
    if (field == std::end(kTextFields)) {
      if (!SkipValue(reader, *key, kRecordExceptions)) return;
      continue;
    }
    const std::optional<ByteView> text = ReadTextBefore(reader, end);
    if (!text) return;
    if (std::string& kept = record.*field->text; kept.empty()) kept = *text;
  }
}

ByteView FindRoomXml(ByteReader reader, size_t end) {
  while (reader.position() < end) {
    const std::optional<uint64_t> key = reader.ReadVarint();
    if (key == kRoomXmlKey) return ReadTextBefore(reader, end).value_or("");
    if (!key || !SkipValue(reader, *key, kOuterExceptions)) break;
  }
  return {};
}

}  // namespace

std::optional<ContactRecord> ParseContactRecord(ByteView bytes) {
  ByteReader reader(bytes);
  if (bytes.size() < kShortestData || reader.ReadByte() != kFirstFieldKey) return std::nullopt;
  const std::optional<size_t> outer_end = ReadEnd(reader);
  const std::optional<size_t> record_end = outer_end && SeekRecord(reader) ? ReadEnd(reader) : std::nullopt;
  if (!record_end) return std::nullopt;

  ContactRecord record;
  ReadFields(reader, *record_end, record);
  reader.Seek(*record_end);
  record.room_xml = FindRoomXml(reader, *outer_end);
  return record;
}

std::vector<RoomMember> ParseRoomData(std::string_view xml) {
  std::vector<RoomMember> members;
  pugi::xml_document document;
  if (LoadXml(xml, document) != pugi::status_ok) return members;
  for (const pugi::xml_node member : document.child("RoomData").children("Member")) {
    members.push_back({member.attribute("UserName").value(), member.child_value("DisplayName")});
  }
  return members;
}

}  // namespace qx::wechat
