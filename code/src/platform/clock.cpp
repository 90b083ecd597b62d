#include "platform/clock.h"

#include <array>
#include <ctime>

namespace qx {

std::string FormatLocalTime(int64_t unix_seconds, const char* format) {
  const std::time_t time = unix_seconds;
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &time) != 0) return {};
#else
  if (localtime_r(&time, &local) == nullptr) return {};
#endif
  std::array<char, 64> text{};
  return {text.data(), std::strftime(text.data(), text.size(), format, &local)};
}

}  // namespace qx
