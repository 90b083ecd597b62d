// Base64 with the standard alphabet, for byte columns in results and data in XML property lists.
#pragma once

#include "platform/bytereader.h"

namespace qx {

// Padded with "=", without line breaks.
std::string Base64Encode(ByteView bytes);

// Passes over whatever is not of the alphabet: padding, line breaks and indentation.
Bytes Base64Decode(std::string_view text);

}  // namespace qx
