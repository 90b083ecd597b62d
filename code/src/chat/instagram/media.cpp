#include "chat/instagram/media.h"

#include <cmath>
#include <limits>

#include "chat/instagram/fields.h"
#include "common/lookup.h"

namespace qx::instagram {
namespace {

constexpr const char* kKeepInChat = "keep_in_chat";

// By the number that the sender's app stores.
constexpr const char* kLimitedViewModes[] = {"view_once", "allow_replay"};

constexpr const char* kAnimationFormats[] = {"IGGiphyGIFModelModeConfig*mp4Config",
                                             "IGGiphyGIFModelModeConfig*webpConfig",
                                             "IGGiphyGIFModelModeConfig*gifConfig"};

// Sizes and durations are reported in single precision.
double FloatOf(const ArchivedObject& object, const std::string& key) {
  const double number = object.Field(key).AsReal().value_or(0);
  return std::abs(number) <= std::numeric_limits<float>::max() ? static_cast<float>(number) : 0;
}

void DealPhotoMsgType(const ArchivedObject& holder, Json::Value& message) {
  SetType(message, UniversalType::Image);
  const ArchivedObject versions = holder.Follow("IGPhoto*photo").Follow("imageVersions");
  if (!versions.Field("NS.objects").AsArray()) return;
  Json::Value& images = message["images_url"_key];
  for (const ArchivedObject& version : versions.Elements()) {
    const ArchivedObject url = version.Follow("url");
    if (!url.IsDictionary()) continue;
    Json::Value& image = images.append(Json::objectValue);
    image["height"_key] = FloatOf(version, "height");
    image["width"_key] = FloatOf(version, "width");
    image["image_url"_key] = GetInstagramUrlRelative(url);
  }
}

void DealVideoMsgType(const ArchivedObject& holder, Json::Value& message) {
  SetType(message, UniversalType::Video);
  const ArchivedObject video = holder.Follow("IGVideo*video");
  if (!video.IsDictionary()) return;
  message["duration"_key] = FloatOf(video, "videoDuration");
  const std::vector<ArchivedObject> versions = video.Follow("videoVersions").Elements();
  if (versions.empty()) return;
  const auto first = versions.front().Entries();
  if (const ArchivedObject* url = FindIn(first, "url")) message["video_url"_key] = url->Text();
}

void DealAudioMsgType(const ArchivedObject& holder, Json::Value& message) {
  SetType(message, UniversalType::Audio);
  // The audio's fields stand either in an object of their own or in its wrapper.
  ArchivedObject audio = holder.Follow("IGDirectAudio*audio");
  if (audio.Field("IGAudio*audio").AsUID()) audio = audio.Follow("IGAudio*audio");
  if (!audio.IsDictionary()) return;
  message["duration"_key] = IntOf(audio, "NSUIntegerdurationMs");
  if (const auto url = OptionalTextOf(audio.Follow("NSURL*playbackURL"), "NS.relative")) {
    message["audio_url"_key] = *url;
  }
}

// False when the holder has neither.
bool DealPhotoOrVideo(const ArchivedObject& holder, Json::Value& message) {
  const std::string subtype = SubtypeOf(holder);
  if (subtype == "SUBTYPE_PHOTO") {
    DealPhotoMsgType(holder, message);
  } else if (subtype == "SUBTYPE_VIDEO") {
    DealVideoMsgType(holder, message);
  } else {
    return false;
  }
  return true;
}

void DealPermanentMediaMsgType(const ArchivedObject& holder, Json::Value& message) {
  if (DealPhotoOrVideo(holder, message)) {
    message["view_mode"_key] = kKeepInChat;
  } else if (SubtypeOf(holder) == "SUBTYPE_AUDIO") {
    DealAudioMsgType(holder, message);
  }
}

// Media for which the sender chose how often it may be viewed.
void DealVisualMediaMsgType(const ArchivedObject& info, Json::Value& message) {
  const ArchivedObject holder = info.Follow("IGDirectPublishedMessageVisualMedia*media");
  if (!holder.IsDictionary()) return;
  const int32_t mode = IntOf(info, "IGDirectVisualMessageViewModeviewMode");
  const bool is_limited = mode >= 0 && mode < std::ssize(kLimitedViewModes);
  message["view_mode"_key] = is_limited ? kLimitedViewModes[mode] : kKeepInChat;
  DealPhotoOrVideo(holder, message);
}

void AppendInstagramAnimatedImageUrl(const ArchivedObject& config, Json::Value& message) {
  if (const auto url = OptionalTextOf(config, "NSString*url")) message["images_url"_key].append(*url);
}

void DealAnimatedMediaMsgType(const ArchivedObject& media, Json::Value& message) {
  SetType(message, UniversalType::Sticker);
  const ArchivedObject models =
      media.Follow("IGGiphyGIFModel*gif")
          .Follow("NSDictionary<IGGiphyImageQualityKey *, IGGiphyImageModel *>*imageModels");
  for (const ArchivedObject& model : models.Elements()) {
    for (const char* format : kAnimationFormats) {
      AppendInstagramAnimatedImageUrl(model.Follow(format), message);
    }
  }
}

UniversalType TypeOfSharedItem(std::string_view content_type) {
  if (content_type == "xma_link" || content_type == "xma_media_share") return UniversalType::Link;
  return content_type == "xma_clip" ? UniversalType::Video : UniversalType::Sticker;
}

}  // namespace

void DealMediaMsgType(const ArchivedObject& content, Json::Value& message) {
  const ArchivedObject media = content.Follow("IGDirectPublishedMessageMedia*media");
  const std::string subtype = SubtypeOf(media);
  if (subtype == "SUBTYPE_PERMANENT_MEDIA") {
    DealPermanentMediaMsgType(media.Follow("IGDirectPublishedMessagePermanentMedia*permanentMedia"), message);
  } else if (subtype == "SUBTYPE_VISUAL_MEDIA") {
    DealVisualMediaMsgType(media.Follow("IGDirectPublishedMessageVisualMediaInfo*visualMedia"), message);
  } else if (subtype == "SUBTYPE_THIRD_PARTY_ANIMATED_MEDIA") {
    DealAnimatedMediaMsgType(media, message);
  }
}

void DealXmaMsgType(const ArchivedObject& content, Json::Value& message) {
  const ArchivedObject shared = content.Follow("IGDirectXMA*xma");
  SetType(message, TypeOfSharedItem(shared.TextOf("contentType")));
  for (const ArchivedObject& item : shared.Follow("xmaItems").Elements()) {
    if (!item.IsDictionary()) continue;
    message["title_text"_key] = item.TextOf("titleText");
    message["sub_title_text"_key] = item.TextOf("subtitleText");
    message["header_title_text"_key] = item.TextOf("headerTitleText");
    message["target_url"_key] = GetInstagramUrlRelative(item.Follow("targetURL"));
    if (const ArchivedObject preview = item.Follow("previewURL"); preview.index() != 0) {
      message["images_url"_key].append(GetInstagramUrlRelative(preview));
    }
  }
}

}  // namespace qx::instagram
