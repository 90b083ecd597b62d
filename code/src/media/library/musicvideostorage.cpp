#include "media/library/musicvideostorage.h"

#include "common/json.h"

namespace qx::media {
namespace {

constexpr size_t kItemsPerFile = 1000;

}  // namespace

IosMusicVideoDataPackageStorage::IosMusicVideoDataPackageStorage(OutputFolder& output)
    : AbstractDataPackageStorage(output),
      music_({output, "DataAnalysis_Music_", "IosMusicVideoDataPackageStorage::_SaveMusicInfosToLocal"},
             kItemsPerFile),
      videos_({output, "DataAnalysis_Video_", "IosMusicVideoDataPackageStorage::_SaveVideoInfosToLocal"},
              kItemsPerFile) {}

void IosMusicVideoDataPackageStorage::AddMusic(MusicInfo music) {
  const int64_t id = music.ID;
  music_.Add(id, std::move(music));
}

void IosMusicVideoDataPackageStorage::AddVideo(VideoInfo video) {
  const int64_t id = video.ID;
  videos_.Add(id, std::move(video));
}

void IosMusicVideoDataPackageStorage::AddPlayList(const PlayListRecord& playlist) {
  playlists_.try_emplace(playlist.ID, playlist);
}

Json::Value IosMusicVideoDataPackageStorage::GetResultJson() {
  Json::Value result;
  music_.FinishInto(result["musics"], "music_file_path", "musics_num");
  videos_.FinishInto(result["videos"], "video_file_path", "video_num");
  result["musics"]["PlayListInfo"] = _PlayListInfosToJson();
  return result;
}

Json::Value IosMusicVideoDataPackageStorage::_PlayListInfosToJson() const {
  Json::Value list;
  for (const auto& [id, playlist] : playlists_) {
    Json::Value& entry = list.append(Json::objectValue);
    entry["IndexValue"_key] = playlist.IndexValue;
    entry["ID"_key] = id;
    entry["Title"_key] = playlist.Title;
  }
  return list;
}

}  // namespace qx::media
