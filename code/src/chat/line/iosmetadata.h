// Reads the content metadata of a message of Line for iOS. Any archive will do, an unreadable one too.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chat/universaltype.h"
#include "common/plist/keyedarchive.h"

namespace qx::line {

// The text under a key of the root dictionary.
std::optional<std::string> ReadRootText(const KeyedArchive& metadata, std::string_view key);

// Nothing for a video that did not come from the phone's photo library.
struct CameraRollVideo {
  std::string path;
  std::optional<std::string> duration;
};
std::optional<CameraRollVideo> ReadCameraRollVideo(const KeyedArchive& metadata);

// Poll, schedule, ladder game or event; a poll when nothing tells.
UniversalType ReadActivityKind(const KeyedArchive& metadata);

struct Call {
  UniversalType kind;
  std::string duration;
};
Call ReadCall(const KeyedArchive& metadata);

std::optional<std::string> ReadCardName(const KeyedArchive& metadata);

struct SharedFile {
  std::optional<std::string> name;
  std::optional<std::string> size;
};
std::optional<SharedFile> ReadSharedFile(const KeyedArchive& metadata);

struct LinkPreview {
  std::string title;
  std::string summary;
};
LinkPreview ReadLinkPreview(const KeyedArchive& metadata);

// One for each sticon of the text, in order.
std::vector<std::string> ReadSticonKeywords(const KeyedArchive& metadata);

}  // namespace qx::line
