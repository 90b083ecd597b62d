#include "job/chunkwriter.h"

#include <utility>

namespace qx {

ChunkNamer AlwaysNumbered(std::string stem) {
  return [stem = std::move(stem)](size_t number, bool /*is_full*/) {
    return stem + "_" + std::to_string(number) + ".json";
  };
}

ChunkNamer NumberedWhenLong(std::string stem) {
  return [stem = std::move(stem)](size_t number, bool is_full) {
    return number == 1 && !is_full ? stem + ".json" : AlwaysNumbered(stem)(number, is_full);
  };
}

void ChunkWriter::Add(const Json::Value& record) {
  pending_.Append(record);
  ++count_;
  if (pending_.size() == format_.size) Finish();
}

void ChunkWriter::Finish() {
  if (pending_.size() == 0) return;
  const std::string name = format_.name(++chunk_count_, pending_.size() == format_.size);
  Json::Value count;
  if (!format_.count_key.empty()) count[format_.count_key] = pending_.size();
  if (auto path = output_.WriteRecords(name, pending_.Finish(std::move(count)), format_.mode, {},
                                       format_.log_failure)) {
    files_.push_back(std::move(*path));
  }
}

void ChunkWriter::FinishInto(Json::Value& owner, const char* key) {
  Finish();
  for (const std::string& path : files_) owner[key].append(path);
}

}  // namespace qx
