// The library's log lines. A format holds a placeholder such as %s or %d for each argument; the argument's
// own type decides how it is written, so none can be misread, and none is ever taken for a format.
#pragma once

#include <concepts>
#include <initializer_list>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>

namespace qx {

constexpr const char* kLogTag = "QXPackageDataSDK";

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The statement that reports. A helper that logs for its caller takes one as its last argument, `= {}`.
class SourceLine {
 public:
  SourceLine(std::source_location location = std::source_location::current()) : location_(location) {}

  // The path in the project, without the extension: "code/src/job/staging".
  std::string_view file() const;
  unsigned line() const { return location_.line(); }

 private:
  std::source_location location_;
};

// A format that knows where it was written.
struct LocatedFormat {
  LocatedFormat(const char* format, std::source_location location = std::source_location::current())
      : text(format), where(location) {}
  LocatedFormat(const char* format, SourceLine caller) : text(format), where(caller) {}

  std::string_view text;
  SourceLine where;
};

namespace log_detail {

template <typename T>
std::string ToText(const T& value) {
  if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_arithmetic_v<T>) {
    return std::to_string(value);
  } else {
    return std::string(value);
  }
}

std::string Substitute(std::string_view format, std::initializer_list<std::string> arguments);
void Write(LogLevel level, const std::string& text);

template <typename... Args>
std::string Format(std::string_view format, const Args&... arguments) {
  return Substitute(format, {ToText(arguments)...});
}

}  // namespace log_detail

template <typename... Args>
void Log(LogLevel level, std::string_view format, const Args&... arguments) {
  log_detail::Write(level, log_detail::Format(format, arguments...));
}

// The form of the function-table handlers: "[source file], at 12 line, text".
template <typename... Args>
void LogAt(LogLevel level, LocatedFormat format, const Args&... arguments) {
  Log(level, "[%s], at %d line, %s", format.where.file(), format.where.line(),
      log_detail::Format(format.text, arguments...));
}

// The form of the class-based jobs: "[Class::Step](12): text".
template <typename... Args>
void LogIn(LogLevel level, std::string_view step, LocatedFormat format, const Args&... arguments) {
  Log(level, "[%s](%d): %s", step, format.where.line(), log_detail::Format(format.text, arguments...));
}

// The form of some older steps: "Filename : source file, line : 12, text".
template <typename... Args>
void LogWithFilename(LogLevel level, LocatedFormat format, const Args&... arguments) {
  Log(level, "Filename : %s, line : %d, %s", format.where.file(), format.where.line(),
      log_detail::Format(format.text, arguments...));
}

// Says which handler or step gives up because the host has asked to stop.
inline void LogStop(std::string_view step) {
  Log(LogLevel::Info, "%s stoped!", step);
}

}  // namespace qx
