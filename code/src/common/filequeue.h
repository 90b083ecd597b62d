// The staged second copies that wait for the merge. One thread may push while another pops.
#pragma once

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
  // Takes the oldest path. False, with `path` untouched, when there is none.
  bool Pop(std::string& path);
  bool Empty() const;
  // The oldest path, which stays in the queue.
  std::optional<std::string> Front() const;

 private:
  mutable std::mutex mutex_;
  std::queue<std::string> paths_;
};

// A job's queues by name. A queue stays where it is for as long as the map lives.
class FileQueueMap {
 public:
  // Creates the queue, empty, when the name is new.
  FileQueue& operator[](std::string_view name);

  // Nothing when there is no such queue, or it is empty.
  std::optional<std::string> Front(std::string_view name) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, FileQueue> queues_;
};

}  // namespace qx
