#include "chat/whatsapp/androidmedia.h"

#include <algorithm>

#include "chat/whatsapp/androidkinds.h"
#include "chat/whatsapp/javablobs.h"
#include "common/json.h"
#include "common/text.h"

namespace qx::whatsapp {
namespace {

struct TypeFolder {
  int32_t type;
  std::string_view name;  // follows the app's name
};

constexpr TypeFolder kTypeFolders[] = {
    {kImageType, " Images/"},       {kAudioType, " Voice Notes/"}, {kVideoType, " Video/"},
    {kDocumentType, " Documents/"}, {kGifType, " Animated Gifs/"},
};

}  // namespace

void MediaFolders::SetPaths(Json::Value& object, std::string stored_path, std::string_view name, int32_t type,
                            bool is_sent) const {
  const std::string path = stored_path.empty() ? UsualPath(name, type, is_sent) : std::move(stored_path);
  if (!path.empty()) {
    object["media_path"_key] = std::string("/sdcard/").append(app_name_).append("/").append(path);
  }
  object["media_relative_path"_key] = path;
}

std::string MediaFolders::UsualPath(std::string_view name, int32_t type, bool is_sent) const {
  const auto* folder = std::ranges::find(kTypeFolders, type, &TypeFolder::type);
  const bool has_folder = folder != std::end(kTypeFolders);
  if (Contains(name, kMediaMarker)) {
    return has_folder || type == kStickerType ? std::string(name) : std::string();
  }
  if (name.empty() || !has_folder) return {};
  return std::string("Media/")
      .append(app_name_)
      .append(folder->name)
      .append(is_sent ? "Sent/" : "")
      .append(name);
}

std::string FindMediaPath(ByteView description) {
  std::string path = ExtractMediaPathFromThumbBlob(description);
  return path.starts_with(kMediaMarker) ? path : ExtractMediaPath(description);
}

void DealWhatsAppQuoteMessage(Json::Value& quote, int32_t type, const MediaFolders& folders,
                              ByteView description) {
  if (description.empty() || type == kLocationType) return;
  folders.SetPaths(quote, FindMediaPath(description), MemberText(quote, "q_media_name"), type,
                   /*is_sent=*/false);
}

}  // namespace qx::whatsapp
