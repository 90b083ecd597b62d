// The local calendar time of the machine.
#pragma once

#include <cstdint>
#include <string>

namespace qx {

// Seconds since 1970 as local time, in a format of strftime. Empty when the system has no date for them.
std::string FormatLocalTime(int64_t unix_seconds, const char* format);

}  // namespace qx
