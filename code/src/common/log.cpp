#include "common/log.h"

#include "platform/logfile.h"

namespace qx {

std::string_view SourceLine::file() const {
  std::string_view path = location_.file_name();
  if (const size_t start = path.rfind("code/src/"); start != std::string_view::npos) {
    path.remove_prefix(start);
  }
  return path.substr(0, path.rfind('.'));
}

namespace log_detail {

std::string Substitute(std::string_view format, std::initializer_list<std::string> arguments) {
  std::string text;
  for (const std::string& argument : arguments) {
    const size_t start = format.find('%');
    const size_t end = format.find_first_of("sdu", start);
    if (end == std::string_view::npos) break;
    text.append(format.substr(0, start)).append(argument);
    format.remove_prefix(end + 1);
  }
  return text.append(format);
}

void Write(LogLevel level, const std::string& text) {
  LogEx(kLogTag, static_cast<int>(level), "%s", text.c_str());
}

}  // namespace log_detail
}  // namespace qx
