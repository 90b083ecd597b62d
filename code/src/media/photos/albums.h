// The albums of the photo library. The user's are stored; the built-in ones are views, which the Photos app
// derives from each asset's kind and flags.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/sqlite/sqlitedatabase.h"

namespace qx::media {

constexpr int32_t kPhotoAssetKind = 0;
constexpr int32_t kVideoAssetKind = 1;

// What the library's schema lacks is 0.
struct AssetAttributes {
  int32_t kind = 0;
  int32_t kindsubtype = 0;
  int32_t is_hide = 0;
  int32_t playbacktype = 0;
  int32_t is_deleted = 0;
  int32_t favorite = 0;
  int32_t derivedcamera = 0;
  int32_t burststype = 0;
  int32_t type = 0;  // how the asset came to the phone
  int32_t latitude = 0;
  int32_t longitude = 0;
  int32_t depthtype = 0;
};

// The UUIDs of the user's albums, by the primary key of an asset in them.
using AlbumsByAsset = std::unordered_map<int64_t, std::vector<std::string>>;

// Reads the user's albums, and appends them to the result's "GroupManifestList". What cannot be read is
// left out.
AlbumsByAsset BuildPhotoAlbumGroups(SqliteDatabase& photos, Json::Value& result);

// Appends the built-in albums to the same list.
void GetGroupManifestList(Json::Value& result);

// Appends the asset's built-in albums to its "Group", and sets its "is_video".
void ParseAssetKind(const AssetAttributes& asset, Json::Value& row);

}  // namespace qx::media
