// The log file: whole lines of time, level, tag and text, appended from any thread.
#pragma once

namespace qx {

// Sends the lines that follow to `path`. This log has no settings, so only the path is used.
void InitLogEx(const char* config_folder, const char* tag, const char* path);

// Levels are 1 progress, 2 warning and 3 error. A line that cannot be written is dropped.
[[gnu::format(printf, 3, 4)]] void LogEx(const char* tag, int level, const char* format, ...) noexcept;

}  // namespace qx
