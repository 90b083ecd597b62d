// One kind of record in a storage: those that wait for their file, and the files written so far.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "job/storage.h"

namespace qx::media {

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

}  // namespace qx::media
