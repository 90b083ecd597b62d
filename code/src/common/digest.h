// The digests by which backups and apps name their files and tables. None serves security here.
#pragma once

#include <cstdint>
#include <string>

#include "platform/bytereader.h"

namespace qx {

// Twenty bytes.
Bytes Sha1Digest(ByteView data);

// Thirty-two lower-case hexadecimal digits.
std::string Md5Hex(ByteView data);

uint64_t Fnv1a64(ByteView data);

// Two lower-case digits a byte.
std::string ToHex(ByteView data);

}  // namespace qx
