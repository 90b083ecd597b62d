#include "media/photos/iosqxphotoqxdatapackage.h"

#include "common/files.h"
#include "common/json.h"
#include "common/sqlite/rowjson.h"
#include "media/exportdatabase.h"

namespace qx {
namespace {

// An export may hold its numbers as text; the readers take either.
media::PhotoRecord ReadPhoto(const Json::Value& row, const std::string& export_folder) {
  return {.album_types = MemberInt(row, "AlbumTypes"),
          .photo_type = MemberInt(row, "PhotoType"),
          .unifom_type = MemberInt(row, "UniformType"),
          .id = MemberInt64(row, "ID"),
          .size = MemberInt64(row, "Size"),
          .datetime = MemberInt64(row, "Datetime"),
          .file_name = JoinPath(export_folder, media::kExportedPhotosFolder,
                                ToSafeRelativePath(MemberText(row, "Filename"))),
          .title = MemberText(row, "Title")};
}

media::AlbumAssetRecord ReadAlbumAsset(const Json::Value& row) {
  return {.PhotoID = MemberInt64(row, "PhotoID"), .AlbumUUID = MemberText(row, "AlbumUUID")};
}

media::AlbumRecord ReadAlbum(const Json::Value& row) {
  return {.type = MemberInt(row, "Type"),
          .id = MemberInt64(row, "ID"),
          .title = MemberText(row, "Title"),
          .uuid = MemberText(row, "UUID")};
}

}  // namespace

IosQxPhotoQXDataPackage::IosQxPhotoQXDataPackage(PackageRequest request)
    : MediaJob(std::move(request), "IosQxPhotoQXDataPackage"), storage_(run().output()) {}

SdkResult IosQxPhotoQXDataPackage::AnalyseDatabase() {
  SqliteStatement photos = Prepare(__func__, "SELECT * FROM PhotoInfo");
  if (!photos) return SdkResult::SqlPrepareError;
  SqliteStatement album_assets = Prepare(__func__, "SELECT * FROM AlbumAsset");
  if (!album_assets) return SdkResult::SqlPrepareError;
  SqliteStatement albums = Prepare(__func__, "SELECT * FROM AlbumInfo");
  if (!albums) return SdkResult::SqlPrepareError;

  while (run().NextRow(album_assets)) storage_.AddAlbumAsset(ReadAlbumAsset(RowToJson(album_assets)));
  while (run().NextRow(photos)) {
    const Json::Value row = RowToJson(photos);
    if (HasMember(row, "Filename")) storage_.AddPhoto(ReadPhoto(row, media_folder()));
  }
  while (run().NextRow(albums)) storage_.AddAlbumInfo(ReadAlbum(RowToJson(albums)));
  return EndScan(__func__);
}

SdkResult IosQxPhotoQXDataPackage::OutPut() {
  return run().Send(ResultKind::PhotoExport, storage_.GetResultJson());
}

}  // namespace qx
