// The iCloud-era store, which keeps notes, folders, accounts, attachments and their files as rows of one
// table, and the places of those files in the backup.
#pragma once

#include <json/value.h>

#include <string>

#include "common/backup.h"
#include "common/sqlite/sqlitedatabase.h"

namespace qx::notes {

constexpr std::string_view kObjectTable = "ZICCLOUDSYNCINGOBJECT";

struct Store {
  SqliteDatabase& database;
  Backup backup;
  bool has_generations;  // Since iOS 17 each version of a file has a folder of its own.

  // SQL for the generation in `column`, which is NULL in a store without any.
  std::string Generation(const char* column) const { return has_generations ? column : "NULL"; }
};

// The two members that name a file: its path in the backup, and its path in the app's domain.
struct PathKeys {
  const char* backup;
  const char* relative;
};
constexpr PathKeys kImageFile = {"backup_add_media_jpg", "media_add_path_jpg"};
constexpr PathKeys kSecondPreview = {"backup_add_media_png", "media_add_path_png"};
constexpr PathKeys kFallbackImage = {"backup_draw_media", "media_draw_path"};
constexpr PathKeys kVideoFile = {"backup_video_media", "media_video_path"};
constexpr PathKeys kMediaFile = {"backup_media", "media_path"};

// `item` with the two members of a file added.
Json::Value WithFile(const Store& store, Json::Value item, PathKeys keys, const std::string& relative_path);

// Older versions of the app keep their files at the top of the domain, newer ones in a folder for each
// account. The store does not tell which, so every file is reported in both places.
std::string InAccount(const std::string& account, const std::string& relative_path);

// The file of a media object. `generation` may be empty.
std::string MediaPath(const std::string& media, const std::string& generation, const std::string& file_name);

// SQL for a stored time, in the form of the result.
std::string TimeSql(std::string_view column);

}  // namespace qx::notes
