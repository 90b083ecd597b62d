#include "chat/viber/metadata.h"

#include <pugixml.hpp>

#include "common/json.h"
#include "common/lookup.h"
#include "common/text.h"

namespace qx::viber {
namespace {

using enum UniversalType;

// What a chat extension sent, laid out as a list of buttons.
struct RichMedia {
  std::string_view metadata;
  const Json::Value& data;
  const Json::Value& buttons;

  bool HasButtons() const { return !buttons.isNull(); }
  const Json::Value& Button(Json::ArrayIndex index, std::string_view key) const {
    return Member(Element(buttons, index), key);
  }
};

UniversalType ParseContactCard(const Json::Value& elements, Json::Value& message) {
  for (const Json::Value& element : elements) {
    const Json::Value& action = Member(element, "Action");
    if (MemberText(action, "name") != "addcontact") continue;
    if (const Json::Value& parameters = Member(action, "parameters"); parameters.isObject()) {
      message["contact_number"_key] = MemberText(parameters, "contact_number");
      message["contact_name"_key] = MemberText(parameters, "contact_name");
    }
    return ContactCard;
  }
  return Text;
}

UniversalType ParseLocation(const RichMedia& media, Json::Value& message) {
  message["text"_key] = JsonString(media.metadata);
  if (!media.HasButtons()) return Text;
  message["location_info"_key] = StripHtmlTags(JsonText(media.Button(1, "Text")));
  return Location;
}

UniversalType ParseYouTube(const RichMedia& media, Json::Value& message) {
  const Json::Value& video = Member(Member(media.data, "rich_media"), "FavoritesMetadata");
  message["text"_key] = Member(video, "url");
  message["title"_key] = Member(video, "title");
  pugi::xml_document caption;
  if (caption.load_string(JsonText(media.Button(2, "Text")).c_str())) {
    if (const pugi::xml_node font = caption.child("font")) {
      message["summary"_key] = font.child("b").text().get();
    }
  }
  return Link;
}

UniversalType ParseShout(const RichMedia& media, Json::Value& message) {
  message["title"_key] = Member(media.data, "alt_text");
  if (media.HasButtons()) message["text"_key] = media.Button(0, "BgMedia");
  return Link;
}

UniversalType ParseVlipsy(const RichMedia& media, Json::Value& message) {
  if (media.HasButtons()) {
    const Json::Value& player = media.Button(0, "MediaPlayer");
    message["text"_key] = media.Button(0, "ActionBody");
    message["title"_key] = Member(player, "Title");
    message["summary"_key] = Member(player, "Subtitle");
  }
  return Link;
}

UniversalType ParseOtherExtension(const RichMedia& media, Json::Value& message) {
  if (HasMember(media.data, "alt_text")) {
    message["text"_key] = Member(media.data, "alt_text");
    return Link;
  }
  message["text"_key] = media.HasButtons() ? media.Button(0, "ActionBody") : JsonString(media.metadata);
  return media.HasButtons() ? Link : Text;
}

// The blank after "YouTube" belongs to the extension's name.
constexpr std::pair<std::string_view, UniversalType (*)(const RichMedia&, Json::Value&)> kExtensions[] = {
    {"Location", ParseLocation}, {"YouTube ", ParseYouTube}, {"shouts", ParseShout}, {"Vlipsy", ParseVlipsy}};

}  // namespace

UniversalType ParseViberMetadata(std::string_view metadata, Json::Value& message) {
  Json::Value root;
  ParseJson(metadata, root);
  if (root.isArray()) {
    message["text"_key] = JsonString(metadata);
    return ParseContactCard(root, message);
  }

  const Json::Value& data = Member(root, "pa_message_data");
  if (data.isNull()) return Text;
  const RichMedia media{metadata, data, Member(Member(data, "rich_media"), "Buttons")};
  const std::string extension = MemberText(Member(data, "pa_info"), "name");
  return FindInTable(kExtensions, extension).value_or(ParseOtherExtension)(media, message);
}

void ParseFileInfo(std::string_view metadata, Json::Value& message) {
  Json::Value root;
  ParseJson(metadata, root);
  if (!HasMember(root, "fileInfo")) return;
  const Json::Value& file = Member(root, "fileInfo");
  if (const std::string name = MemberText(file, "FileName"); !name.empty()) message["file_name"_key] = name;
  message["file_size"_key] = Member(file, "FileSize");
}

bool ParseAudioDuration(std::string_view metadata, Json::Value& message, std::string& error) {
  Json::Value root;
  if (ParseJson(metadata, root, &error) != 0) return false;
  const Json::Value& duration = Member(Member(root, "audio_ptt"), "duration");
  if (!JsonText(duration).empty()) message["duration"_key] = JsonInt64(duration);
  return true;
}

}  // namespace qx::viber
