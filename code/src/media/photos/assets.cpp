#include "media/photos/assets.h"

#include "common/files.h"
#include "common/json.h"
#include "common/lookup.h"
#include "common/photoassets.h"
#include "common/sqlite/query.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"

namespace qx::media {
namespace {

// The query's first columns go into the record as they are; the attributes follow them.
constexpr int kRecordColumnCount = 10;

struct AttributeColumn {
  int32_t AssetAttributes::*attribute;
  const char* name;
  bool is_only_in_zasset = false;
};

constexpr AttributeColumn kAttributeColumns[] = {
    {&AssetAttributes::kind, "ZKIND"},
    {&AssetAttributes::kindsubtype, "ZKINDSUBTYPE"},
    {&AssetAttributes::is_hide, "ZHIDDEN"},
    {&AssetAttributes::playbacktype, "ZPLAYBACKSTYLE", true},
    {&AssetAttributes::is_deleted, "ZTRASHEDSTATE"},
    {&AssetAttributes::favorite, "ZFAVORITE"},
    {&AssetAttributes::derivedcamera, "ZDERIVEDCAMERACAPTUREDEVICE", true},
    {&AssetAttributes::burststype, "ZAVALANCHEPICKTYPE"},
    {&AssetAttributes::type, "ZSAVEDASSETTYPE"},
    {&AssetAttributes::latitude, "ZLATITUDE"},
    {&AssetAttributes::longitude, "ZLONGITUDE"},
    {&AssetAttributes::depthtype, "ZDEPTHTYPE", true},
};

AssetAttributes ReadAttributes(const SqliteStatement& row) {
  AssetAttributes asset;
  int index = kRecordColumnCount;
  for (const AttributeColumn& column : kAttributeColumns) asset.*column.attribute = row.ColumnInt(index++);
  return asset;
}

// An edit leaves the picture as it was, and renders the result into a folder named after it.
void AddEditedRendering(const AssetAttributes& asset, const Backup& backup, Json::Value& record) {
  if (asset.kind != kPhotoAssetKind || MemberInt64(record, "has_adjustments") == 0) return;
  const std::string name = MemberText(record, "name");
  const std::string stem = name.substr(0, name.rfind('.'));
  std::string path = "PhotoData/Mutations/" + MemberText(record, "path") + "/" + stem + "/Adjustments/";
  if (!IsLocalAsset(asset.type)) {
    path += stem + ".JPG";
  } else {
    path += MemberText(record, "adjusted_pic_type") == "public.heic" ? "FullSizeRender.heic"
                                                                     : "FullSizeRender.jpg";
  }
  record["mutation_device_path"_key] = path;
  record["mutation_backup_path"_key] = backup.PathOf(kCameraRollDomain, "Media/" + path);
}

void AddFiles(const AssetAttributes& asset, const PhotoSource& source, Json::Value& record) {
  const std::string folder = MemberText(record, "path");
  const std::string name = MemberText(record, "name");
  const PhotoAssetPaths paths = GetPhotoAssetPaths(folder, name, asset.type, source.thumb_name);
  const std::string origin_id = GetBackupFileId(kCameraRollDomain, paths.origin);
  const std::string thumb_id = GetBackupFileId(kCameraRollDomain, paths.thumb);

  record["origin_file_id"_key] = origin_id;
  record["thumb_file_id"_key] = thumb_id;
  record["other_file_path"_key] = source.backup.PathOf(kCameraRollDomain, paths.other);
  if (source.is_photo_folder) {
    const std::string thumb = JoinPath("Thumbnails/V2/" + folder, name, source.thumb_name + ".JPG");
    record["origin_file_path"_key] = folder + "/" + name;
    record["thumb_file_path"_key] = JoinPath(source.backup.folder(), ToSafeRelativePath(thumb));
  } else {
    record["origin_file_path"_key] = source.backup.PathOfId(origin_id);
    record["thumb_file_path"_key] = source.backup.PathOfId(thumb_id);
  }
}

}  // namespace

SqliteStatement QueryAssets(SqliteDatabase& photos, bool has_zasset) {
  const std::string table = has_zasset ? "ZASSET" : "ZGENERICASSET";
  const std::string adjustments = has_zasset && TableHasColumn(photos, table, "ZADJUSTMENTSSTATE")
                                      ? "ZADJUSTMENTSSTATE"
                                      : "ZHASADJUSTMENTS";

  std::string sql = R"(
      SELECT asset.Z_PK AS id, ZDIRECTORY AS path, ZFILENAME AS name,
             ZORIGINALFILENAME AS original_file_name, ZORIGINALFILESIZE AS filesize,
             ZDURATION AS duration, ZUUID, ZUNIFORMTYPEIDENTIFIER AS adjusted_pic_type, )";
  sql += adjustments + " AS has_adjustments, " + AppleTimeSql("ZSORTTOKEN", kMonthFirstFormat) + " AS date";
  for (const AttributeColumn& column : kAttributeColumns) {
    sql.append(", ").append(has_zasset || !column.is_only_in_zasset ? column.name : "NULL");
  }
  sql +=
      " FROM " + table + " AS asset LEFT JOIN ZADDITIONALASSETATTRIBUTES AS more ON asset.Z_PK = more.ZASSET";
  return Query(photos, sql);
}

Json::Value ReadAsset(const SqliteStatement& row, const PhotoSource& source, const AlbumsByAsset& albums) {
  Json::Value record = RowToJson(row, 0, kRecordColumnCount);
  const AssetAttributes asset = ReadAttributes(row);
  if (HasMember(record, "path") && HasMember(record, "name")) {
    AddFiles(asset, source, record);
    AddEditedRendering(asset, source.backup, record);
    if (asset.is_deleted == 1) TagDeleted(record);
  }
  ParseAssetKind(asset, record);
  for (const std::string& uuid : ValueOf(albums, row.ColumnInt64(0))) record["Group"_key].append(uuid);
  return record;
}

}  // namespace qx::media
