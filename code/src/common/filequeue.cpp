#include "common/filequeue.h"

#include <algorithm>

#include "common/log.h"

namespace qx {

void FileQueue::Push(std::string path) {
  const std::lock_guard lock(mutex_);
  paths_.push(std::move(path));
}

void FileQueue::PushCopy(std::string copy, std::string_view source) {
  if (copy.empty()) Log(LogLevel::Error, "Second file %s could not be staged and is not merged.", source);
  Push(std::move(copy));
}

bool FileQueue::Pop(std::string& path) {
  const std::lock_guard lock(mutex_);
  if (paths_.empty()) return false;
  path = std::move(paths_.front());
  paths_.pop();
  return true;
}

bool FileQueue::Empty() const {
  const std::lock_guard lock(mutex_);
  return paths_.empty();
}

std::optional<std::string> FileQueue::Front() const {
  const std::lock_guard lock(mutex_);
  return paths_.empty() ? std::nullopt : std::optional(paths_.front());
}

void LogNotTaken(std::string_view source, int32_t package_type, std::string_view queue) {
  Log(LogLevel::Error, "Second file %s is not merged: type %d merges no copies of %s.", source, package_type,
      queue);
}

void FileQueue::NoteUnmerged() {
  const std::lock_guard lock(mutex_);
  has_unmerged_ = true;
}

bool FileQueue::HasUnmerged() const {
  const std::lock_guard lock(mutex_);
  return has_unmerged_;
}

FileQueue& FileQueueMap::operator[](std::string_view name) {
  const std::lock_guard lock(mutex_);
  return queues_[std::string(name)];
}

std::optional<std::string> FileQueueMap::Front(std::string_view name) const {
  const std::lock_guard lock(mutex_);
  const auto queue = queues_.find(std::string(name));
  return queue != queues_.end() ? queue->second.Front() : std::nullopt;
}

bool FileQueueMap::HasUnmerged() const {
  const std::lock_guard lock(mutex_);
  return std::ranges::any_of(queues_, [](const auto& queue) { return queue.second.HasUnmerged(); });
}

}  // namespace qx
