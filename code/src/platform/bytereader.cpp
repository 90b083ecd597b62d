#include "platform/bytereader.h"

namespace qx {

bool ByteReader::Seek(uint64_t position) {
  if (position > bytes_.size()) return false;
  position_ = position;
  return true;
}

std::optional<ByteView> ByteReader::ReadBytes(uint64_t count) {
  if (count > remaining()) return std::nullopt;
  const ByteView bytes = bytes_.substr(position_, count);
  position_ += count;
  return bytes;
}

std::optional<uint8_t> ByteReader::ReadByte() {
  if (AtEnd()) return std::nullopt;
  return static_cast<uint8_t>(bytes_[position_++]);
}

std::optional<uint64_t> ByteReader::ReadLittleEndian(size_t width) {
  const auto bytes = width <= sizeof(uint64_t) ? ReadBytes(width) : std::nullopt;
  if (!bytes) return std::nullopt;
  uint64_t value = 0;
  for (size_t i = width; i-- > 0;) value = value << 8 | static_cast<uint8_t>((*bytes)[i]);
  return value;
}

std::optional<uint64_t> ByteReader::ReadBigEndian(size_t width) {
  const auto bytes = width <= sizeof(uint64_t) ? ReadBytes(width) : std::nullopt;
  if (!bytes) return std::nullopt;
  uint64_t value = 0;
  for (const char byte : *bytes) value = value << 8 | static_cast<uint8_t>(byte);
  return value;
}

std::optional<uint64_t> ByteReader::ReadVarint() {
  constexpr size_t kLongestVarint = 10;
  uint64_t value = 0;
  for (size_t i = 0; i < kLongestVarint && i < remaining(); ++i) {
    const uint64_t byte = static_cast<uint8_t>(bytes_[position_ + i]);
    value |= (byte & 0x7F) << (7 * i);
    if (byte < 0x80) {
      position_ += i + 1;
      return value;
    }
  }
  return std::nullopt;
}

std::optional<ByteView> ByteReader::ReadLengthPrefixed() {
  const size_t start = position_;
  const auto length = ReadVarint();
  const auto bytes = length ? ReadBytes(*length) : std::nullopt;
  if (!bytes) position_ = start;
  return bytes;
}

}  // namespace qx
