#include "chat/whatsapp/javablobs.h"

#include "common/text.h"

namespace qx::whatsapp {
namespace {

constexpr uint8_t kStringTag = 't';
constexpr uint8_t kLongStringTag = '|';

std::optional<ByteView> ReadString(ByteReader& reader) {
  const auto tag = reader.ReadByte();
  if (tag != kStringTag && tag != kLongStringTag) return std::nullopt;
  const auto length = reader.ReadBigEndian(tag == kStringTag ? 2 : 8);
  return length ? reader.ReadBytes(static_cast<uint32_t>(*length)) : std::nullopt;
}

// A string of which the reader stands at the low length byte.
std::optional<ByteView> ReadShortText(ByteReader& reader) {
  const auto length = reader.ReadByte();
  return length ? reader.ReadBytes(*length) : std::nullopt;
}

std::optional<ByteView> ReadShortString(ByteReader& reader) {
  if (reader.ReadByte() != kStringTag || reader.ReadByte() != 0) return std::nullopt;
  return ReadShortText(reader);
}

}  // namespace

void ParseJavaString(ByteView blob, std::vector<std::string>& texts) {
  constexpr size_t kStreamHeaderSize = 4;
  ByteReader reader(blob);
  if (!reader.Seek(kStreamHeaderSize)) return;
  if (const auto text = ReadString(reader)) texts.emplace_back(*text);
}

void ParseJavaStringArray(ByteView blob, std::vector<std::string>& texts) {
  constexpr size_t kCountOffset = 53;
  ByteReader reader(blob);
  if (!reader.Seek(kCountOffset)) return;
  for (auto count = static_cast<int32_t>(reader.ReadBigEndian(4).value_or(0)); count > 0; --count) {
    const auto text = ReadString(reader);
    if (!text) return;
    texts.emplace_back(*text);
  }
}

std::string ExtractMediaPathFromThumbBlob(ByteView blob) {
  // Another text comes first, and a run of fixed length lies between the two.
  constexpr size_t kFirstLengthOffset = 794;
  constexpr size_t kPathLengthOffset = 839;
  ByteReader reader(blob);
  const auto first_length = reader.Seek(kFirstLengthOffset) ? reader.ReadByte() : std::nullopt;
  if (!first_length || !reader.Seek(kPathLengthOffset + *first_length)) return {};
  const auto path = ReadShortText(reader);
  return path && !reader.AtEnd() && Contains(*path, kMediaMarker) ? std::string(*path) : std::string();
}

std::string ExtractMediaPath(ByteView blob) {
  const size_t start = blob.find(kMediaMarker);
  if (start == ByteView::npos || start == 0) return {};
  return std::string(blob.substr(start, static_cast<uint8_t>(blob[start - 1])));
}

ByteView ExtractLinkPreview(ByteView blob) {
  constexpr size_t kArrayHeaderSize = 27;
  constexpr size_t kLongestWithoutPicture = 155;
  return blob.size() > kLongestWithoutPicture ? blob.substr(kArrayHeaderSize) : ByteView();
}

std::string ParseOwnerFile(ByteView file) {
  // The calling code comes first, then the whole number.
  constexpr size_t kFirstFieldOffset = 93;
  ByteReader reader(file);
  if (!reader.Seek(kFirstFieldOffset) || !ReadShortString(reader)) return {};
  return std::string(ReadShortString(reader).value_or(""));
}

}  // namespace qx::whatsapp
