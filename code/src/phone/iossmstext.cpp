#include "phone/iossmstext.h"

#include <algorithm>
#include <optional>

#include "common/json.h"
#include "common/sqlite/rowjson.h"
#include "common/text.h"

namespace qx::iosmessages {
namespace {

constexpr std::string_view kObjectReplacementCharacter = "\xEF\xBF\xBC";

// The archive is a typed stream, in which "+" announces a string. The class names before it are longer for
// a mutable string, which is why there are two places.
constexpr char kStringMarker = '+';
constexpr size_t kMarkerOffsets[] = {72, 120};
constexpr size_t kSmallestBody = 126;

constexpr uint8_t kTwoByteLength = 0x81;
constexpr uint8_t kFourByteLength = 0x82;

std::optional<uint64_t> ReadLength(ByteReader& reader) {
  const std::optional<uint8_t> first = reader.ReadByte();
  if (first == kTwoByteLength) return reader.ReadLittleEndian(2);
  if (first == kFourByteLength) return reader.ReadLittleEndian(4);
  return first;
}

}  // namespace

Json::Value RowToJsonWithTexts(const SqliteStatement& row, std::span<const std::string_view> binary) {
  Json::Value object = WholeRowToJson(row);
  for (int column = 0, count = row.ColumnCount(); column < count; ++column) {
    const char* name = row.ColumnName(column);
    if (row.ColumnType(column) == SQLITE_BLOB && std::ranges::find(binary, name) == binary.end()) {
      object[Json::StaticString(name)] = JsonString(row.ColumnTextView(column));
    }
  }
  return object;
}

std::string CleanMessageText(std::string text) {
  EraseAll(text, kObjectReplacementCharacter);
  text.erase(0, text.size() - TrimLeadingSpace(text).size());
  return text;
}

std::string_view DecodeAttributedBody(ByteView body) {
  if (body.size() < kSmallestBody) return {};
  for (const size_t offset : kMarkerOffsets) {
    if (body[offset] != kStringMarker) continue;
    ByteReader reader(body.substr(offset + 1));
    const std::optional<ByteView> text = reader.ReadBytes(ReadLength(reader).value_or(0));
    // The attributes follow the text.
    return text && !reader.AtEnd() ? *text : ByteView();
  }
  return {};
}

}  // namespace qx::iosmessages
