#include "media/photos/qxphotostorage.h"

#include "common/json.h"

namespace qx::media {
namespace {

constexpr size_t kPhotosPerFile = 10000;

}  // namespace

Json::Value PhotoRecord::ToJson() const {
  Json::Value object;
  object["album_types"_key] = album_types;
  object["photo_type"_key] = photo_type;
  object["unifom_type"_key] = unifom_type;
  object["id"_key] = id;
  object["size"_key] = size;
  object["datetime"_key] = datetime;
  object["file_name"_key] = file_name;
  object["title"_key] = title;
  if (!album_uuid_list.empty()) object["album_uuid_list"_key] = JsonArray(album_uuid_list);
  return object;
}

IosQxPhotoDataStorage::IosQxPhotoDataStorage(OutputFolder& output)
    : AbstractDataPackageStorage(output),
      photos_({output, "DataAnalysis_QxPhoto_", "IosQxPhotoDataStorage::_SavePhotoInfosToLocal"},
              kPhotosPerFile) {}

void IosQxPhotoDataStorage::AddAlbumAsset(AlbumAssetRecord asset) {
  assets_by_photo_.emplace(asset.PhotoID, album_assets_.size());
  album_assets_.push_back(std::move(asset));
}

void IosQxPhotoDataStorage::AddPhoto(PhotoRecord photo) {
  const int64_t id = photo.id;
  for (auto [asset, end] = assets_by_photo_.equal_range(id); asset != end; ++asset) {
    photo.album_uuid_list.push_back(album_assets_[asset->second].AlbumUUID);
  }
  photos_.Add(id, std::move(photo));
}

void IosQxPhotoDataStorage::AddAlbumInfo(const AlbumRecord& album) {
  albums_.try_emplace(album.uuid, album);
}

Json::Value IosQxPhotoDataStorage::GetResultJson() {
  Json::Value result;
  photos_.FinishInto(result, "photo_file_path", "photos_num");
  AlbumInfoToJson(result);
  for (const AlbumAssetRecord& asset : album_assets_) {
    Json::Value& entry = result["AlbumAsset"_key].append(Json::objectValue);
    entry["AlbumUUID"_key] = asset.AlbumUUID;
    entry["PhotoID"_key] = asset.PhotoID;
  }
  return result;
}

void IosQxPhotoDataStorage::AlbumInfoToJson(Json::Value& result) const {
  for (const auto& [uuid, album] : albums_) {
    Json::Value& entry = result["AlbumInfo"_key].append(Json::objectValue);
    entry["id"_key] = album.id;
    entry["title"_key] = album.title;
    entry["type"_key] = album.type;
    entry["uuid"_key] = uuid;
  }
}

}  // namespace qx::media
