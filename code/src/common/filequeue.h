// The staged second copies that wait for the merge. One thread may push while another pops.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <queue>
#include <string>
#include <string_view>

namespace qx {

class FileQueue {
 public:
  void Push(std::string path);
  // Push for the staged copy of `source`, which is empty when it could not be staged. That is logged, and the
  // empty path keeps its place, so that the merge still runs and notes the copy as not merged.
  void PushCopy(std::string copy, std::string_view source);
  // Takes the oldest path. False, with `path` untouched, when there is none.
  bool Pop(std::string& path);
  bool Empty() const;
  // The oldest path, which stays in the queue.
  std::optional<std::string> Front() const;

  // For a copy that was taken and could not be merged, or only in part, also into a primary copy found
  // damaged: deleted rows are missing.
  void NoteUnmerged();
  bool HasUnmerged() const;

 private:
  mutable std::mutex mutex_;
  std::queue<std::string> paths_;
  bool has_unmerged_ = false;
};

// For a copy that a request names under a queue which its type never takes: it is not staged, and its
// deleted rows are missing.
void LogNotTaken(std::string_view source, int32_t package_type, std::string_view queue);

// A job's queues by name. A queue stays where it is for as long as the map lives.
class FileQueueMap {
 public:
  // Creates the queue, empty, when the name is new.
  FileQueue& operator[](std::string_view name);

  // Nothing when there is no such queue, or it is empty.
  std::optional<std::string> Front(std::string_view name) const;

  // Whether any queue has had a copy that could not be merged.
  bool HasUnmerged() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, FileQueue> queues_;
};

}  // namespace qx
