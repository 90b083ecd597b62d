#include "platform/base64.h"

namespace qx {
namespace {

constexpr std::string_view Base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string Base64Encode(ByteView bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t start = 0; start < bytes.size(); start += 3) {
    const ByteView group = bytes.substr(start, 3);
    uint32_t bits = 0;
    for (size_t i = 0; i < 3; ++i) bits = bits << 8 | (i < group.size() ? static_cast<uint8_t>(group[i]) : 0);
    for (size_t i = 0; i < 4; ++i) {
      text += i <= group.size() ? Base64Alphabet[bits >> (18 - 6 * i) & 0x3F] : '=';
    }
  }
  return text;
}

Bytes Base64Decode(std::string_view text) {
  Bytes bytes;
  uint32_t bits = 0;
  int bit_count = 0;
  for (const char character : text) {
    const size_t digit = Base64Alphabet.find(character);
    if (digit == std::string_view::npos) continue;
    bits = bits << 6 | static_cast<uint32_t>(digit);
    bit_count += 6;
    if (bit_count >= 8) {
      bit_count -= 8;
      bytes += static_cast<char>(bits >> bit_count);
    }
  }
  return bytes;
}

}  // namespace qx
