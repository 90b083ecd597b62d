#include "common/digest.h"

#include <array>
#include <bit>
#include <cmath>

namespace qx {
namespace {

constexpr size_t kBlockSize = 64;

void AppendNumber(Bytes& bytes, uint64_t number, int width, std::endian order) {
  for (int i = 0; i < width; ++i) {
    bytes += static_cast<char>(number >> 8 * (order == std::endian::little ? i : width - 1 - i));
  }
}

// MD5 and SHA-1 frame a message alike, but for the byte order: a one bit, zeros up to the end of a block,
// and the length in bits. `transform` folds each block, as sixteen words, into the state.
template <typename State, typename Transform>
Bytes Digest(ByteView data, std::endian order, State state, Transform transform) {
  Bytes padded(data);
  padded += '\x80';
  padded.resize((padded.size() + 8 + kBlockSize - 1) / kBlockSize * kBlockSize - 8);
  AppendNumber(padded, uint64_t{data.size()} * 8, 8, order);

  for (ByteReader reader(padded); !reader.AtEnd();) {
    std::array<uint32_t, 16> block{};
    for (uint32_t& word : block) {
      word = static_cast<uint32_t>(
          *(order == std::endian::little ? reader.ReadLittleEndian(4) : reader.ReadBigEndian(4)));
    }
    const State change = transform(state, block);
    for (size_t i = 0; i < state.size(); ++i) state[i] += change[i];
  }

  Bytes digest;
  for (const uint32_t word : state) AppendNumber(digest, word, 4, order);
  return digest;
}

using Md5State = std::array<uint32_t, 4>;

Md5State Md5Transform(const Md5State& state, const std::array<uint32_t, 16>& block) {
  constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
  static const auto kSines = [] {
    std::array<uint32_t, 64> sines{};
    for (int i = 0; i < 64; ++i) sines[i] = static_cast<uint32_t>(std::abs(std::sin(i + 1)) * 0x1p32);
    return sines;
  }();

  auto [a, b, c, d] = state;
  for (size_t i = 0; i < 64; ++i) {
    const size_t round = i / 16;
    const uint32_t mixed[] = {(b & c) | (~b & d), (d & b) | (~d & c), b ^ c ^ d, c ^ (b | ~d)};
    const size_t word[] = {i, 5 * i + 1, 3 * i + 5, 7 * i};
    const uint32_t sum = a + mixed[round] + kSines[i] + block[word[round] % 16];
    a = d;
    d = c;
    c = b;
    b += std::rotl(sum, kShifts[round][i % 4]);
  }
  return {a, b, c, d};
}

using Sha1State = std::array<uint32_t, 5>;

Sha1State Sha1Transform(const Sha1State& state, std::array<uint32_t, 16> words) {
  constexpr uint32_t kRoundConstants[] = {0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xCA62C1D6};

  auto [a, b, c, d, e] = state;
  for (size_t i = 0; i < 80; ++i) {
    uint32_t& word = words[i % 16];
    if (i >= 16) word = std::rotl(words[(i - 3) % 16] ^ words[(i - 8) % 16] ^ words[(i - 14) % 16] ^ word, 1);
    const size_t round = i / 20;
    const uint32_t mixed = round == 0   ? (b & c) | (~b & d)
                           : round == 2 ? (b & c) | (b & d) | (c & d)
                                        : b ^ c ^ d;
    const uint32_t sum = std::rotl(a, 5) + mixed + e + kRoundConstants[round] + word;
    e = d;
    d = c;
    c = std::rotl(b, 30);
    b = a;
    a = sum;
  }
  return {a, b, c, d, e};
}

}  // namespace

Bytes Sha1Digest(ByteView data) {
  constexpr Sha1State kStart = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  return Digest(data, std::endian::big, kStart, Sha1Transform);
}

std::string Md5Hex(ByteView data) {
  constexpr Md5State kStart = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
  return ToHex(Digest(data, std::endian::little, kStart, Md5Transform));
}

uint64_t Fnv1a64(ByteView data) {
  constexpr uint64_t kOffsetBasis = 14695981039346656037U;
  constexpr uint64_t kPrime = 1099511628211U;
  uint64_t hash = kOffsetBasis;
  for (const char byte : data) hash = (hash ^ static_cast<uint8_t>(byte)) * kPrime;
  return hash;
}

std::string ToHex(ByteView data) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * data.size());
  for (const char byte : data) {
    hex += kDigits[byte >> 4 & 0xF];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

}  // namespace qx
