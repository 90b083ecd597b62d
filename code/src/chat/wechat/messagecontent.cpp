#include "chat/wechat/messagecontent.h"

#include <algorithm>

#include "chat/wechat/appmessage.h"
#include "chat/wechat/notices.h"
#include "chat/wechat/xml.h"
#include "common/json.h"
#include "common/text.h"

namespace qx::wechat {
namespace {

constexpr int32_t kFirstNoticeType = 10000;
constexpr int32_t kGroupCallNoticeType = 64;

// Takes "sender:\n" off a group message. The owner's messages have no such line, and may still hold a colon
// at the end of one; what cannot be a user name therefore stays.
std::optional<std::string> TakeSender(std::string_view& body) {
  constexpr std::string_view kSeparator = ":\n";
  const size_t end = body.find(kSeparator);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view sender = body.substr(0, end);
  const auto is_name_character = [](unsigned char byte) { return byte > ' ' && byte < 0x7F && byte != '<'; };
  if (!std::ranges::all_of(sender, is_name_character)) return std::nullopt;
  body.remove_prefix(end + kSeparator.size());
  return std::string(sender);
}

// Some notices are JSON, with the text to show under one key.
std::string_view ShownText(std::string_view body) {
  std::string_view rest = body;
  return TakeBetween(rest, R"("msgContent":")", "\"").value_or(body);
}

void ReadText(std::string_view text, int32_t stored_type, MessageContent& content) {
  const bool is_notice = stored_type >= kFirstNoticeType || stored_type == kGroupCallNoticeType;
  content.type = is_notice ? UniversalType::SystemNotice : UniversalType::Text;
  content.fields["text"_key] = JsonString(text);
}

void ReadImage(MessageContent& content) {
  content.type = UniversalType::Image;
  content.media = {{"/Img/", ".pic", "media"}, {"/Img/", ".pic_thum", "thumb"}};
}

void ReadVideo(pugi::xml_node video, MessageContent& content) {
  content.type = UniversalType::Video;
  content.fields["duration"_key] = std::to_string(video.attribute("playlength").as_int());
  content.media = {{"/Video/", ".mp4", "media"},
                   {"/Video/", ".video_thum", "thumb"},
                   {"/Video/", "_tmp.mp4", "other_media"},
                   {"/Video/", "_tmp.video_thum", "other_thumb"}};
}

void ReadVoice(pugi::xml_node voice, MessageContent& content) {
  const int milliseconds = voice.attribute("voicelength").as_int();
  content.type = UniversalType::Audio;
  content.fields["duration"_key] = std::to_string(milliseconds / 1000 + (milliseconds % 1000 > 500 ? 1 : 0));
  content.media = {{"/Audio/", ".aud", "media"}};
}

void ReadLocation(pugi::xml_node location, MessageContent& content) {
  content.type = UniversalType::Location;
  content.fields["location_info"_key] = location.attribute("label").value();
  content.fields["poiname"_key] = location.attribute("poiname").value();
}

const char* AttributeOr(pugi::xml_node element, const char* name, const char* fallback_name) {
  const char* value = element.attribute(name).value();
  return *value != '\0' ? value : element.attribute(fallback_name).value();
}

void ReadEmoji(pugi::xml_node emoji, MessageContent& content) {
  content.type = UniversalType::Emoji;
  content.fields["url"_key] = AttributeOr(emoji, "cdnurl", "thumburl");
  content.emoji_md5 = emoji.attribute("md5").value();
}

void ReadContactCard(pugi::xml_node card, MessageContent& content) {
  content.type = UniversalType::ContactCard;
  content.fields["contact_name"_key] = AttributeOr(card, "nickname", "fullpy");
  for (const char* name : {"alias", "bigheadimgurl", "smallheadimgurl"}) {
    content.fields[name] = card.attribute(name).value();
  }
}

// A body may have several of these children; the order decides.
void ReadMsg(pugi::xml_node msg, bool is_from_other, const Chat& chat, MessageContent& content) {
  if (msg.child("img")) return ReadImage(content);
  if (const auto video = msg.child("videomsg")) return ReadVideo(video, content);
  if (const auto voice = msg.child("voicemsg")) return ReadVoice(voice, content);
  if (const auto location = msg.child("location")) return ReadLocation(location, content);
  if (const auto app = msg.child("appmsg")) return ReadAppMessage(app, is_from_other, chat, content);
  if (const auto emoji = msg.child("emoji")) return ReadEmoji(emoji, content);
  ReadContactCard(msg, content);
}

void ReadSystemNotice(pugi::xml_node sysmsg, MessageContent& content) {
  content.type = UniversalType::SystemNotice;
  if (const auto text = RenderSysMsgTemplate(sysmsg)) content.fields["text"_key] = *text;
}

void ReadNewsPush(pugi::xml_node reader, MessageContent& content) {
  content.type = UniversalType::Text;
  content.fields["text"_key] = RenderArticles(reader, "category/newitem");
  content.fields["is_from_other"_key] = "1";
}

// A call is several elements side by side, without a root.
void ReadCall(pugi::xml_node invitation, MessageContent& content) {
  const bool is_voice = std::string_view(invitation.child_value("invitetype")) == "1";
  content.type = is_voice ? UniversalType::VoiceCall : UniversalType::VideoCall;
  content.fields["duration"_key] = invitation.parent().child("voiplocalinfo").child_value("duration");
}

void ReadBody(const StoredMessage& message, const Chat& chat, MessageContent& content) {
  pugi::xml_document document;
  const pugi::xml_parse_status status = LoadXml(message.body, document);
  // Notices leave tags such as <img> open.
  if (status != pugi::status_ok && status != pugi::status_end_element_mismatch) {
    return ReadText(ShownText(message.body), message.type, content);
  }
  if (const auto msg = document.child("msg")) return ReadMsg(msg, message.is_from_other, chat, content);
  if (const auto sysmsg = document.child("sysmsg")) return ReadSystemNotice(sysmsg, content);
  if (const auto reader = document.child("mmreader")) return ReadNewsPush(reader, content);
  if (const auto invitation = document.child("voipinvitemsg")) return ReadCall(invitation, content);
  ReadText(StripHtmlTags(message.body), message.type, content);
}

}  // namespace

MessageContent ParseWechatMessageContent(const StoredMessage& message, const Chat& chat) {
  MessageContent content;
  StoredMessage rest = message;
  if (chat.is_group()) content.sender = TakeSender(rest.body);
  ReadBody(rest, chat, content);
  return content;
}

std::optional<std::string> ParseBrandTimelineText(std::string_view body) {
  pugi::xml_document document;
  if (LoadXml(body, document) != pugi::status_ok) return std::string(body);
  const pugi::xml_node msg = document.child("msg");
  if (!msg) return std::nullopt;
  return RenderArticles(msg, "appmsg/mmreader/category/item");
}

}  // namespace qx::wechat
