// What kind of file a file message carries.
#pragma once

#include "common/files.h"
#include "common/json.h"

namespace qx {

// Sets "media_type" to the FileKind of the name's extension, or to -1 for an unknown one. A name without an
// extension sets nothing.
inline void SetFileMediaType(Json::Value& message, std::string_view file_name) {
  if (!LowerCaseExtension(file_name).empty()) message["media_type"_key] = FileKindNumber(file_name);
}

}  // namespace qx
