#include "chat/kakaotalk/mediapaths.h"

#include <algorithm>

#include "chat/filemediatype.h"
#include "common/json.h"
#include "common/text.h"

namespace qx::kakaotalk {
namespace {

constexpr std::string_view kDomain = "AppDomain-com.iwilab.KakaoTalk";

struct MediaStore {
  MessageType type = MessageType::Invalid;
  const char* folder = "";
  const char* name_prefix = "";
};
constexpr MediaStore kMediaStores[] = {
    {MessageType::Photo, "Library/PrivateDocuments/chat/", "_talkm_"},
    {MessageType::Video, "Library/PrivateDocuments/chatVideo/", "_talkv_"},
    {MessageType::Contact, "Library/PrivateDocuments/chatContact/", "_talkm_"},
    {MessageType::Audio, "Library/PrivateDocuments/chatAudio/", "_talka_"},
    {MessageType::File, "Library/PrivateDocuments/DownloadFiles/", "_talkf_"},
};

struct MediaFile {
  std::string folder;  // with its last "/"
  std::string name;
  bool is_in_store = false;  // only then has it a thumbnail

  std::string Path() const { return folder + name; }
};

// A key such as "dn/ab/c.jpg" loses its first step, and the rest is flattened: "_talkm_ab_c.jpg".
MediaFile LocateMedia(MessageType type, const std::string& key, const Json::Value& message) {
  const auto* row = std::ranges::find(kMediaStores, type, &MediaStore::type);
  const bool is_in_store = row != std::end(kMediaStores) && Contains(key, "/");
  const MediaStore store = is_in_store ? *row : MediaStore();
  // The downloads of all chats share one folder.
  const std::string chat_folder = type == MessageType::File ? "" : MemberText(message, "chatId") + "/";
  return {store.folder + chat_folder, store.name_prefix + ReplaceString(GetSuffixAfterSlash(key), "/", "_"),
          is_in_store};
}

std::string PhotoThumbnail(const MediaFile& photo, const Json::Value& width, const Json::Value& height) {
  const size_t dot = photo.name.rfind('.');
  if (!photo.is_in_store || dot == std::string::npos) return {};
  return photo.folder + "_th" + photo.name.substr(0, dot) + "_" + JsonText(width) + "x" + JsonText(height) +
         ".jpeg";
}

std::string VideoThumbnail(const MediaFile& video) {
  return video.is_in_store ? video.Path() + "-thumbnail" : "";
}

// The member of the attachment that holds the file's key, or null.
const char* FindKeyMember(MessageType type, const Json::Value& attachment) {
  if (type == MessageType::Video && HasMember(attachment, "tk")) return "tk";
  if (HasMember(attachment, "k")) return "k";
  return type == MessageType::Contact && HasMember(attachment, "url") ? "url" : nullptr;
}

}  // namespace

void DealAttachmentInfo(MessageType type, const Json::Value& attachment, const Backup& backup,
                        Json::Value& message) {
  const char* key_member = FindKeyMember(type, attachment);
  if (key_member == nullptr) return;
  const MediaFile file = LocateMedia(type, MemberText(attachment, key_member), message);
  const std::string path = file.Path();
  message["media_path"_key] = path;
  message["media_backup"_key] = backup.PathOf(kDomain, path);

  if (type == MessageType::File) {
    SetFileMediaType(message, file.name);
  } else if (type == MessageType::Photo || type == MessageType::Video) {
    const std::string thumbnail = type == MessageType::Video
                                      ? VideoThumbnail(file)
                                      : PhotoThumbnail(file, Member(attachment, "thumbnailWidth"),
                                                       Member(attachment, "thumbnailHeight"));
    message["media_thumb_path"_key] = thumbnail;
    message["media_thumb_backup"_key] = backup.PathOf(kDomain, thumbnail);
  }
}

void DealMultiPhotoType(const Json::Value& attachment, const Backup& backup, Json::Value& message) {
  if (!HasMember(attachment, "thumbnailWidths") || !HasMember(attachment, "thumbnailHeights")) return;
  const Json::Value& keys = Member(attachment, "kl");
  const Json::Value& widths = Member(attachment, "thumbnailWidths");
  const Json::Value& heights = Member(attachment, "thumbnailHeights");
  for (Json::ArrayIndex i = 0; i < keys.size(); ++i) {
    const MediaFile photo = LocateMedia(MessageType::Photo, JsonText(Element(keys, i)), message);
    if (!photo.is_in_store) continue;
    const std::string thumbnail = PhotoThumbnail(photo, Element(widths, i), Element(heights, i));
    message["media_paths"_key].append(photo.Path());
    message["media_backups"_key].append(backup.PathOf(kDomain, photo.Path()));
    message["media_thumb_paths"_key].append(thumbnail);
    message["media_thumb_backups"_key].append(backup.PathOf(kDomain, thumbnail));
  }
}

}  // namespace qx::kakaotalk
