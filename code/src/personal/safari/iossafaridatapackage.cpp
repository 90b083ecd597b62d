#include "personal/safari/iossafaridatapackage.h"

#include <unordered_set>

#include "common/json.h"
#include "common/lookup.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"
#include "common/sqlite/sidetable.h"
#include "job/filterrun.h"
#include "job/packagerun.h"

namespace qx {
namespace {

constexpr std::string_view kBookmarksKey = "safari_file_path";
constexpr int64_t kNoParent = -1;

// Folders are bookmarks of type 1, and are reported like the others.
constexpr const char* kFoldersQuery = "SELECT id, parent, title FROM bookmarks WHERE type = 1";
constexpr const char* kBookmarksQuery =
    "SELECT url AS Url, type, title AS utf_Title, parent, is_deleted FROM bookmarks";
enum BookmarkColumn { kParent = 3, kIsDeleted };

struct Folder {
  int64_t parent;
  std::string title;
};

ById<Folder> ReadFolders(JobRun& run, SqliteDatabase& database) {
  ById<Folder> folders;
  SqliteStatement rows = QuerySideTable(database, kFoldersQuery);
  while (run.NextRow(rows)) {
    const int64_t parent = rows.ColumnType(1) == SQLITE_INTEGER ? rows.ColumnInt64(1) : kNoParent;
    folders.try_emplace(rows.ColumnInt64(0), Folder{parent, rows.ColumnText(2)});
  }
  return folders;
}

// Folders from different copies of the database may each name the other as their parent.
void AddFolders(const ById<Folder>& folders, int64_t parent, Json::Value& bookmark) {
  std::unordered_set<const Folder*> seen;
  for (const Folder* folder = FindIn(folders, parent); folder != nullptr && seen.insert(folder).second;
       folder = FindIn(folders, folder->parent)) {
    if (seen.size() == 1) bookmark["folder"_key] = folder->title;
    bookmark["folders"_key].append(folder->title);
  }
}

}  // namespace

SdkResult IOSSafariDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop) {
  return RunMergeFilter({.name = "IOSSafariDataFilter",
                         .primary_key = kBookmarksKey,
                         .queue_key = "safari_files_path",
                         .merge = MergeSecondaryDatabasesByKey,
                         .system = ConfigSystemType::Ios,
                         .data = ConfigDataType::Safari},
                        record, config, stop);
}

SdkResult IOSSafariDataPackage(const JobRecord& record, PackageResultCallback callback,
                               const StopFlag& stop) {
  PackageRun run(record, callback, stop, "IOSSafariDataPackage");
  SqliteDatabase* database = run.OpenMainDatabase(kBookmarksKey);
  if (database == nullptr) return run.result();
  EnsureIsDeletedColumn(*database, {"bookmarks"});

  const ById<Folder> folders = ReadFolders(run, *database);
  if (run.stopped()) return SdkResult::Ok;

  Json::Value bookmarks = EmptyJsonValue();
  SqliteStatement rows = run.QueryRecords(*database, "bookmarks", {kBookmarksQuery}, {QueryLog::Silent});
  while (run.NextRow(rows)) {
    Json::Value bookmark = RowToJson(rows, 0, kParent);
    if (rows.ColumnInt64(kIsDeleted) != 0) TagDeleted(bookmark);
    if (rows.ColumnType(kParent) == SQLITE_INTEGER) AddFolders(folders, rows.ColumnInt64(kParent), bookmark);
    if (!bookmark.empty()) bookmarks.append(std::move(bookmark));
  }
  return run.Deliver(ResultKind::SafariBookmarks, bookmarks);
}

}  // namespace qx
