#include "chat/line/iosmessagecontent.h"

#include <algorithm>

#include "chat/filemediatype.h"
#include "chat/line/iosmetadata.h"
#include "chat/line/iossticons.h"
#include "common/photoassets.h"
#include "common/text.h"

namespace qx::line {
namespace {

using enum UniversalType;

constexpr std::string_view kStickerShop = "https://stickershop.line-scdn.net";

// Metadata of up to this size is too short to describe a sticon.
constexpr size_t kLongestPlainMetadata = 700;

KeyedArchive ReadMetadata(const MessageSource& source, std::string_view scratch_name) {
  std::error_code error;
  const CPListDictionary list = source.output.ReadPlistBlob(scratch_name, source.metadata, &error);
  if (error) Log(LogLevel::Error, "file open fail errno : %d", error.value());
  return KeyedArchive(list);
}

void SetIfPresent(Json::Value& message, Json::StaticString key, const std::optional<std::string>& text) {
  if (text) message[key] = *text;
}

void SetMedia(const MessageSource& source, std::string_view domain, const std::string& path,
              Json::Value& message) {
  message["media_path"_key] = path;
  message["backup_media"_key] = source.account.backup.PathOf(domain, path);
}

// The folders of a chat are named by its mid, which a chat whose row is gone has lost.
void SetAttachment(const MessageSource& source, const std::string& file_name, Json::Value& message) {
  if (source.chat_mid.empty()) return;
  const std::string folder = source.account.Folder() + "/Message Attachments/" + source.chat_mid;
  SetMedia(source, kAppDomain, folder + "/" + file_name, message);
}

void SetThumbnail(const MessageSource& source, const std::string& stem, Json::Value& message) {
  if (source.chat_mid.empty()) return;
  const std::string path =
      source.account.Folder() + "/Message Thumbnails/" + source.chat_mid + "/" + stem + ".thumb";
  message["thumb_path"_key] = path;
  message["backup_thumb"_key] = source.account.backup.PathOf(kAppGroupDomain, path);
}

void ReplaceSticonText(const MessageSource& source, Json::Value& message) {
  const std::string text = MemberText(message, "text");
  if (!HasSticon(text)) return;
  message["text"_key] =
      SpellOutSticons(text, ReadSticonKeywords(ReadMetadata(source, "qx_emojiRecover.plist")));
}

UniversalType ParseText(const MessageSource& source, Json::Value& message) {
  if (source.message_id.empty()) return SystemNotice;
  if (source.metadata.size() > kLongestPlainMetadata) ReplaceSticonText(source, message);
  return Text;
}

UniversalType ParseImage(const MessageSource& source, Json::Value& message) {
  // An id that begins with "_" is the phone's own, given before the server had the picture.
  const std::string stem = (source.message_id.starts_with('_') ? "S_" : "") + source.message_id;
  SetAttachment(source, stem + ".jpg", message);
  SetThumbnail(source, stem, message);
  return Image;
}

UniversalType ParseVideo(const MessageSource& source, Json::Value& message) {
  if (const auto video = ReadCameraRollVideo(ReadMetadata(source, "qx_videoRecover.plist"))) {
    SetMedia(source, kCameraRollDomain, video->path, message);
    SetIfPresent(message, "duration"_key, video->duration);
  }
  SetThumbnail(source, source.message_id, message);
  return Video;
}

// The text is the path of the recording, and the column for the latitude holds its length.
UniversalType ParseAudio(const MessageSource& source, Json::Value& message) {
  const std::string path = MemberText(message, "text");
  if (const size_t slash = path.rfind('/'); slash != std::string::npos) {
    const std::string name = path.substr(slash + 1);
    message["text"_key] = name.starts_with('_') ? name.substr(1) : name;
  }
  if (HasMember(message, "ZLATITUDE")) {
    message["duration"_key] = std::to_string(MemberInt(message, "ZLATITUDE"));
  }
  SetAttachment(source, source.message_id + ".mp4", message);
  return Audio;
}

UniversalType ParseActivity(const MessageSource& source, Json::Value& /*message*/) {
  std::error_code not_logged;
  return ReadActivityKind(
      KeyedArchive(source.output.ReadPlistBlob("qx_poll_schedule.plist", source.metadata, &not_logged)));
}

UniversalType ParseCall(const MessageSource& source, Json::Value& message) {
  const Call call = ReadCall(ReadMetadata(source, "qx_voiceRecover.plist"));
  if (!call.duration.empty()) message["duration"_key] = call.duration;
  return call.kind;
}

UniversalType ParseSticker(const MessageSource& source, Json::Value& message) {
  const KeyedArchive metadata = ReadMetadata(source, "qx_stickerRecover.plist");
  if (const auto package = ReadRootText(metadata, "STKPKGID")) {
    message["text"_key] =
        std::string(kStickerShop) + "/products/0/0/1/" + *package + "/iphone/stickers@2x.zip";
  }
  SetIfPresent(message, "sticker_id"_key, ReadRootText(metadata, "STKID"));
  return Sticker;
}

UniversalType ParseContactCard(const MessageSource& source, Json::Value& message) {
  SetIfPresent(message, "text"_key, ReadCardName(ReadMetadata(source, "qx_CardRecover.plist")));
  return ContactCard;
}

UniversalType ParseFile(const MessageSource& source, Json::Value& message) {
  const auto file = ReadSharedFile(ReadMetadata(source, "qx_FileRecover.plist"));
  if (!file) return File;
  SetIfPresent(message, "text"_key, file->name);
  if (file->size) message["file_size"_key] = std::to_string(ParseLeadingInteger(*file->size));
  const std::string name = file->name.value_or("");
  SetAttachment(source, source.message_id + "_" + name, message);
  SetFileMediaType(message, name);
  return File;
}

UniversalType ParsePostNotification(const MessageSource& source, Json::Value& message) {
  SetIfPresent(message, "text"_key,
               ReadRootText(ReadMetadata(source, "qx_PostNotificationRecover.plist"), "text"));
  return Text;
}

UniversalType ParseUrl(const MessageSource& source, Json::Value& message) {
  if (!MemberText(message, "text").starts_with("http")) return Text;
  const LinkPreview preview = ReadLinkPreview(ReadMetadata(source, "qx_UrlRecover.plist"));
  if (!preview.title.empty()) message["title"_key] = preview.title;
  if (!preview.summary.empty()) message["summary"_key] = preview.summary;
  return Link;
}

template <UniversalType kKind>
UniversalType Always(const MessageSource& /*source*/, Json::Value& /*message*/) {
  return kKind;
}

struct ContentParser {
  int32_t content_type;
  UniversalType (*parse)(const MessageSource&, Json::Value& message);
};

// clang-format off
constexpr ContentParser kContentParsers[] = {
    {0, ParseText},
    {1, ParseImage}, {96, ParseImage}, {112, ParseImage},
    {2, ParseVideo},
    {3, ParseAudio},
    {4, Always<Text>},
    {5, ParseActivity},
    {6, ParseCall},
    {7, ParseSticker},
    {13, ParseContactCard},
    {14, ParseFile},
    {16, ParsePostNotification},
    {18, Always<SystemNotice>},
    {100, Always<Location>},
    {107, ParseUrl},
};
// clang-format on

}  // namespace

void ParseLineMessageContent(int32_t content_type, const MessageSource& source, Json::Value& message) {
  for (const auto key : {"media_path"_key, "backup_media"_key, "thumb_path"_key, "backup_thumb"_key}) {
    message[key] = "";
  }
  const auto* parser = std::ranges::find(kContentParsers, content_type, &ContentParser::content_type);
  const bool is_known = parser != std::end(kContentParsers);
  message["type"_key] = is_known ? ToNumber(parser->parse(source, message)) : content_type;
}

}  // namespace qx::line
