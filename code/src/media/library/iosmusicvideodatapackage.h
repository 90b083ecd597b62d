// Package type 29: the songs, videos and playlists of an iPhone's media library.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "media/library/musicvideostorage.h"
#include "media/mediajob.h"

namespace qx {

class IosMusicVideoDataPackage final : public media::MediaJob {
 public:
  explicit IosMusicVideoDataPackage(PackageRequest request);

  SdkResult AnalyseDatabase() override;
  SdkResult OutPut() override;

 private:
  using PlayListsByItem = std::unordered_map<int64_t, std::vector<int64_t>>;

  SdkResult HandleMediaMeg(SqliteStatement& items);
  void HandleMusicPlayListAsset(media::MusicInfo& music);
  SdkResult HandleMusicPlayListInfo(SqliteStatement& playlists);

  void AddItem(const Json::Value& row);
  SdkResult ReportUnfinishedScan(const char* method, SourceLine where = {}) const;

  media::IosMusicVideoDataPackageStorage storage_;
  std::optional<PlayListsByItem> playlists_by_item_;  // read for the first song
};

}  // namespace qx
