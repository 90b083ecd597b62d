// Finds Apple's CoreFoundation.dll and fills the table from it.
#include <windows.h>

#include <bit>
#include <cstdio>
#include <string>

#include "platform/plist/corefoundation.h"

namespace qx {
namespace {

struct SupportFolder {
  const wchar_t* variable;
  const wchar_t* below;
};

constexpr SupportFolder kSupportFolders[] = {
    {L"APPDATA", L"\\Quillmere\\Apple Application Support"},
    {L"CommonProgramFiles", L"\\Apple\\Apple Application Support"},
    {L"CommonProgramFiles", L"\\Apple\\Mobile Device Support"},
};

// Calls a Windows function that fills a buffer and answers the length; empty when it fails.
template <typename Getter>
std::wstring GetText(Getter get) {
  constexpr DWORD kLongestPath = 32768;
  std::wstring text(kLongestPath, L'\0');
  const DWORD length = get(text.data(), kLongestPath);
  text.resize(length < kLongestPath ? length : 0);
  return text;
}

// The library's full path, or empty when the folder does not hold it.
std::wstring FindIn(const std::wstring& folder) {
  const std::wstring path = folder + L"\\CoreFoundation.dll";
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES ? path : std::wstring();
}

std::wstring FindInSupportFolders() {
  for (const SupportFolder& folder : kSupportFolders) {
    const std::wstring base = GetText(
        [&](wchar_t* text, DWORD size) { return GetEnvironmentVariableW(folder.variable, text, size); });
    // Without the variable the path would start at the drive's root, where anyone may create folders.
    if (base.empty()) continue;
    if (std::wstring path = FindIn(base + folder.below); !path.empty()) return path;
  }
  return {};
}

std::wstring FindInCurrentFolder() {
  const std::wstring folder =
      GetText([](wchar_t* text, DWORD size) { return GetCurrentDirectoryW(size, text); });
  return folder.empty() ? folder : FindIn(folder);
}

template <typename Pointer>
bool LookUp(HMODULE library, const char* name, Pointer& entry) {
  entry = std::bit_cast<Pointer>(GetProcAddress(library, name));
  return entry != nullptr;
}

template <typename Value>
bool CopyValue(HMODULE library, const char* name, Value& entry) {
  const Value* value = nullptr;
  if (LookUp(library, name, value)) entry = *value;
  return value != nullptr;
}

std::optional<CoreFoundationEntryPoints> Load(const std::wstring& path) {
  if (path.empty()) {
    std::fputs("CoreFoundation.dll not found", stderr);
    return std::nullopt;
  }
  // With a full path this flag finds the library's own imports beside it, so the current folder, which
  // belongs to the host, need not change.
  const HMODULE library = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (library == nullptr) return std::nullopt;

  CoreFoundationEntryPoints table;
  bool complete =
      CopyValue(library, "kCFTypeDictionaryKeyCallBacks", table.kCFTypeDictionaryKeyCallBacks) &&
      CopyValue(library, "kCFTypeDictionaryValueCallBacks", table.kCFTypeDictionaryValueCallBacks) &&
      CopyValue(library, "kCFStreamPropertyDataWritten", table.kCFStreamPropertyDataWritten);
#define QX_LOOK_UP_ENTRY(result, name, parameters) complete = complete && LookUp(library, #name, table.name);
  QX_CORE_FOUNDATION_FUNCTIONS(QX_LOOK_UP_ENTRY)
#undef QX_LOOK_UP_ENTRY
  if (complete) return table;
  FreeLibrary(library);
  return std::nullopt;
}

}  // namespace

std::optional<CoreFoundationEntryPoints> LoadCoreFoundation() {
  if (auto table = Load(FindInSupportFolders())) return table;
  return Load(FindInCurrentFolder());
}

}  // namespace qx
