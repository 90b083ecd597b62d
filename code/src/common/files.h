// Local paths, folder listings, and the kind of a file by its extension.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/filesystem.h"

namespace qx {

enum class FileKind : int32_t { Unknown = 0, Image = 1, Audio = 2, Video = 3, Document = 4 };

// `extension` has its dot and is compared exactly, so only lower case is known.
FileKind GetFileKindByExtension(std::string_view extension);

// From the last "." on, in lower case; empty when the name has none.
std::string LowerCaseExtension(std::string_view name);

FileKind GetFileKindOfName(std::string_view name);

// That kind as messages report it: its number, but -1 for an unknown one.
int32_t FileKindNumber(std::string_view name);

// Puts the system's separator between the pieces. Nothing is normalised.
template <typename... Names>
std::string JoinPath(std::string_view folder, const Names&... names) {
  std::string path(folder);
  (((path += kPathSeparator) += names), ...);
  return path;
}

// What follows the last separator of this system.
std::string GetFileNameFromPath(std::string_view path);

// Makes of any stored text a name that both systems accept and that cannot lead out of its folder.
// An ordinary name stays as it is.
std::string ToSafeFileName(std::string_view name);

// The same promise for a stored path of several names: a step to the parent folder becomes a name, as in
// "a/.._/b". Nothing else changes.
std::string ToSafeRelativePath(std::string_view path);

// "sms.db" and 2 give "sms(2).db".
std::string NumberedFileName(std::string_view name, size_t number);

bool PathExists(const std::string& path);
bool IsSameFile(const std::string& a, const std::string& b);

// Appends the path of every file below `folder`, depth first and by name. A subfolder that cannot be listed
// is logged and passed over, and no folder is walked twice. False when `folder` itself cannot be listed.
bool ListFilesRecursive(const std::string& folder, std::vector<std::string>& paths);

// Appends the names in `folder` that end in `suffix`, in either case, and do not begin with ".". False when
// the folder cannot be listed or no name ends so; logged as a warning where the folder is missing or no name
// ends so, else as an error.
bool ListDirectory(const std::string& folder, std::string_view suffix, std::vector<std::string>& names);

}  // namespace qx
