#include "platform/logfile.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <ctime>
#include <mutex>

#include "platform/clock.h"
#include "platform/filesystem.h"

namespace qx {
namespace {

constexpr size_t kLongestText = 8192;

std::mutex log_mutex;
std::string log_path;

// Texts quote the phone's data, which must not be able to forge a line of its own.
std::string OnOneLine(std::string text) {
  text.erase(text.find_last_not_of("\r\n") + 1);
  std::ranges::replace(text, '\n', ' ');
  std::ranges::replace(text, '\r', ' ');
  return text;
}

// The file is open only while a line is written, so the host may move or remove it at any time.
void AppendLine(const char* tag, int level, const char* text) {
  const std::lock_guard lock(log_mutex);
  FileHandle file = OpenFile(log_path, FileMode::AppendText);
  if (!file) return;
  const std::string line = FormatLocalTime(std::time(nullptr), "%Y-%m-%d %H:%M:%S") + " [" +
                           std::to_string(level) + "] [" + tag + "] " + OnOneLine(text) + "\n";
  WriteAndClose(std::move(file), line);
}

}  // namespace

void InitLogEx(const char* /*config_folder*/, const char* /*tag*/, const char* path) {
  const std::lock_guard lock(log_mutex);
  log_path = path;
}

void LogEx(const char* tag, int level, const char* format, ...) noexcept {
  std::array<char, kLongestText> text{};
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text.data(), text.size(), format, arguments);
  va_end(arguments);
  try {
    AppendLine(tag, level, text.data());
  } catch (const std::exception&) {
    return;  // Out of memory. No job fails for want of a log line.
  }
}

}  // namespace qx
