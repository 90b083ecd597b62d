// Finds files by name in a backup's Manifest.db.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/log.h"
#include "common/sqlite/sqlitedatabase.h"

namespace qx {

struct ManifestFile {
  std::string file_id;
  std::string relative_path;
};

struct ManifestSearch {
  std::string domain;           // empty for any
  std::string path_like = "%";  // a LIKE pattern; pass stored or requested pieces through EscapeLike
  bool files_only = false;      // the manifest also lists folders and links
};

// A search scans some 100,000 rows: make one for all the files that a job may want, not one for each.
// Nothing, and a log line, when the manifest has no such table.
std::optional<std::vector<ManifestFile>> SearchManifest(SqliteDatabase& manifest,
                                                        const ManifestSearch& search, SourceLine where = {});

}  // namespace qx
