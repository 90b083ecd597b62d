#include "job/staging.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "common/files.h"
#include "common/log.h"
#include "common/text.h"

namespace qx {
namespace {

struct Holding {
  const StagingArea* holder;
  std::string path;
};

struct HeldFiles {
  std::mutex mutex;
  std::multimap<FileIdentity, Holding> by_identity;
};

// Never destroyed, because the job registry releases its holdings while the library is being unloaded.
HeldFiles& AllHeldFiles() {
  alignas(HeldFiles) static std::byte storage[sizeof(HeldFiles)];
  static auto* const files = new (storage) HeldFiles;
  return *files;
}

bool IsHeldLocked(const std::string& path) {
  const auto status = GetFileStatus(path);
  if (!status) return false;
  // The identity of a file that has since been removed, as every "-wal" is, may have gone to a new one.
  const auto [first, last] = AllHeldFiles().by_identity.equal_range(status->identity);
  return std::any_of(first, last, [&](const auto& entry) { return IsSameFile(entry.second.path, path); });
}

// The file alone does not tell: a link in the folder may lead to a source that lies in the backup.
bool LiesInFolder(const std::string& source, const std::string& folder) {
  const std::string name = GetFileNameFromPath(source);
  const std::string parent = source.substr(0, source.size() - name.size());
  return IsSameFile(parent.empty() ? "." : parent, folder) && IsSameFile(source, JoinPath(folder, name));
}

// Reading a pipe or a device may wait for ever or never end, so only a plain file is copied.
bool IsRegularFile(const std::string& path) {
  const auto status = GetFileStatus(path);
  return status && status->is_regular_file;
}

std::string ChooseTarget(const std::string& folder, const std::string& name) {
  std::string target = JoinPath(folder, name);
  const auto is_held = [&](const char* suffix) { return IsHeldLocked(target + suffix); };
  for (size_t number = 2; std::ranges::any_of(kDatabaseSuffixes, is_held); ++number) {
    target = JoinPath(folder, NumberedFileName(name, number));
  }
  return target;
}

std::error_code ReplaceDatabase(const std::string& source, const std::string& target) {
  for (const char* suffix : kDatabaseSuffixes) {
    if (const std::error_code error = RemoveFile(target + suffix)) return error;
  }
  if (const std::error_code error = CopyFileContents(source, target)) return error;
  return IsRegularFile(source + "-wal") ? CopyFileContents(source + "-wal", target + "-wal")
                                        : std::error_code();
}

}  // namespace

StagingArea::~StagingArea() {
  HeldFiles& files = AllHeldFiles();
  const std::lock_guard lock(files.mutex);
  std::erase_if(files.by_identity, [this](const auto& entry) { return entry.second.holder == this; });
}

void StagingArea::HoldSources(const std::vector<std::string>& sources) {
  const std::lock_guard lock(AllHeldFiles().mutex);
  for (const std::string& source : sources) Hold(source);
}

std::string StagingArea::CopyDatabaseToFolder(const std::string& folder, const std::string& source) {
  if (!IsRegularFile(source) || folder.empty() || !IsUsablePath(folder)) return {};
  const std::string name = GetFileNameFromPath(source);

  // Held through the copy, so that two jobs cannot choose the same free name.
  const std::lock_guard lock(AllHeldFiles().mutex);
  std::string target = JoinPath(folder, name);
  if (!LiesInFolder(source, folder)) {
    target = ChooseTarget(folder, name);
    // On Windows a forward slash stays in the name, and would lead the copy out of the folder.
    const std::error_code error =
        Contains(name, "/") ? make_error_code(std::errc::invalid_argument) : ReplaceDatabase(source, target);
    if (error) {
      Log(LogLevel::Error, "Fail to copy %s to %s: %s", source, target, error.message());
      return {};
    }
  }
  Hold(target);
  return target;
}

bool StagingArea::IsHeld(const std::string& path) {
  const std::lock_guard lock(AllHeldFiles().mutex);
  return IsHeldLocked(path);
}

void StagingArea::Hold(const std::string& database) {
  for (const std::string& path : {database, database + "-wal"}) {
    if (const auto status = GetFileStatus(path)) {
      AllHeldFiles().by_identity.emplace(status->identity, Holding{this, path});
    }
  }
}

}  // namespace qx
