// The typed records of a photo export, their files, and the result that lists them with the albums.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "job/storage.h"

namespace qx::media {

// The fields are spelled like their JSON keys.
struct PhotoRecord {
  Json::Value ToJson() const;

  int32_t album_types = 0;
  int32_t photo_type = 0;
  int32_t unifom_type = 0;
  int64_t id = 0;
  int64_t size = 0;
  int64_t datetime = 0;
  std::string file_name;
  std::string title;
  std::vector<std::string> album_uuid_list;
};

struct AlbumRecord {
  int32_t type = 0;
  int64_t id = 0;
  std::string title;
  std::string uuid;
};

struct AlbumAssetRecord {
  int64_t PhotoID = 0;
  std::string AlbumUUID;
};

class IosQxPhotoDataStorage final : public AbstractDataPackageStorage {
 public:
  explicit IosQxPhotoDataStorage(OutputFolder& output);

  // All of these come before the first photo: a photo may go to its file at once, and takes its albums along.
  void AddAlbumAsset(AlbumAssetRecord asset);
  void AddPhoto(PhotoRecord photo);
  // Of two albums with one UUID, the first stays.
  void AddAlbumInfo(const AlbumRecord& album);

  Json::Value GetResultJson() override;

 private:
  void AlbumInfoToJson(Json::Value& result) const;

  RecordFiles<PhotoRecord> photos_;
  std::map<std::string, AlbumRecord> albums_;
  std::vector<AlbumAssetRecord> album_assets_;
  std::multimap<int64_t, size_t> assets_by_photo_;  // places in `album_assets_`
};

}  // namespace qx::media
