// Where on the phone the media file of an Android message lies.
#pragma once

#include <json/value.h>

#include <string>
#include <string_view>

#include "platform/bytereader.h"

namespace qx::whatsapp {

// The folders of the two apps differ only in the app's name.
class MediaFolders {
 public:
  constexpr explicit MediaFolders(std::string_view app_name) : app_name_(app_name) {}

  // Sets "media_relative_path" and, unless that is empty, "media_path". Without a stored path, the file is
  // taken to lie where the app puts one of that name and type.
  void SetPaths(Json::Value& object, std::string stored_path, std::string_view name, int32_t type,
                bool is_sent) const;

 private:
  std::string UsualPath(std::string_view name, int32_t type, bool is_sent) const;

  std::string_view app_name_;
};

constexpr MediaFolders kWhatsAppFolders("WhatsApp");
constexpr MediaFolders kWhatsAppBusinessFolders("WhatsApp Business");

// The path in a media description, by position where that gives one, else by search.
std::string FindMediaPath(ByteView description);

// Gives a quote of media its paths, from the description of that media.
void DealWhatsAppQuoteMessage(Json::Value& quote, int32_t type, const MediaFolders& folders,
                              ByteView description);

}  // namespace qx::whatsapp
