#include "personal/notes/body.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <new>

namespace qx::notes {
namespace {

constexpr ByteView kZlibHeader = "\x78\x9C";
constexpr ByteView kGzipHeader = "\x1F\x8B";
constexpr int kDetectHeader = MAX_WBITS + 32;

constexpr std::string_view kPlaceholder = "\xEF\xBF\xBC";  // U+FFFC
constexpr std::string_view kTableType = "com.apple.notes.table";
constexpr size_t kTypeOffset = kIdentifierLength + 2;  // past the key and the length of the type's field

// The text lies in a note, which lies in a document.
constexpr int kTextDepth = 3;

enum WireType { kVarint = 0, kFixed64 = 1, kLengthDelimited = 2, kFixed32 = 5 };

struct ProtobufField {
  bool is_length_delimited = false;
  uint32_t payload_length = 0;
};

// Moves past a number, but only up to a payload. Nothing for a field that is cut off or of an unknown type.
std::optional<ProtobufField> ReadProtobufField(ByteReader& reader) {
  const auto key = reader.ReadVarint();
  if (!key) return std::nullopt;
  const auto number_if = [](bool was_read) {
    return was_read ? std::optional(ProtobufField()) : std::nullopt;
  };
  switch (*key & 7) {
    case kVarint:
      return number_if(reader.ReadVarint().has_value());
    case kFixed64:
      return number_if(reader.Skip(8));
    case kFixed32:
      return number_if(reader.Skip(4));
    case kLengthDelimited:
      if (const auto length = reader.ReadVarint()) return ProtobufField{true, static_cast<uint32_t>(*length)};
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::string_view FindText(ByteView body) {
  ByteReader reader(body);
  int depth = 0;
  while (const auto field = ReadProtobufField(reader)) {
    if (field->is_length_delimited && ++depth == kTextDepth) {
      return reader.ReadBytes(field->payload_length).value_or("");
    }
  }
  return {};
}

// 0 for a byte that begins no sequence.
size_t SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC0 || lead >= 0xF8) return 0;
  return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Control characters other than white space are not, nor are the specials at the end of the first plane.
bool IsPrintable(std::string_view sequence) {
  char32_t code = static_cast<uint8_t>(sequence[0]);
  if (sequence.size() > 1) code &= 0x7FU >> sequence.size();
  for (const char byte : sequence.substr(1)) {
    if (static_cast<uint8_t>(byte) >= 0xC0) return false;
    code = code << 6 | (byte & 0x3F);
  }
  return code > 8 && (code < 14 || code > 31) && (code < 127 || code > 159) &&
         (code < 0xFFF0 || code > 0xFFFF);
}

ContentItem TextItem(std::string_view run) {
  run = run.substr(0, run.find('\0'));
  std::string text;
  text.reserve(run.size());
  while (!run.empty()) {
    const size_t length = SequenceLength(static_cast<uint8_t>(run[0]));
    const std::string_view sequence = run.substr(0, std::max<size_t>(length, 1));
    if (sequence.size() == length && IsPrintable(sequence)) text += sequence;
    run.remove_prefix(sequence.size());
  }
  return {ContentItem::Kind::Text, std::move(text)};
}

ContentItem ReferenceItem(ByteView from_identifier) {
  const bool is_table =
      from_identifier.substr(std::min(kTypeOffset, from_identifier.size())).starts_with(kTableType);
  return {is_table ? ContentItem::Kind::Table : ContentItem::Kind::Attachment,
          std::string(from_identifier.substr(0, kIdentifierLength))};
}

// The buffer may grow one byte past the limit, which tells a body that reaches it from one that passes it.
std::optional<Bytes> InflateAll(z_stream& stream, size_t limit) {
  Bytes body;
  const size_t first_size = size_t{2} * stream.avail_in;
  int result = Z_OK;
  while (result == Z_OK && stream.total_out <= limit) {
    if (stream.total_out == body.size()) {
      body.resize(std::min(std::max(first_size, 2 * body.size()), limit + 1));
    }
    stream.next_out = reinterpret_cast<Bytef*>(body.data()) + stream.total_out;
    stream.avail_out = static_cast<uInt>(body.size() - stream.total_out);
    result = inflate(&stream, Z_SYNC_FLUSH);
  }
  if (result != Z_STREAM_END || stream.total_out > limit) return std::nullopt;
  body.resize(stream.total_out);
  return body;
}

}  // namespace

std::optional<Bytes> InflateNoteData(ByteView blob, size_t limit) {
  if (!blob.starts_with(kZlibHeader) && !blob.starts_with(kGzipHeader)) return std::nullopt;
  z_stream stream{};
  stream.next_in = reinterpret_cast<const Bytef*>(blob.data());
  stream.avail_in = static_cast<uInt>(blob.size());
  if (inflateInit2(&stream, kDetectHeader) != Z_OK) return std::nullopt;
  const std::unique_ptr<z_stream, decltype(&inflateEnd)> ends_stream(&stream, inflateEnd);
  try {
    return InflateAll(stream, limit);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

// The attributes that follow the text name the objects in the order of their placeholders. The text itself
// names none, though a pasted UUID or a line of dashes in it has the shape of a name.
std::vector<ContentItem> ParseNoteBody(ByteView body) {
  const std::string_view text = FindText(body);
  if (text.empty()) return {};
  std::vector<ContentItem> items;
  size_t start = 0;
  size_t search_from = static_cast<size_t>(text.data() - body.data()) + text.size();
  for (size_t placeholder = text.find(kPlaceholder); placeholder != std::string_view::npos;
       placeholder = text.find(kPlaceholder, start)) {
    if (placeholder > 0) items.push_back(TextItem(text.substr(start, placeholder - start)));
    const size_t identifier = FindIdentifier(body, search_from);
    if (identifier != ByteView::npos) items.push_back(ReferenceItem(body.substr(identifier)));
    search_from = std::min(identifier, body.size()) + 1;
    start = placeholder + kPlaceholder.size();
  }
  if (start < text.size()) items.push_back(TextItem(text.substr(start)));
  return items;
}

size_t FindIdentifier(ByteView bytes, size_t from) {
  for (size_t i = from; i + kIdentifierLength <= bytes.size(); ++i) {
    if (bytes[i + 8] == '-' && bytes[i + 13] == '-' && bytes[i + 18] == '-' && bytes[i + 23] == '-') return i;
  }
  return ByteView::npos;
}

}  // namespace qx::notes
