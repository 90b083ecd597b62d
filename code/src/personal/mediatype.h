// The "media_type" by which notes, events and reminders tell a host what kind of file is attached.
#pragma once

#include <optional>

#include "common/files.h"

namespace qx {

// 0 image, 1 audio, 2 video, 3 document, -1 anything else. Nothing for a name without an extension.
inline std::optional<int32_t> MediaTypeOfName(std::string_view name) {
  const std::string extension = LowerCaseExtension(name);
  if (extension.empty()) return std::nullopt;
  return static_cast<int32_t>(GetFileKindByExtension(extension)) - 1;
}

}  // namespace qx
