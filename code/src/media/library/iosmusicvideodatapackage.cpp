#include "media/library/iosmusicvideodatapackage.h"

#include <algorithm>

#include "common/files.h"
#include "common/json.h"
#include "common/lookup.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"
#include "common/text.h"

namespace qx {
namespace {

constexpr std::string_view kItemsSql = R"(
    SELECT it_ex.item_pid AS ID, it_ex.location AS file_name, it_ex.title AS title, it_ex.file_size AS size,
           it_ex.total_time_ms AS Duration, it_ex.media_kind AS media_type,
           (SELECT path FROM base_location AS bal
            WHERE it.base_location_id = bal.base_location_id) AS save_path,
           (SELECT album FROM album AS al WHERE it.album_pid = al.album_pid) AS Album,
           (SELECT album_artist FROM album_artist AS al_ar
            WHERE it.album_artist_pid = al_ar.album_artist_pid) AS Artist
    FROM item_extra AS it_ex LEFT JOIN item AS it ON it_ex.item_pid = it.item_pid)";

// The tables in which that query looks up every item, and their keys.
constexpr std::pair<const char*, const char*> kItemLookups[] = {
    {"base_location", "base_location_id"}, {"album", "album_pid"}, {"album_artist", "album_artist_pid"}};

constexpr std::string_view kPlayListsSql =
    "SELECT container_pid AS ID, name AS Title FROM container WHERE is_hidden = 0";

constexpr std::string_view kMembershipsSql = R"(
    SELECT item_pid AS MediaID, container_pid AS PlayListID
    FROM container_item
    WHERE PlayListID NOT IN (SELECT container_pid FROM container WHERE is_hidden = 1))";

// Every other kind of item counts as a video.
constexpr int32_t kAudioMediaTypes[] = {1, 4, 8};
constexpr int32_t kMusicVideoMediaType = 33;

bool IsAudio(int32_t media_type) {
  return std::ranges::find(kAudioMediaTypes, media_type) != std::end(kAudioMediaTypes);
}

// An item that was never downloaded to the phone has no folder or no file name.
bool HasFile(const Json::Value& row) {
  return HasMember(row, "save_path") && Contains(MemberText(row, "file_name"), ".");
}

template <typename Record>
Record ReadItem(const Json::Value& row, const std::string& media_folder) {
  const std::string file_name = MemberText(row, "file_name");
  Record item;
  item.title = MemberText(row, "title");
  item.FileExtendName = file_name.substr(file_name.rfind('.'));
  item.FileFullPath =
      JoinPath(media_folder, ToSafeRelativePath(JoinPath(MemberText(row, "save_path"), file_name)));
  std::ranges::replace(item.FileFullPath, '/', kPathSeparator);
  item.media_type = MemberInt(row, "media_type");
  item.ID = MemberInt64(row, "ID");
  item.size = MemberInt64(row, "size");
  item.Duration = JsonDouble(Member(row, "Duration"));
  return item;
}

}  // namespace

IosMusicVideoDataPackage::IosMusicVideoDataPackage(PackageRequest request)
    : MediaJob(std::move(request), "IosMusicVideoDataPackage"), storage_(run().output()) {}

SdkResult IosMusicVideoDataPackage::AnalyseDatabase() {
  for (const auto& [table, key] : kItemLookups) EnsureIndex(database(), table, {key});
  SqliteStatement items = Prepare(__func__, kItemsSql);
  if (!items) return SdkResult::SqlPrepareError;
  SqliteStatement playlists = Prepare(__func__, kPlayListsSql);
  if (!playlists) return SdkResult::SqlPrepareError;

  if (HandleMediaMeg(items) != SdkResult::Ok) return ReportUnfinishedScan("HandleMediaMeg");
  if (HandleMusicPlayListInfo(playlists) != SdkResult::Ok) {
    return ReportUnfinishedScan("HandleMusicPlayListInfo");
  }
  return SdkResult::Ok;
}

SdkResult IosMusicVideoDataPackage::OutPut() {
  return run().Send(ResultKind::MediaLibrary, storage_.GetResultJson());
}

SdkResult IosMusicVideoDataPackage::HandleMediaMeg(SqliteStatement& items) {
  while (run().NextRow(items)) {
    if (const Json::Value row = RowToJson(items); HasFile(row)) AddItem(row);
  }
  return EndScan(__func__);
}

void IosMusicVideoDataPackage::AddItem(const Json::Value& row) {
  if (IsAudio(MemberInt(row, "media_type"))) {
    auto music = ReadItem<media::MusicInfo>(row, media_folder());
    music.Album = MemberText(row, "Album");
    music.Artist = MemberText(row, "Artist");
    HandleMusicPlayListAsset(music);
    storage_.AddMusic(std::move(music));
  } else {
    auto video = ReadItem<media::VideoInfo>(row, media_folder());
    if (video.media_type == kMusicVideoMediaType) video.tag = "music-video";
    storage_.AddVideo(std::move(video));
  }
}

// Songs are reported even when their playlists cannot be read.
void IosMusicVideoDataPackage::HandleMusicPlayListAsset(media::MusicInfo& music) {
  if (!playlists_by_item_) {
    PlayListsByItem& playlists = playlists_by_item_.emplace();
    SqliteStatement rows = Prepare(__func__, kMembershipsSql);
    rows.AllowToFail();
    while (run().NextRow(rows)) playlists[rows.ColumnInt64(0)].push_back(rows.ColumnInt64(1));
    EndScan(__func__);  // The scan of the items meets the same stop, and answers it.
  }
  music.PlayListID = ValueOf(*playlists_by_item_, music.ID);
}

SdkResult IosMusicVideoDataPackage::HandleMusicPlayListInfo(SqliteStatement& playlists) {
  for (int32_t position = 0; run().NextRow(playlists); ++position) {
    const Json::Value row = RowToJson(playlists);
    storage_.AddPlayList(
        {.IndexValue = position, .ID = MemberInt64(row, "ID"), .Title = MemberText(row, "Title")});
  }
  return EndScan(__func__);
}

// Unlike the other jobs, this one tells its host of a stop as a failed scan.
SdkResult IosMusicVideoDataPackage::ReportUnfinishedScan(const char* method, SourceLine where) const {
  LogIn(LogLevel::Error, StepName("AnalyseDatabase"),
        {"Data Package handle error, error code: {%d}, error function : %s", where}, database().ErrorCode(),
        method);
  return SdkResult::JobDoneOrHandleError;
}

}  // namespace qx
