// The output writers of the class-based jobs. Unlike a ChunkWriter they keep their records in order of id,
// number their files from 0, and keep the records of a file that fails for another try.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "common/jsonwriter.h"
#include "job/outputfolder.h"

namespace qx {

class AbstractDataPackageStorage {
 public:
  explicit AbstractDataPackageStorage(OutputFolder& output) : output_(output) {}

  // Writes what is still pending, and answers the job's result.
  virtual Json::Value GetResultJson() = 0;

 protected:
  ~AbstractDataPackageStorage() = default;  // A storage is always a member of its job.

  OutputFolder& output() const { return output_; }

 private:
  OutputFolder& output_;
};

// Only the failure of the last try loses the records.
enum class Attempt { MayRetry, Last };

// The files "prefix0.json", "prefix1.json", ..., each an array of records.
class NumberedFiles {
 public:
  // `step` names the storage's saving step in the log.
  NumberedFiles(OutputFolder& output, std::string prefix, std::string step)
      : output_(output), prefix_(std::move(prefix)), step_(std::move(step)) {}

  // Writes `ToJson()` of each pending record, in the map's order, and empties the map. After a failure
  // nothing is answered and the map stays as it is.
  template <typename Key, typename Record>
  std::optional<std::string> Save(std::map<Key, Record>& pending, Attempt attempt, SourceLine where = {}) {
    const auto make_text = [&] {
      JsonArrayWriter array(pending.size());
      for (const auto& [key, record] : pending) array.Append(record.ToJson());
      return std::move(array).Finish();
    };
    auto path = Write(make_text, attempt, where);
    if (path) pending.clear();
    return path;
  }

 private:
  std::optional<std::string> Write(const std::function<std::string()>& make_text, Attempt attempt,
                                   SourceLine where);

  OutputFolder& output_;
  std::string prefix_;
  std::string step_;
  size_t next_number_ = 0;
  bool is_disk_failing_ = false;
};

}  // namespace qx
