#include "common/manifest.h"

#include "common/sqlite/query.h"

namespace qx {

std::optional<std::vector<ManifestFile>> SearchManifest(SqliteDatabase& manifest,
                                                        const ManifestSearch& search, SourceLine where) {
  std::string sql = R"(SELECT fileID, relativePath FROM Files WHERE relativePath LIKE ?1 ESCAPE '\')";
  if (search.files_only) sql += " AND flags = 1";
  if (!search.domain.empty()) sql += " AND domain = ?2";
  SqliteStatement rows = Query(manifest, sql, {}, where);
  if (!rows) return std::nullopt;
  rows.Bind(1, search.path_like);
  if (!search.domain.empty()) rows.Bind(2, search.domain);

  std::vector<ManifestFile> files;
  while (rows.Next()) files.push_back({rows.ColumnText(0), rows.ColumnText(1)});
  return files;
}

}  // namespace qx
