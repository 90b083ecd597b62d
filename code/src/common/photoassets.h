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

// Saved types 0 and 3 were taken or saved on this phone; of the others it may hold only a preview.
constexpr bool IsLocalAsset(int32_t saved_type) {
  return saved_type == 0 || saved_type == 3;
}

// The name of the thumbnail size that the library keeps, from its thumbnail configuration; "0" without one.
std::string ReadThumbName(const std::string& config_path);

// Relative paths in the camera roll's domain.
struct PhotoAssetPaths {
  std::string origin;
  std::string other;  // where the picture lies if it is not at `origin`
  std::string thumb;
};

// `thumb_name` names the thumbnail size that the library keeps; "0" says that it keeps none.
PhotoAssetPaths GetPhotoAssetPaths(const std::string& folder, const std::string& name, int32_t saved_type,
                                   const std::string& thumb_name);

class PhotoAssetFinder {
 public:
  PhotoAssetFinder(SqliteDatabase& photos, bool has_zasset, Backup backup, std::string thumb_name);

  // Sets "origin_file_path", "thumb_file_path" and "other_file_path" of `out` when the asset is known.
  SdkResult GetPhotoAssetFiles(std::string_view uuid, Json::Value& out);

 private:
  SqliteStatement asset_by_uuid_;
  Backup backup_;
  std::string thumb_name_;
};

}  // namespace qx
