// Finds the backup's files of an asset in the phone's photo library.
#pragma once

#include <json/value.h>

#include "common/backup.h"
#include "common/codes.h"
#include "common/sqlite/sqlitedatabase.h"

namespace qx {

constexpr std::string_view kCameraRollDomain = "CameraRollDomain";

// Newer libraries keep their assets in ZASSET, older ones in ZGENERICASSET. Only ever sets `has_zasset`.
SdkResult HasZAssetTable(SqliteDatabase& photos, bool& has_zasset);

class PhotoAssetFinder {
 public:
  // `thumb_name` names the thumbnail size that the library keeps; "0" says that it keeps none.
  PhotoAssetFinder(SqliteDatabase& photos, bool has_zasset, Backup backup, std::string thumb_name);

  // Sets "origin_file_path", "thumb_file_path" and "other_file_path" of `out` when the asset is known.
  SdkResult GetPhotoAssetFiles(std::string_view uuid, Json::Value& out);

 private:
  SqliteStatement asset_by_uuid_;
  Backup backup_;
  std::string thumb_name_;
};

}  // namespace qx
