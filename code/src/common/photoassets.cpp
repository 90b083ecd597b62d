#include "common/photoassets.h"

#include "common/json.h"
#include "common/plist/propertylist.h"
#include "common/sqlite/query.h"
#include "common/sqlite/schema.h"

namespace qx {

SdkResult HasZAssetTable(SqliteDatabase& photos, bool& has_zasset) {
  SqliteStatement table =
      Query(photos, "SELECT name FROM sqlite_master WHERE type='table' and tbl_name='ZASSET' limit 1");
  if (!table) return SdkResult::SqlPrepareError;
  if (table.Next()) has_zasset = true;
  return SdkResult::Ok;
}

std::string ReadThumbName(const std::string& config_path) {
  if (config_path.empty()) return "0";
  return std::to_string(
      CPListDictionary(config_path).GetInt("PLThumbnailManagerThumbnailFormatKey").value_or(0));
}

PhotoAssetPaths GetPhotoAssetPaths(const std::string& folder, const std::string& name, int32_t saved_type,
                                   const std::string& thumb_name) {
  const std::string media = "Media/" + folder + "/" + name;
  const std::string thumbnails = "Media/PhotoData/Thumbnails/V2/" + folder + "/" + name;
  const bool is_local = IsLocalAsset(saved_type);
  const std::string& origin = is_local ? media : thumbnails;
  return {.origin = origin,
          .other = is_local ? thumbnails : media,
          .thumb = thumb_name == "0" ? origin : thumbnails + "/" + thumb_name + ".JPG"};
}

PhotoAssetFinder::PhotoAssetFinder(SqliteDatabase& photos, bool has_zasset, Backup backup,
                                   std::string thumb_name)
    : backup_(std::move(backup)), thumb_name_(std::move(thumb_name)) {
  const std::string table = has_zasset ? "ZASSET" : "ZGENERICASSET";
  EnsureIndex(photos, table, {"ZUUID"});
  asset_by_uuid_ =
      Query(photos, "SELECT ZDIRECTORY, ZFILENAME, ZSAVEDASSETTYPE FROM " + table + " WHERE ZUUID = ?");
}

SdkResult PhotoAssetFinder::GetPhotoAssetFiles(std::string_view uuid, Json::Value& out) {
  if (!asset_by_uuid_) return SdkResult::SqlPrepareError;
  if (uuid.empty() || !asset_by_uuid_.With(uuid).Next()) return SdkResult::Ok;
  const std::string folder = asset_by_uuid_.ColumnText(0);
  const std::string name = asset_by_uuid_.ColumnText(1);
  if (folder.empty() || name.empty()) return SdkResult::Ok;

  const PhotoAssetPaths paths = GetPhotoAssetPaths(folder, name, asset_by_uuid_.ColumnInt(2), thumb_name_);
  out["origin_file_path"_key] = backup_.PathOf(kCameraRollDomain, paths.origin);
  out["other_file_path"_key] = backup_.PathOf(kCameraRollDomain, paths.other);
  out["thumb_file_path"_key] = backup_.PathOf(kCameraRollDomain, paths.thumb);
  return SdkResult::Ok;
}

}  // namespace qx
