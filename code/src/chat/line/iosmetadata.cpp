#include "chat/line/iosmetadata.h"

#include <algorithm>

#include "common/lookup.h"
#include "common/text.h"

namespace qx::line {
namespace {

using enum UniversalType;

// The archiver writes the null marker, the root dictionary, all its keys, and then its values in the same
// order. So among the objects a value stands as far behind its key as the dictionary has keys.
constexpr int32_t kRootIndex = 1;
constexpr int32_t kFirstKeyIndex = 2;
constexpr int32_t kNoKeys = -1;

// A card has two keys, and they come early.
constexpr int32_t kCardKeyCount = 2;
constexpr int32_t kLastCardKeyIndex = 12;

constexpr int32_t kFewestObjectsOfSticon = 7;

// The first word that a string contains decides.
constexpr std::pair<std::string_view, UniversalType> kActivityKinds[] = {
    {"schedule", Schedule}, {"poll", Poll}, {"ladder", LadderGame}, {"events", Event}};

constexpr std::pair<std::string_view, UniversalType> kCallKinds[] = {
    {"AUDIO", VoiceCall}, {"A", VoiceCall}, {"VIDEO", VideoCall}, {"V", VideoCall}, {"LIVE", VideoCall}};

int32_t CountKeys(const ArchivedObject& dictionary) {
  const CPListArray keys = dictionary.Field("NS.keys").AsArray();
  return keys ? keys.GetCount() : kNoKeys;
}

std::optional<int32_t> FindKey(const KeyedArchive& metadata, std::string_view key) {
  for (int32_t index = kFirstKeyIndex; index < metadata.objects().GetCount(); ++index) {
    if (metadata.objects().GetString(index) == key) return index;
  }
  return std::nullopt;
}

std::optional<std::string> TextBehindKey(const KeyedArchive& metadata, std::string_view key,
                                         int32_t key_count) {
  const auto index = FindKey(metadata, key);
  return index ? metadata.objects().GetString(int64_t{*index} + key_count) : std::nullopt;
}

}  // namespace

std::optional<std::string> ReadRootText(const KeyedArchive& metadata, std::string_view key) {
  if (!metadata.Root()) return std::nullopt;
  return TextBehindKey(metadata, key, CountKeys(metadata.Root()));
}

std::optional<CameraRollVideo> ReadCameraRollVideo(const KeyedArchive& metadata) {
  auto entries = metadata.Root().Entries();
  const std::string url = entries["UIImagePickerControllerReferenceURL"].TextOf("NS.relative");
  for (const char* folder : {"Media/DCIM/", "Media/PhotoData"}) {
    if (const size_t start = url.find(folder); start != std::string::npos) {
      return CameraRollVideo{url.substr(start), entries["DURATION"].value().AsString()};
    }
  }
  return std::nullopt;
}

UniversalType ReadActivityKind(const KeyedArchive& metadata) {
  for (int32_t index = kFirstKeyIndex; index < metadata.objects().GetCount(); ++index) {
    const std::string text = metadata.At(index).Text();
    for (const auto& [word, kind] : kActivityKinds) {
      if (Contains(text, word)) return kind;
    }
  }
  return Poll;
}

Call ReadCall(const KeyedArchive& metadata) {
  const int32_t key_count = CountKeys(metadata.At(kRootIndex));
  const auto type = TextBehindKey(metadata, "TYPE", key_count);
  const std::optional<UniversalType> kind = FindInTable(kCallKinds, type);
  if (!kind) return {VoiceCall, "0"};
  return {*kind, TextBehindKey(metadata, "DURATION", key_count).value_or("")};
}

std::optional<std::string> ReadCardName(const KeyedArchive& metadata) {
  const int32_t key =
      std::min(FindKey(metadata, "displayName").value_or(kLastCardKeyIndex), kLastCardKeyIndex);
  return metadata.objects().GetString(key + kCardKeyCount);
}

std::optional<SharedFile> ReadSharedFile(const KeyedArchive& metadata) {
  const ArchivedObject root = metadata.Root();
  if (!root || (root.IsDictionary() && CountKeys(root) == kNoKeys)) return std::nullopt;
  return SharedFile{ReadRootText(metadata, "FILE_NAME"), ReadRootText(metadata, "FILE_SIZE")};
}

LinkPreview ReadLinkPreview(const KeyedArchive& metadata) {
  const std::vector<ArchivedObject> models = metadata.Root().Entries()["NLURLScrapModelsKey"].Elements();
  if (models.empty()) return {};
  return {models.front().TextOf("Title"), models.front().TextOf("Summary")};
}

std::vector<std::string> ReadSticonKeywords(const KeyedArchive& metadata) {
  const auto sticon = FindKey(metadata, "sticon");
  const auto resources = FindKey(metadata, "resources");
  if (metadata.objects().GetCount() < kFewestObjectsOfSticon || !sticon || !resources) return {};
  const int32_t key_count = CountKeys(metadata.At(*sticon + 1));
  if (key_count == kNoKeys) return {};

  std::vector<std::string> keywords;
  for (const ArchivedObject& resource :
       metadata.At(static_cast<uint32_t>(*resources) + key_count).Elements()) {
    if (!resource.IsDictionary()) break;
    // A resource without a keyword still takes its turn, or the later sticons would get the wrong words.
    keywords.push_back(resource.TextOf("SticonMetadataKeyword"));
  }
  return keywords;
}

}  // namespace qx::line
