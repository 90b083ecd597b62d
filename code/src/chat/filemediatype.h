// What kind of file a file message carries.
#pragma once

#include "common/files.h"
#include "common/json.h"

namespace qx {

// Sets "media_type" to the FileKind of the name's extension, or to -1 for an unknown one. A name without an
// extension sets nothing.
inline void SetFileMediaType(Json::Value& message, std::string_view file_name) {
  const std::string extension = LowerCaseExtension(file_name);
  if (extension.empty()) return;
  const FileKind kind = GetFileKindByExtension(extension);
  message["media_type"_key] = kind == FileKind::Unknown ? -1 : static_cast<int32_t>(kind);
}

}  // namespace qx
