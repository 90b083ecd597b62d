// Files and folders on either system. Paths are UTF-8; one that is ill-formed names nothing.
#pragma once

#include <compare>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/bytereader.h"

namespace qx {

// Separates the names of a local path. Paths on the phone always use '/'.
extern const char kPathSeparator;

// Equal for two paths exactly when they lead to the same file.
struct FileIdentity {
  uint64_t volume = 0;
  uint64_t index = 0;
  auto operator<=>(const FileIdentity&) const = default;
};

struct FileStatus {
  bool is_folder = false;
  bool is_regular_file = false;  // not a folder, pipe, device or socket
  uint64_t size = 0;
  FileIdentity identity;
};

// Text files get the system's line ends.
enum class FileMode { ReadBinary, WriteBinary, WriteText, AppendText };

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Whether the system can be asked about the path: well-formed, and not cut short by a zero byte.
bool IsUsablePath(std::string_view path);

// Follows links. Nothing when there is no such file or its status cannot be determined.
std::optional<FileStatus> GetFileStatus(const std::string& path);

// Null on failure, with the reason in errno.
FileHandle OpenFile(const std::string& path, FileMode mode);

// The whole file, or nothing when it cannot be read to its end.
std::optional<Bytes> ReadFile(const std::string& path);

enum class WriteStage { Open, Write, Flush, Close };

struct WriteStatus {
  std::error_code error;  // any means that the file is not whole
  WriteStage failed_stage = WriteStage::Open;
};

WriteStatus WriteAndClose(FileHandle file, ByteView bytes);

// The copy is a new file, writable even when the source is not.
std::error_code CopyFileContents(const std::string& source, const std::string& target);

// A file that does not exist counts as removed. A folder is never removed.
std::error_code RemoveFile(const std::string& path);

// Appends the names in a folder, without "." and "..".
std::error_code ListFolder(const std::string& folder, std::vector<std::string>& names);

// One spelling for all names that differ only in letter case, which Windows takes for one file.
std::string FoldFileName(std::string_view name);

// errno, as an error code.
std::error_code LastFileError();

}  // namespace qx
