// The output writers of the class-based jobs. Unlike a ChunkWriter they keep their records in order of id,
// number their files from 0, and keep the records of a file that fails for another try.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
      JsonArrayWriter array;
      for (const auto& [key, record] : pending) array.Append(record.ToJson());
      return array.Finish();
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

// One kind of record in a storage: those that wait for their file, and the files written so far.
template <typename Record>
class RecordFiles {
 public:
  RecordFiles(NumberedFiles files, size_t records_per_file)
      : files_(std::move(files)), records_per_file_(records_per_file) {}

  // Of two waiting records with one id, the first stays.
  void Add(int64_t id, Record&& record) {
    if (pending_.try_emplace(id, std::move(record)).second) ++count_;
    if (pending_.size() >= records_per_file_) Save(Attempt::MayRetry);
  }

  // Writes the rest, and gives `summary` the count and, if there are any, the paths.
  void FinishInto(Json::Value& summary, const char* paths_key, const char* count_key) {
    if (!pending_.empty()) Save(Attempt::Last);
    for (const std::string& path : paths_) summary[paths_key].append(path);
    summary[count_key] = count_;
  }

 private:
  void Save(Attempt attempt) {
    if (auto path = files_.Save(pending_, attempt)) paths_.push_back(std::move(*path));
  }

  NumberedFiles files_;
  size_t records_per_file_;
  std::map<int64_t, Record> pending_;
  std::vector<std::string> paths_;
  int64_t count_ = 0;
};

}  // namespace qx
