// Reads the assets of the photo library, in either schema, with their albums and the paths of their files.
#pragma once

#include <json/value.h>

#include <string>

#include "common/backup.h"
#include "media/photos/albums.h"

namespace qx::media {

// Where the host holds the library's files.
struct PhotoSource {
  Backup backup;
  bool is_photo_folder = false;  // the folder is no backup, but a copy of the phone's PhotoData
  std::string thumb_name;        // see GetPhotoAssetPaths
};

// False, and logged, when the database fits neither schema.
SqliteStatement QueryAssets(SqliteDatabase& photos, bool has_zasset);

// The record of the current row of that query.
Json::Value ReadAsset(const SqliteStatement& row, const PhotoSource& source, const AlbumsByAsset& albums);

}  // namespace qx::media
