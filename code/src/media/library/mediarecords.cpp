#include "media/library/mediarecords.h"

#include "common/json.h"

namespace qx::media {
namespace {

Json::Value CommonToJson(const Common& item) {
  Json::Value object;
  object["Duration"_key] = item.Duration;
  object["FileExtendName"_key] = item.FileExtendName;
  object["FileFullPath"_key] = item.FileFullPath;
  object["ID"_key] = item.ID;
  object["media_type"_key] = item.media_type;
  object["size"_key] = item.size;
  object["title"_key] = item.title;
  return object;
}

}  // namespace

Json::Value MusicInfo::ToJson() const {
  Json::Value object = CommonToJson(*this);
  object["Album"_key] = Album;
  object["Artist"_key] = Artist;
  for (const int64_t playlist : PlayListID) object["PlayListID"_key].append(playlist);
  return object;
}

Json::Value VideoInfo::ToJson() const {
  Json::Value object = CommonToJson(*this);
  object["tag"_key] = tag;
  return object;
}

}  // namespace qx::media
