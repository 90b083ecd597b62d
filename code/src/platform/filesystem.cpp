// What both systems do alike, through the C library.
#include "platform/filesystem.h"

#include <cerrno>

#include "platform/unicode.h"

namespace qx {
namespace {

// Hands the file to `consume` block by block, until that answers false. True when it took all of it.
template <typename Consumer>
bool ReadBlocks(std::FILE* file, size_t block_size, Consumer consume) {
  const auto block = std::make_unique_for_overwrite<char[]>(block_size);
  while (const size_t count = std::fread(block.get(), 1, block_size, file)) {
    if (!consume(ByteView(block.get(), count))) return false;
  }
  return std::ferror(file) == 0;
}

bool Write(std::FILE* file, ByteView bytes) {
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

}  // namespace

bool IsUsablePath(std::string_view path) {
  return IsValidUtf8(path) && path.find('\0') == std::string_view::npos;
}

std::optional<Bytes> ReadFile(const std::string& path) {
  const FileHandle file = OpenFile(path, FileMode::ReadBinary);
  Bytes bytes;
  const auto append = [&](ByteView block) {
    bytes += block;
    return true;
  };
  if (!file || !ReadBlocks(file.get(), size_t{1} << 16, append)) return std::nullopt;
  return bytes;
}

WriteStatus WriteAndClose(FileHandle file, ByteView bytes) {
  if (!Write(file.get(), bytes)) return {LastFileError(), WriteStage::Write};
  if (std::fflush(file.get()) != 0) return {LastFileError(), WriteStage::Flush};
  if (std::fclose(file.release()) != 0) return {LastFileError(), WriteStage::Close};
  return {};
}

std::error_code CopyFileContents(const std::string& source, const std::string& target) {
  const FileHandle input = OpenFile(source, FileMode::ReadBinary);
  if (!input) return LastFileError();
  FileHandle output = OpenFile(target, FileMode::WriteBinary);
  if (!output) return LastFileError();
  const auto write = [&](ByteView block) { return Write(output.get(), block); };
  if (!ReadBlocks(input.get(), size_t{1} << 20, write)) return LastFileError();
  return WriteAndClose(std::move(output), {}).error;
}

std::error_code LastFileError() {
  return {errno != 0 ? errno : EIO, std::generic_category()};
}

}  // namespace qx
