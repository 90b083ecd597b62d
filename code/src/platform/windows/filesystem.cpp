#include "platform/filesystem.h"

#include <windows.h>

#include "platform/windows/widepath.h"

namespace qx {
namespace {

std::error_code LastSystemError() {
  return {static_cast<int>(GetLastError()), std::system_category()};
}

uint64_t Combine(DWORD high, DWORD low) {
  return uint64_t{high} << 32 | low;
}

}  // namespace

const char kPathSeparator = '\\';

std::optional<FileStatus> GetFileStatus(const std::string& path) {
  // No access is asked for, so a file that is open elsewhere answers too. The flag lets folders open.
  const HANDLE file =
      CreateFileW(ToWidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  const bool is_on_disk = GetFileType(file) == FILE_TYPE_DISK;  // not a pipe, console or device
  CloseHandle(file);
  if (!known) return std::nullopt;
  const bool is_folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return FileStatus{
      .is_folder = is_folder,
      .is_regular_file = is_on_disk && !is_folder,
      .size = Combine(info.nFileSizeHigh, info.nFileSizeLow),
      .identity = FileIdentity{info.dwVolumeSerialNumber, Combine(info.nFileIndexHigh, info.nFileIndexLow)}};
}

FileHandle OpenFile(const std::string& path, FileMode mode) {
  constexpr const wchar_t* kFlags[] = {L"rb", L"wb", L"wt", L"at"};  // in the order of FileMode
  return FileHandle(_wfopen(ToWidePath(path).c_str(), kFlags[static_cast<size_t>(mode)]));
}

std::error_code RemoveFile(const std::string& path) {
  if (DeleteFileW(ToWidePath(path).c_str())) return {};
  const std::error_code error = LastSystemError();
  const bool is_absent = error.value() == ERROR_FILE_NOT_FOUND || error.value() == ERROR_PATH_NOT_FOUND;
  return is_absent ? std::error_code() : error;
}

std::error_code ListFolder(const std::string& folder, std::vector<std::string>& names) {
  const std::wstring wide = ToWidePath(folder);
  if (wide.empty()) return {ERROR_PATH_NOT_FOUND, std::system_category()};
  WIN32_FIND_DATAW entry{};
  const HANDLE first = FindFirstFileW((wide + L"\\*").c_str(), &entry);
  if (first == INVALID_HANDLE_VALUE) return LastSystemError();
  const std::unique_ptr<void, decltype(&FindClose)> search(first, &FindClose);
  do {
    const auto name = FromWidePath(entry.cFileName);
    if (name && *name != "." && *name != "..") names.push_back(*name);
  } while (FindNextFileW(search.get(), &entry));
  return {};
}

std::string FoldFileName(std::string_view name) {
  std::wstring wide = ToWidePath(name);
  const int length = static_cast<int>(wide.size());
  LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, wide.data(), length, wide.data(), length);
  return FromWidePath(wide).value_or(std::string(name));
}

}  // namespace qx
