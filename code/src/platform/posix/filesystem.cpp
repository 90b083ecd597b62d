#include "platform/filesystem.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qx {
namespace {

// An unusable path becomes the empty one, which every system call answers with "no such file".
const char* NativePath(const std::string& path) {
  return IsUsablePath(path) ? path.c_str() : "";
}

struct FolderCloser {
  void operator()(DIR* folder) const { closedir(folder); }
};

}  // namespace

const char kPathSeparator = '/';

std::optional<FileStatus> GetFileStatus(const std::string& path) {
  struct stat status {};
  if (stat(NativePath(path), &status) != 0) return std::nullopt;
  return FileStatus{.is_folder = S_ISDIR(status.st_mode),
                    .is_regular_file = S_ISREG(status.st_mode),
                    .size = static_cast<uint64_t>(status.st_size),
                    .identity = FileIdentity{status.st_dev, status.st_ino}};
}

FileHandle OpenFile(const std::string& path, FileMode mode) {
  // "e" keeps the descriptor from the host's child processes.
  const char* flags = mode == FileMode::ReadBinary ? "re" : mode == FileMode::AppendText ? "ae" : "we";
  return FileHandle(std::fopen(NativePath(path), flags));
}

std::error_code RemoveFile(const std::string& path) {
  if (unlink(NativePath(path)) == 0 || errno == ENOENT) return {};
  return LastFileError();
}

std::error_code ListFolder(const std::string& folder, std::vector<std::string>& names) {
  const std::unique_ptr<DIR, FolderCloser> listing(opendir(NativePath(folder)));
  if (!listing) return LastFileError();
  while (const dirent* entry = readdir(listing.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  return {};
}

std::string FoldFileName(std::string_view name) {
  std::string folded(name);
  for (char& character : folded) {
    if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
  }
  return folded;
}

}  // namespace qx
