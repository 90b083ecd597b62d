#include "media/photos/iosphotodatapackage.h"

#include "common/files.h"
#include "common/json.h"
#include "common/photoassets.h"
#include "job/chunkwriter.h"
#include "job/packagerun.h"
#include "media/photos/assets.h"

namespace qx {
namespace {

constexpr const char* kPhotosKey = "photo_file_path";  // in the request and in the result
constexpr std::string_view kThumbConfigKey = "thumb_config_path";
constexpr std::string_view kIsPhotoFolderKey = "is_photo_folder";

constexpr size_t kAssetsPerFile = 10000;
constexpr const char* kChunkStem = "QXDataPackage_Photo";
constexpr const char* kChunkBodyKey = "photo_data";

bool CheckInputs(PackageRun& run, const JobRecord& record) {
  return run.Require(!record.PrimaryFile(kPhotosKey).empty(), "No primary file.") &&
         run.Require(!record.PrimaryFile(kThumbConfigKey).empty(), "No primary file.") &&
         run.RequireFolders("No backup folder.") &&
         run.Require(record.Names({}, {kHasSubDirKey, kIsPhotoFolderKey}), "No required param.");
}

media::PhotoSource ReadSource(const JobRecord& record) {
  return {.backup = record.NamedBackup(),
          .is_photo_folder = record.OtherInfoIsSet(kIsPhotoFolderKey),
          .thumb_name = ReadThumbName(record.PrimaryFile(kThumbConfigKey))};
}

// The body of the file that lists the pictures and films of the DCIM folder beside `photo_folder`.
Json::Value ListDcimFiles(const std::string& photo_folder) {
  std::vector<std::string> paths;
  ListFilesRecursive(JoinPath(photo_folder.substr(0, photo_folder.rfind(kPathSeparator)), "DCIM"), paths);

  Json::Value body(Json::objectValue);
  for (const std::string& path : paths) {
    const FileKind kind = GetFileKindOfName(path);
    if (kind != FileKind::Image && kind != FileKind::Video) continue;
    Json::Value& entry = body[kChunkBodyKey].append(Json::objectValue);
    entry["kind"_key] = kind == FileKind::Image ? media::kPhotoAssetKind : media::kVideoAssetKind;
    entry["other_file_path"_key] = path;
    TagDeleted(entry);
  }
  return body;
}

void WriteAndList(PackageRun& run, const std::string& name, const Json::Value& body, Json::Value& result) {
  if (const auto path = run.output().WriteJson(name, body)) result[kPhotosKey].append(*path);
}

// The last file of the assets is never a full one, so after a full one it holds nothing.
void FinishAssetFiles(PackageRun& run, ChunkWriter& chunks, Json::Value& result) {
  chunks.FinishInto(result, kPhotosKey);
  if (chunks.count() > 0 && chunks.count() % kAssetsPerFile == 0) {
    const std::string name = AlwaysNumbered(kChunkStem)(chunks.count() / kAssetsPerFile + 1, false);
    WriteAndList(run, name, Json::objectValue, result);
  }
  result["photos_num"] = Json::UInt64{chunks.count()};
}

}  // namespace

SdkResult IOSPhotoDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop) {
  PackageRun run(record, callback, stop, "IOSPhotoDataPackage");
  if (!CheckInputs(run, record)) return run.result();
  const media::PhotoSource source = ReadSource(record);

  SqliteDatabase& photos = run.OpenRecords(record.PrimaryFile(kPhotosKey));
  bool has_zasset = false;
  HasZAssetTable(photos, has_zasset);
  Json::Value result;
  const media::AlbumsByAsset albums = media::BuildPhotoAlbumGroups(photos, result);
  media::GetGroupManifestList(result);

  SqliteStatement assets = media::QueryAssets(photos, has_zasset);
  if (!assets) return SdkResult::SqlPrepareError;
  ChunkWriter chunks(run.output(),
                     {.size = kAssetsPerFile, .name = AlwaysNumbered(kChunkStem), .body_key = kChunkBodyKey});
  while (run.NextRow(assets)) chunks.Add(media::ReadAsset(assets, source, albums));
  if (run.stopped()) return run.Stop();
  FinishAssetFiles(run, chunks, result);

  if (source.is_photo_folder) {
    const Json::Value dcim = ListDcimFiles(source.backup.folder());
    if (chunks.count() > 0 || !dcim.empty()) {
      WriteAndList(run, std::string(kChunkStem) + "_DCIM.json", dcim, result);
    }
  }
  return run.Deliver(ResultKind::PhotoLibrary, result);
}

}  // namespace qx
