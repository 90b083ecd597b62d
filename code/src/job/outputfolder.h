// The files that one run writes into the temporary folder. A path is answered only once its file is whole.
#pragma once

#include <json/value.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/log.h"
#include "common/plist/propertylist.h"
#include "platform/filesystem.h"

namespace qx {

// A packager's own log line for a file of records that could not be written.
using WriteFailureLog = void (*)(const std::string& path, WriteStatus status);

// Names may be made of stored values: each is reduced to a plain file name first. A name that the run has
// used for something else, or that a staged file has, gets a number, as in "Ann(2).vcf".
class OutputFolder {
 public:
  explicit OutputFolder(std::string folder) : folder_(std::move(folder)) {}

  const std::string& folder() const { return folder_; }

  // Whether records were lost to a file that could not be written.
  bool lost_records() const { return lost_records_; }
  void NoteLostRecords() { lost_records_ = true; }

  // A file of records. A failure is logged, and counts as lost records.
  std::optional<std::string> WriteJson(std::string_view name, const Json::Value& body, SourceLine where = {});
  std::optional<std::string> WriteRecords(std::string_view name, std::string text, FileMode mode,
                                          SourceLine where = {}, WriteFailureLog log_failure = nullptr);

  // A picture or a card. A failure is logged, and costs only the key that would have named the file. The
  // same bytes under the same name are written once.
  std::optional<std::string> WriteExtract(std::string_view name, ByteView bytes,
                                          FileMode mode = FileMode::WriteBinary, SourceLine where = {});

  // How a name follows the folder: always after a separator, or as the file system joins paths, which adds
  // none to a folder that ends in one. The storages of the class-based jobs join as the file system does.
  enum class Join { Separated, AsFileSystem };

  // What those above are made of. Logs nothing; `make_bytes` is called only once the file is open.
  struct Written : WriteStatus {
    std::string path;
    size_t number = 1;  // 2 for "Ann(2).vcf"
  };
  Written Write(std::string_view name, FileMode mode, const std::function<Bytes()>& make_bytes,
                Join join = Join::Separated);

  // A free path for a file that something else creates, such as a database. A leftover there is removed.
  std::string ReservePath(std::string_view name);

  // Reads a property list that is stored as a blob. CoreFoundation reads files, so the blob goes through
  // the file `name`, which the next blob replaces. When that cannot be written it is logged and counts as
  // lost records, and the dictionary is not valid; `error`, if given, then receives the reason instead of
  // the log.
  CPListDictionary ReadPlistBlob(std::string_view name, ByteView blob, std::error_code* error = nullptr,
                                 SourceLine where = {});

 private:
  // One of the files that share a name: number 1 is the name itself.
  struct Slot {
    std::string name;
    size_t number;
  };

  Slot FindFreeSlot(std::string_view name) const;
  void Occupy(const Slot& slot);
  std::string PathOf(const Slot& slot, Join join = Join::Separated) const;

  std::string folder_;
  bool lost_records_ = false;
  // By digests, so that a hundred thousand thumbnails cost little memory.
  std::map<uint64_t, size_t> used_names_;                     // name to the highest number given
  std::map<std::pair<uint64_t, uint64_t>, size_t> extracts_;  // name and content to the number given
  std::map<std::string, std::string, std::less<>> scratch_paths_;
};

}  // namespace qx
