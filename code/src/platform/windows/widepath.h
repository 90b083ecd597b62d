// Carries texts between UTF-8 and the wchar_t of the Windows functions.
#pragma once

#include <string>
#include <string_view>

#include "platform/filesystem.h"
#include "platform/unicode.h"

namespace qx {

// An unusable path becomes the empty one, which names no file.
inline std::wstring ToWidePath(std::string_view path) {
  if (!IsUsablePath(path)) return {};
  const std::u16string wide = *Utf8ToWide(path);
  return {wide.begin(), wide.end()};
}

inline std::optional<std::string> FromWidePath(std::wstring_view path) {
  return WideToUtf8(std::u16string(path.begin(), path.end()));
}

}  // namespace qx
