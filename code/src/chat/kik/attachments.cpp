#include "chat/kik/attachments.h"

#include <exception>

#include "chat/universaltype.h"
#include "common/files.h"
#include "common/manifest.h"
#include "common/text.h"

namespace qx::kik {
namespace {

struct MediaClass {
  std::string_view word;
  UniversalType type;
  const char* suffix;
};

// The first word that the app's id contains decides.
constexpr MediaClass kMediaClasses[] = {
    {"video", UniversalType::Video, ".mov"},
    {"gif", UniversalType::Image, ".gif"},
    {"gallery", UniversalType::Image, ".jpg"},
    {"camera", UniversalType::Image, ".jpg"},
    {"com.kik.bots.web", UniversalType::Image, ".jpg"},
    {"com.kik.ext.stickers", UniversalType::Image, ".png"},
};

MediaClass Classify(std::string_view app_id) {
  const std::string lower = ToLowerAscii(app_id);
  for (const MediaClass& media_class : kMediaClasses) {
    if (Contains(lower, media_class.word)) return media_class;
  }
  return {"", UniversalType::None, ""};
}

std::optional<Bytes> FindPreview(const CPListArray& images) {
  for (int32_t index = 0; index < images.GetCount(); ++index) {
    const CPListDictionary image = images.GetDictionary(index);
    const auto name = image.GetString("name");
    if (name == "preview" || name == "png-preview") return image.Get("value").AsData().value_or("");
  }
  return std::nullopt;
}

// False when the file is no attachment of the known form.
bool ParseKikMediaPlist(const std::string& path, const std::string& file_id, OutputFolder& output,
                        Json::Value& entry, std::set<std::string>& lost_previews) {
  const CPListDictionary content(path);
  if (!content) return false;
  const MediaClass media_class = Classify(content.GetString("app-id").value_or(""));
  entry["data_type"] = ToNumber(media_class.type);
  entry["data_suffix"] = media_class.suffix;

  const CPListArray images = content.GetArray("image");
  if (!images) return false;
  // Messages find their preview by its file id, so it is of no use under any other name.
  if (const auto preview = FindPreview(images); preview && ToSafeFileName(file_id) == file_id) {
    if (const auto written = output.WriteExtract(file_id, *preview)) {
      entry["data_file_path"] = *written;
    } else {
      lost_previews.insert(file_id);
    }
  }
  return true;
}

}  // namespace

Attachments ParseKikMediaPlistFiles(JobRun& run, SqliteDatabase& manifest, const Account& account) {
  Attachments attachments;
  const auto files =
      SearchManifest(manifest, {std::string(kAppGroupDomain), EscapeLike(account.AttachmentsFolder()) + "%"});
  if (!files) return attachments;
  for (const ManifestFile& file : *files) {
    if (run.ShouldStop()) break;
    const std::string path = account.backup.PathOfId(file.file_id);
    Json::Value& entry = attachments.entries.append(Json::objectValue);
    entry["plist_id"] = file.file_id;
    try {
      if (!ParseKikMediaPlist(path, file.file_id, run.output(), entry, attachments.lost_previews)) {
        Log(LogLevel::Warning, "fail to search kik media, at line : %d\n", SourceLine().line());
      }
    } catch (const std::exception& error) {  // A file too large for memory costs only its own preview.
      LogIn(LogLevel::Warning, "ParseKikMediaPlistFiles",
            "ParseKikMediaPlist excepted!!! reason: %s\nfile_path:{%s}", error.what(), path);
    }
  }
  return attachments;
}

}  // namespace qx::kik
