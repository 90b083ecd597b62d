// Long lists of records go to numbered JSON files, so that neither the library nor the host holds them whole.
#pragma once

#include <json/value.h>

#include <functional>
#include <string>
#include <vector>

#include "common/jsonwriter.h"
#include "job/outputfolder.h"

namespace qx {

// The file name of a chunk, from its number (the first is 1) and whether it is full. Only the last is not.
using ChunkNamer = std::function<std::string(size_t number, bool is_full)>;

// "stem_1.json", "stem_2.json", ...
ChunkNamer AlwaysNumbered(std::string stem);

// The same, but "stem.json" when there are too few records to fill one chunk.
ChunkNamer NumberedWhenLong(std::string stem);

struct ChunkFormat {
  size_t size;
  ChunkNamer name;
  std::string body_key;  // the file holds {body_key: [records]}, or the bare array when this is empty
  FileMode mode = FileMode::WriteText;
  std::string count_key;  // if given, a member beside `body_key` that says how many records the file holds
  WriteFailureLog log_failure = nullptr;
};

// A chunk that cannot be written is not listed, and makes the run fail; the later ones are still written.
class ChunkWriter {
 public:
  ChunkWriter(OutputFolder& output, ChunkFormat format)
      : output_(output), format_(std::move(format)), pending_(format_.body_key) {}

  void Add(const Json::Value& record);

  // Writes the pending records, if any.
  void Finish();

  // Finishes, and appends the paths to the array `owner[key]`. Without a file, `owner` stays as it is.
  void FinishInto(Json::Value& owner, const char* key);

  size_t count() const { return count_; }
  const std::vector<std::string>& files() const { return files_; }

 private:
  OutputFolder& output_;
  ChunkFormat format_;
  JsonArrayWriter pending_;
  size_t count_ = 0;
  size_t chunk_count_ = 0;
  std::vector<std::string> files_;
};

}  // namespace qx
