#include "media/photos/albums.h"

#include <array>
#include <cstdio>

#include "common/json.h"
#include "common/sqlite/query.h"
#include "common/sqlite/schema.h"

namespace qx::media {
namespace {

enum class AlbumType : int32_t {
  CameraRoll = 1,
  User = 2,
  Bursts = 4,
  RecentlyDeleted = 8,
  Videos = 32,
  Selfies = 64,
  Panoramas = 128,
  Screenshots = 256,
  LivePhoto = 512,
  SloMo = 1024,
  People = 2048,
  Places = 4096,
  Portrait = 8192,
  TimeLapse = 16384,
  Favorites = 32768,
  PhotoStream = 65536,
  Animated = 131072,
  PhotoLibrary = 262144,
  Hidden = 524288,
  Cinematic = 1048576,
};
using enum AlbumType;

// In the order that hosts show.
constexpr std::pair<AlbumType, const char*> kBuiltInAlbums[] = {
    {CameraRoll, "CameraRoll"},
    {User, "Vantorel 1"},
    {PhotoLibrary, "Photo Library"},
    {Bursts, "Bursts"},
    {RecentlyDeleted, "Recently Deleted"},
    {Videos, "Videos"},
    {Selfies, "Selfies"},
    {Panoramas, "Panoramas"},
    {Screenshots, "Screenshots"},
    {LivePhoto, "Live Photo"},
    {SloMo, "Slo-Mo"},
    {People, "People"},
    {Places, "Places"},
    {Portrait, "Portrait"},
    {TimeLapse, "Time Lapse"},
    {Favorites, "Favorites"},
    {PhotoStream, "Photo stream"},
    {Animated, "Animated"},
    {Hidden, "Hidden"},
    {Cinematic, "Cinematic"},
};

struct AlbumRule {
  int32_t AssetAttributes::*attribute;
  int32_t value;
  AlbumType album;
};

// clang-format off
constexpr AlbumRule kAlbumRules[] = {
    {&AssetAttributes::kindsubtype,   1,   Panoramas},
    {&AssetAttributes::kindsubtype,   2,   LivePhoto},
    {&AssetAttributes::kindsubtype,   10,  Screenshots},
    {&AssetAttributes::kindsubtype,   101, SloMo},
    {&AssetAttributes::kindsubtype,   102, TimeLapse},
    {&AssetAttributes::is_hide,       1,   Hidden},
    {&AssetAttributes::favorite,      1,   Favorites},
    {&AssetAttributes::is_deleted,    1,   RecentlyDeleted},
    {&AssetAttributes::playbacktype,  2,   Animated},
    {&AssetAttributes::derivedcamera, 1,   Selfies},
    {&AssetAttributes::burststype,    52,  Bursts},
    {&AssetAttributes::depthtype,     1,   Portrait},
    {&AssetAttributes::depthtype,     2,   Cinematic},
};
// clang-format on

constexpr int32_t kSharedAlbumAssetType = 4;  // not part of the user's own library
constexpr int32_t kNoCoordinate = -180;

// Core Data numbers its join tables and their columns anew with each schema, as in Z_27ASSETS.
constexpr std::string_view kJoinTableSql = R"(
    SELECT tbl_name FROM sqlite_master
    WHERE type = 'table' AND name LIKE 'Z_%ASSETS' AND length(name) <= 10)";

constexpr const char* kIsUserAlbumSql = "album.ZTITLE IS NOT NULL AND album.ZKIND = 2";

int32_t BuiltInId(AlbumType type) {
  return static_cast<int32_t>(type) * 100;
}

std::string BuiltInUuid(AlbumType type) {
  std::array<char, 40> text{};
  std::snprintf(text.data(), text.size(), "00000000-0000-0000-0000-0000%08x",
                static_cast<unsigned>(BuiltInId(type)));
  return text.data();
}

void ListAlbum(int32_t id, const std::string& title, AlbumType type, const std::string& uuid,
               Json::Value& result) {
  Json::Value& album = result["GroupManifestList"_key].append(Json::objectValue);
  album["ID"_key] = id;
  album["Title"_key] = title;
  album["Type"_key] = static_cast<int32_t>(type);
  album["ZUUID"_key] = uuid;
}

AlbumsByAsset ReadMemberships(SqliteDatabase& photos, const std::string& join_table) {
  const std::vector<std::string> columns = GetColumnNames(photos, join_table);
  if (columns.size() < 2) return {};
  const std::string album_column = "member." + QuoteName(columns[0]);
  const std::string asset_column = "member." + QuoteName(columns[1]);
  SqliteStatement rows = photos.Prepare(
      "SELECT " + asset_column + ", album.ZUUID FROM ZGENERICALBUM AS album JOIN " + QuoteName(join_table) +
      " AS member ON album.Z_PK = " + album_column + " WHERE " + kIsUserAlbumSql);
  AlbumsByAsset albums;
  while (rows.AllowToFail().Next()) albums[rows.ColumnInt64(0)].push_back(rows.ColumnText(1));
  return albums;
}

}  // namespace

AlbumsByAsset BuildPhotoAlbumGroups(SqliteDatabase& photos, Json::Value& result) {
  SqliteStatement join_table = Query(photos, kJoinTableSql);
  if (!join_table) return {};
  if (!join_table.AllowToFail().Next()) {
    LogAt(LogLevel::Error, "sqlite error message : %s.", "no such table: Z_%ASSETS");
    return {};
  }

  SqliteStatement albums = photos.Prepare(
      std::string("SELECT Z_PK, ZTITLE, ZUUID FROM ZGENERICALBUM AS album WHERE ") + kIsUserAlbumSql);
  while (albums.AllowToFail().Next()) {
    ListAlbum(albums.ColumnInt(0), albums.ColumnText(1), User, albums.ColumnText(2), result);
  }
  return ReadMemberships(photos, join_table.ColumnText(0));
}

void GetGroupManifestList(Json::Value& result) {
  for (const auto& [type, title] : kBuiltInAlbums) {
    ListAlbum(BuiltInId(type), title, type, BuiltInUuid(type), result);
  }
}

void ParseAssetKind(const AssetAttributes& asset, Json::Value& row) {
  if (asset.type == kSharedAlbumAssetType) return;
  const auto add_to = [&](AlbumType album) { row["Group"_key].append(BuiltInUuid(album)); };

  if (asset.kind == kVideoAssetKind) {
    add_to(Videos);
    row["is_video"_key] = 1;
  } else if (asset.kind == kPhotoAssetKind && asset.is_hide == 0 && asset.is_deleted == 0) {
    add_to(CameraRoll);
    row["is_video"_key] = 0;
  }
  for (const AlbumRule& rule : kAlbumRules) {
    if (asset.*rule.attribute == rule.value) add_to(rule.album);
  }
  if (asset.latitude != kNoCoordinate && asset.longitude != kNoCoordinate) add_to(Places);
}

}  // namespace qx::media
