// The log lines that several steps of the WeChat packager share. Hosts search for them, so their spelling
// stays.
#pragma once

#include "common/codes.h"
#include "common/log.h"

namespace qx::wechat {

// Logs a code other than Ok, and answers whether it was one.
inline bool LogErrorCode(SdkResult code, SourceLine where = {}) {
  if (code != SdkResult::Ok) LogAt(LogLevel::Error, {"ERROR CODE : %d", where}, code);
  return code != SdkResult::Ok;
}

// `action` is "Open" or "Create". Answers OpenDbError.
inline SdkResult LogDatabaseFailure(std::string_view action, const std::string& path,
                                    std::string_view function, SourceLine where = {}) {
  Log(LogLevel::Error, "ERROR CODE : %d, fali %s %s, at function : %s line : %d\n", SdkResult::OpenDbError,
      action, path, function, where.line());
  return SdkResult::OpenDbError;
}

}  // namespace qx::wechat
