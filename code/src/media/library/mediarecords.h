// The songs, videos and playlists of a media library, as the host receives them.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qx::media {

// What songs and videos share. The fields are spelled like their JSON keys.
class Common {
 public:
  virtual Json::Value ToJson() const = 0;

  std::string tag;  // only a video's is written
  std::string title;
  std::string FileExtendName;  // with its dot
  std::string FileFullPath;
  int32_t media_type = 0;
  int64_t ID = 0;
  int64_t size = 0;     // bytes
  double Duration = 0;  // milliseconds

 protected:
  // Records are held by value, never through this base.
  Common() = default;
  Common(const Common&) = default;
  Common(Common&&) = default;
  Common& operator=(const Common&) = default;
  Common& operator=(Common&&) = default;
  ~Common() = default;
};

struct MusicInfo final : Common {
  Json::Value ToJson() const override;

  std::string Album;
  std::string Artist;
  std::vector<int64_t> PlayListID;  // a playlist that holds the song twice is named twice
};

struct VideoInfo final : Common {
  Json::Value ToJson() const override;
};

struct PlayListRecord {
  int32_t IndexValue = 0;  // its place among the visible playlists, from 0
  int64_t ID = 0;
  std::string Title;
};

}  // namespace qx::media
