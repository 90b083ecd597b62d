// Copies a job's sources into its temporary folder, so that nothing is ever read or merged in place.
#pragma once

#include <string>
#include <vector>

namespace qx {

// A database and the files that SQLite would apply to it on opening.
constexpr const char* kDatabaseSuffixes[] = {"", "-wal", "-shm", "-journal"};

// Copies of one database usually share their name, and jobs share their folder. So for as long as it lives,
// a staging area holds its sources and its copies against being replaced, by its own job or any other.
class StagingArea {
 public:
  StagingArea() = default;
  StagingArea(const StagingArea&) = delete;
  StagingArea& operator=(const StagingArea&) = delete;
  ~StagingArea();

  // Call with all that a request names before staging any of it: a source may lie in the folder itself.
  void HoldSources(const std::vector<std::string>& sources);

  // Copies `source` and its "-wal" into `folder`, and answers the path of the copy; empty when the source
  // is no regular file (a folder, a pipe, a device) or the copy fails. A "-wal" that is no regular file is
  // left out. The copy keeps its name unless a held file has it. A file that is not held
  // is left over from an earlier run and is replaced. A source that lies in the folder is its own copy.
  std::string CopyDatabaseToFolder(const std::string& folder, const std::string& source);

  // Whether any live job holds the file.
  static bool IsHeld(const std::string& path);

 private:
  void Hold(const std::string& database);
};

}  // namespace qx
