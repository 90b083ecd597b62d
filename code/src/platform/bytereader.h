// The bounds-checked cursor under every parser of stored bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

// Bytes travel in the same containers as text; these names say that the content is not text.
using Bytes = std::string;
using ByteView = std::string_view;

// A read that the remaining bytes cannot satisfy answers nothing and leaves the position where it was.
// The reader borrows its bytes, and so do the views that it hands out.
class ByteReader {
 public:
  explicit ByteReader(ByteView bytes) : bytes_(bytes) {}

  size_t position() const { return position_; }
  size_t remaining() const { return bytes_.size() - position_; }
  bool AtEnd() const { return remaining() == 0; }

  bool Seek(uint64_t position);
  bool Skip(uint64_t count) { return ReadBytes(count).has_value(); }

  std::optional<ByteView> ReadBytes(uint64_t count);
  std::optional<uint8_t> ReadByte();

  // Unsigned integers of up to eight bytes.
  std::optional<uint64_t> ReadLittleEndian(size_t width);
  std::optional<uint64_t> ReadBigEndian(size_t width);

  // Seven bits a byte, the least significant first, in ten bytes at most.
  std::optional<uint64_t> ReadVarint();
  // A varint length and that many bytes.
  std::optional<ByteView> ReadLengthPrefixed();

 private:
  ByteView bytes_;
  size_t position_ = 0;
};

}  // namespace qx
