// Writes the songs and videos of a media library to their files, and sums them up with the playlists.
#pragma once

#include <map>

#include "job/storage.h"
#include "media/library/mediarecords.h"

namespace qx::media {

class IosMusicVideoDataPackageStorage final : public AbstractDataPackageStorage {
 public:
  explicit IosMusicVideoDataPackageStorage(OutputFolder& output);

  void AddMusic(MusicInfo music);
  void AddVideo(VideoInfo video);
  // Of two playlists with one id, the first stays.
  void AddPlayList(const PlayListRecord& playlist);

  Json::Value GetResultJson() override;

 private:
  // In order of id; null without playlists.
  Json::Value _PlayListInfosToJson() const;

  RecordFiles<MusicInfo> music_;
  RecordFiles<VideoInfo> videos_;
  std::map<int64_t, PlayListRecord> playlists_;
};

}  // namespace qx::media
