#include "job/outputfolder.h"

#include "common/digest.h"
#include "common/files.h"
#include "common/json.h"
#include "job/staging.h"

namespace qx {
namespace {

uint64_t DigestOfName(std::string_view name) {
  return Fnv1a64(FoldFileName(name));
}

std::string NameWithNumber(const std::string& name, size_t number) {
  return number == 1 ? name : NumberedFileName(name, number);
}

// The old file is removed, not emptied: were it a link, the bytes would land in whatever it points to.
WriteStatus WriteNewFile(const std::string& path, FileMode mode, const std::function<Bytes()>& make_bytes) {
  RemoveFile(path);
  FileHandle file = OpenFile(path, mode);
  if (!file) return {LastFileError(), WriteStage::Open};
  const WriteStatus status = WriteAndClose(std::move(file), make_bytes());
  if (status.error) RemoveFile(path);
  return status;
}

void LogWriteFailure(const std::string& path, std::error_code error, SourceLine where) {
  LogAt(LogLevel::Error, {"Fail to write file %s : %s.", where}, path, error.message());
}

}  // namespace

std::optional<std::string> OutputFolder::WriteJson(std::string_view name, const Json::Value& body,
                                                   SourceLine where) {
  return WriteRecords(name, JsonToString(body), FileMode::WriteText, where);
}

std::optional<std::string> OutputFolder::WriteRecords(std::string_view name, std::string text, FileMode mode,
                                                      SourceLine where, WriteFailureLog log_failure) {
  Written file = Write(name, mode, [&] { return std::move(text); });
  if (!file.error) return std::move(file.path);
  if (log_failure != nullptr) {
    log_failure(file.path, file);
  } else {
    LogWriteFailure(file.path, file.error, where);
  }
  NoteLostRecords();
  return std::nullopt;
}

std::optional<std::string> OutputFolder::WriteExtract(std::string_view name, ByteView bytes, FileMode mode,
                                                      SourceLine where) {
  const std::pair<uint64_t, uint64_t> key(Fnv1a64(name), std::hash<ByteView>()(bytes));
  if (const auto known = extracts_.find(key); known != extracts_.end()) {
    return PathOf({ToSafeFileName(name), known->second});
  }
  Written file = Write(name, mode, [&] { return Bytes(bytes); });
  if (file.error) {
    LogWriteFailure(file.path, file.error, where);
    return std::nullopt;
  }
  extracts_.emplace(key, file.number);
  return std::move(file.path);
}

OutputFolder::Written OutputFolder::Write(std::string_view name, FileMode mode,
                                          const std::function<Bytes()>& make_bytes, Join join) {
  const Slot slot = FindFreeSlot(name);
  const std::string path = PathOf(slot, join);
  Written file{WriteNewFile(path, mode, make_bytes), path, slot.number};
  if (!file.error) Occupy(slot);
  return file;
}

std::string OutputFolder::ReservePath(std::string_view name) {
  const Slot slot = FindFreeSlot(name);
  Occupy(slot);
  std::string path = PathOf(slot);
  for (const char* suffix : kDatabaseSuffixes) RemoveFile(path + suffix);
  return path;
}

CPListDictionary OutputFolder::ReadPlistBlob(std::string_view name, ByteView blob, std::error_code* error,
                                             SourceLine where) {
  auto scratch = scratch_paths_.find(name);
  if (scratch == scratch_paths_.end()) scratch = scratch_paths_.emplace(name, ReservePath(name)).first;
  const std::string& path = scratch->second;

  const std::error_code failure =
      WriteNewFile(path, FileMode::WriteBinary, [&] { return Bytes(blob); }).error;
  if (error != nullptr) *error = failure;
  if (!failure) return CPListDictionary(path);
  if (error == nullptr) LogWriteFailure(path, failure, where);
  NoteLostRecords();
  return {};
}

OutputFolder::Slot OutputFolder::FindFreeSlot(std::string_view name) const {
  Slot slot{ToSafeFileName(name), 1};
  if (const auto used = used_names_.find(DigestOfName(slot.name)); used != used_names_.end()) {
    slot.number = used->second + 1;
  }
  while (used_names_.contains(DigestOfName(NameWithNumber(slot.name, slot.number))) ||
         StagingArea::IsHeld(PathOf(slot))) {
    ++slot.number;
  }
  return slot;
}

void OutputFolder::Occupy(const Slot& slot) {
  used_names_[DigestOfName(NameWithNumber(slot.name, slot.number))] = 1;
  used_names_[DigestOfName(slot.name)] = slot.number;
}

std::string OutputFolder::PathOf(const Slot& slot, Join join) const {
  const std::string name = NameWithNumber(slot.name, slot.number);
  const bool ends_in_separator = folder_.ends_with(kPathSeparator) || folder_.ends_with('/');
  if (join == Join::AsFileSystem && ends_in_separator) return folder_ + name;
  return JoinPath(folder_, name);
}

}  // namespace qx
