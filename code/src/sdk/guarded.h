// Keeps exceptions from the host, whose language may not have them.
#pragma once

#include <exception>

#include "common/codes.h"
#include "common/log.h"
#include "platform/logfile.h"

namespace qx {

// Answers what `work` answers, or `failure` when it throws.
template <typename Work>
SdkResult Guarded(SdkResult failure, const Work& work) noexcept {
  // Straight to LogEx, which cannot throw even when memory has run out.
  try {
    return work();
  } catch (const std::exception& error) {
    LogEx(kLogTag, static_cast<int>(LogLevel::Error), "Unexpected exception: %s", error.what());
  } catch (...) {
    LogEx(kLogTag, static_cast<int>(LogLevel::Error), "Unexpected exception");
  }
  return failure;
}

}  // namespace qx
