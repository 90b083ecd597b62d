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

void ChunkWriter::Add(Json::Value record) {
  pending_.append(std::move(record));
  ++count_;
  if (pending_.size() == format_.size) Finish();
}

void ChunkWriter::Finish() {
  if (pending_.empty()) return;
  const std::string name = format_.name(++chunk_count_, pending_.size() == format_.size);
  Json::Value body;
  if (!format_.count_key.empty()) body[format_.count_key] = pending_.size();
  (format_.body_key.empty() ? body : body[format_.body_key]) = std::exchange(pending_, Json::Value());
  if (auto path = output_.WriteJson(name, body, format_.mode, {}, format_.log_failure)) {
    files_.push_back(std::move(*path));
  }
}

void ChunkWriter::FinishInto(Json::Value& owner, const char* key) {
  Finish();
  for (const std::string& path : files_) owner[key].append(path);
}

}  // namespace qx
