// The host's request to stop: raised by one thread, polled by the one that works.
#pragma once

#include <atomic>

namespace qx {

class StopFlag {
 public:
  // Nothing else is ordered by the flag, so the accesses are relaxed.
  void Raise() { raised_.store(true, std::memory_order_relaxed); }
  void Clear() { raised_.store(false, std::memory_order_relaxed); }
  bool IsRaised() const { return raised_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> raised_ = false;
};

}  // namespace qx
