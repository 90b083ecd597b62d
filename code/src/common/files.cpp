#include "common/files.h"

#include <algorithm>
#include <set>

#include "common/log.h"
#include "common/lookup.h"
#include "common/text.h"
#include "platform/unicode.h"

namespace qx {
namespace {

using enum FileKind;

// clang-format off
constexpr std::pair<std::string_view, FileKind> FileExtensionKinds[] = {
    {".thumb", Image}, {".png", Image}, {".jpg", Image}, {".bmp", Image}, {".gif", Image}, {".tif", Image},
    {".tiff", Image}, {".svg", Image}, {".jpeg", Image}, {".pic", Image}, {".pic_thum", Image},
    {".heic", Image}, {".webp", Image},
    {".wav", Audio}, {".mp3", Audio}, {".wma", Audio}, {".ogg", Audio}, {".ape", Audio}, {".mid", Audio},
    {".acc", Audio}, {".amr", Audio}, {".m4r", Audio}, {".m4a", Audio}, {".flac", Audio}, {".aiff", Audio},
    {".opus", Audio}, {".m4b", Audio},
    {".mov", Video}, {".mp4", Video}, {".avi", Video}, {".flv", Video}, {".m4v", Video}, {".mkv", Video},
    {".rmvb", Video}, {".wmv", Video},
    {".txt", Document}, {".epub", Document}, {".pdf", Document}, {".doc", Document}, {".docx", Document},
    {".xls", Document}, {".xlsx", Document}, {".ppt", Document}, {".pptx", Document}, {".key", Document},
    {".numbers", Document}, {".pages", Document},
};
// clang-format on

// Leaves room for the folder within the 260 characters of a Windows path.
constexpr size_t kLongestFileName = 160;
constexpr size_t kKeptNameEnd = 32;

// Windows opens a device for these names, whatever the folder and the extension.
bool IsDeviceName(std::string_view name) {
  std::string stem = ToLowerAscii(name.substr(0, name.find('.')));
  stem.erase(stem.find_last_not_of(' ') + 1);
  if (stem.starts_with("com") || stem.starts_with("lpt")) {
    return stem.size() == 4 && stem[3] >= '0' && stem[3] <= '9';
  }
  return stem == "con" || stem == "prn" || stem == "aux" || stem == "nul" || stem == "conin$" ||
         stem == "conout$";
}

bool WalkFolder(const std::string& folder, std::set<FileIdentity>& visited, std::vector<std::string>& paths) {
  std::vector<std::string> names;
  if (const std::error_code error = ListFolder(folder, names)) {
    LogAt(LogLevel::Error, "folder open fail : %d.", error.value());
    return false;
  }
  std::ranges::sort(names);
  for (const std::string& name : names) {
    std::string path = JoinPath(folder, name);
    const auto status = GetFileStatus(path);
    if (!status) continue;
    if (!status->is_folder) {
      paths.push_back(std::move(path));
    } else if (visited.insert(status->identity).second) {
      WalkFolder(path, visited, paths);
    }
  }
  return true;
}

}  // namespace

FileKind GetFileKindByExtension(std::string_view extension) {
  return FindInTable(FileExtensionKinds, extension).value_or(Unknown);
}

std::string LowerCaseExtension(std::string_view name) {
  return ToLowerAscii(name.substr(std::min(name.size(), name.rfind('.'))));
}

FileKind GetFileKindOfName(std::string_view name) {
  return GetFileKindByExtension(LowerCaseExtension(name));
}

int32_t FileKindNumber(std::string_view name) {
  const FileKind kind = GetFileKindOfName(name);
  return kind == Unknown ? -1 : static_cast<int32_t>(kind);
}

std::string GetFileNameFromPath(std::string_view path) {
  const size_t separator = path.rfind(kPathSeparator);
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string ToSafeFileName(std::string_view name) {
  std::string safe(name);
  // The middle goes, because the end holds the chunk number and the extension.
  if (safe.size() > kLongestFileName) {
    safe.erase(kLongestFileName - kKeptNameEnd, safe.size() - kLongestFileName);
  }
  safe = ToValidUtf8(safe);
  const auto is_forbidden = [](char character) {
    return static_cast<uint8_t>(character) < ' ' || Contains(R"(/\:*?"<>|)", {&character, 1});
  };
  std::ranges::replace_if(safe, is_forbidden, '_');
  // Windows drops a final dot or blank; this also disarms "." and "..".
  if (safe.empty() || safe.ends_with('.') || safe.ends_with(' ')) safe += '_';
  return IsDeviceName(safe) ? "_" + safe : safe;
}

std::string ToSafeRelativePath(std::string_view path) {
  std::string safe;
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find_first_of("/\\", start), path.size());
    const std::string_view name = path.substr(start, end - start);
    safe += name;
    // Windows may drop further dots and blanks.
    if (name.starts_with("..") && name.find_first_not_of(". ") == std::string_view::npos) safe += '_';
    safe += path.substr(end, 1);
    start = end + 1;
  }
  return safe;
}

std::string NumberedFileName(std::string_view name, size_t number) {
  return std::string(name).insert(std::min(name.size(), name.rfind('.')), "(" + std::to_string(number) + ")");
}

bool PathExists(const std::string& path) {
  return GetFileStatus(path).has_value();
}

bool IsSameFile(const std::string& a, const std::string& b) {
  const auto first = GetFileStatus(a);
  const auto second = GetFileStatus(b);
  return first && second && first->identity == second->identity;
}

bool ListFilesRecursive(const std::string& folder, std::vector<std::string>& paths) {
  std::set<FileIdentity> visited;
  if (const auto status = GetFileStatus(folder)) visited.insert(status->identity);
  return WalkFolder(folder, visited, paths);
}

bool ListDirectory(const std::string& folder, std::string_view suffix, std::vector<std::string>& names) {
  std::vector<std::string> found;
  std::error_code error = ListFolder(folder, found);
  const std::string wanted = ToLowerAscii(suffix);
  std::erase_if(found, [&](const std::string& name) { return !ToLowerAscii(name).ends_with(wanted); });
  const bool is_absent = (!error && found.empty()) || !GetFileStatus(folder);
  if (!error && found.empty() && !suffix.empty()) {
    error = make_error_code(std::errc::no_such_file_or_directory);
  }
  if (error) {
    // A folder that is not there, or holds nothing of the kind, is common in a phone's files.
    const LogLevel level = is_absent ? LogLevel::Warning : LogLevel::Error;
    Log(level, "error code %d, at line %d", error.value(), SourceLine().line());
    return false;
  }
  std::ranges::sort(found);
  for (std::string& name : found) {
    if (!name.starts_with('.')) names.push_back(std::move(name));
  }
  return true;
}

}  // namespace qx
