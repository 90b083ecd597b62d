#include "chat/viber/attachments.h"

#include "chat/filemediatype.h"
#include "chat/viber/metadata.h"

namespace qx::viber {
namespace {

using enum UniversalType;

constexpr std::string_view kAppDomain = "AppDomain-com.viber";
constexpr std::string_view kStickerService = "https://viber.github.io/docs/img/stickers/";

constexpr const char* kAttachmentQuery =
    "SELECT ZNAME, ZTYPE, ZPHOTOLIBRARYASSETIDENTIFIER, ZID FROM ZATTACHMENT WHERE Z_PK = ?";
enum Column { kName, kType, kAssetIdentifier, kId };

struct AttachmentFolder {
  std::string_view type;
  UniversalType kind = Text;
  std::string_view folder;  // empty where the phone keeps no file
};

constexpr AttachmentFolder kAttachmentFolders[] = {
    {"picture", Image, "Documents/Attachments/"},
    {"video", Video, "Documents/Attachments/"},
    {"gif", Image, "Documents/FileMessages/"},
    {"file", File, "Documents/FileMessages/"},
    {"audio", Audio, "Documents/VoiceMessages/"},
    {"instantVideo", InstantVideo, "Documents/InstantVideos/"},
    {"sticker", Sticker, ""},
};

AttachmentFolder GetViberAttachmentFolder(std::string_view type) {
  for (const AttachmentFolder& entry : kAttachmentFolders) {
    if (entry.type == type) return entry;
  }
  return {};
}

}  // namespace

Attachments::Attachments(JobRun& run, SqliteDatabase& database, const Backup& backup,
                         std::optional<PhotoAssetFinder> photo_library)
    : run_(run),
      attachment_by_key_(database, kAttachmentQuery),
      backup_(backup),
      photo_library_(std::move(photo_library)) {}

UniversalType Attachments::GetViberAttachment(int64_t attachment_key, Json::Value& message) {
  SqliteStatement& row = attachment_by_key_.Get();
  if (!row) run_.Fail(SdkResult::SqlPrepareError);
  if (!row.With(attachment_key).Next()) return Text;

  const std::string name = row.ColumnText(kName);
  const AttachmentFolder place = GetViberAttachmentFolder(row.ColumnTextView(kType));
  if (!place.folder.empty()) {
    const std::string path = std::string(place.folder) + name;
    message["media_path"_key] = path;
    message["backup_media"_key] = backup_.PathOf(kAppDomain, path);
  }

  // The identifier is the asset's uuid, followed by "/L0/001" or the like.
  const std::string_view asset = row.ColumnTextView(kAssetIdentifier);
  if (const size_t slash = asset.find('/'); photo_library_ && slash != std::string_view::npos) {
    photo_library_->GetPhotoAssetFiles(asset.substr(0, slash), message);
  }

  if (place.kind == File) {
    SetFileMediaType(message, name);
    message["file_name"_key] = name;
    ParseFileInfo(MemberText(message, "text"), message);
  } else if (const std::string id = row.ColumnText(kId); place.kind == Sticker && !id.empty()) {
    message["url"_key] = std::string(kStickerService) + id + ".png";
  }
  return place.kind;
}

}  // namespace qx::viber
