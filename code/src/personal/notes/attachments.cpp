#include "personal/notes/attachments.h"

#include <algorithm>
#include <span>

#include "common/json.h"
#include "common/text.h"

namespace qx::notes {
namespace {

constexpr std::string_view kVideoHints[] = {"3gp", "rmvb", "wmv", "m4v", "mpeg", "mpg", "mov", "mkv"};
constexpr std::string_view kImageHints[] = {"jpeg", "drawing", "png",  "gif",  "sketch",
                                            "heic", "svg",     "webp", "paper"};

constexpr const char* kFromAttachmentAndMedia = R"(
    FROM ZICCLOUDSYNCINGOBJECT AS attachment
    LEFT JOIN ZICCLOUDSYNCINGOBJECT AS media ON attachment.ZMEDIA = media.Z_PK
    WHERE attachment.ZIDENTIFIER = ?)";

bool ContainsAny(std::string_view uti, std::span<const std::string_view> hints) {
  return std::ranges::any_of(hints, [&](std::string_view hint) { return Contains(uti, hint); });
}

bool ContainsWord(std::string_view uti, std::string_view word) {
  std::string words(uti);
  const auto is_separator = [](char c) {
    return (c < '0' || c > '9') && (c < 'A' || c > 'Z') && (c < 'a' || c > 'z');
  };
  std::ranges::replace_if(words, is_separator, ' ');
  return Contains(" " + words + " ", " " + std::string(word) + " ");
}

int32_t MapNoteMediaType(MediaKind kind) {
  switch (kind) {
    case MediaKind::Image:
      return 0;
    case MediaKind::Audio:
      return 1;
    case MediaKind::Video:
      return 2;
    default:
      return 3;
  }
}

// Whether the lookup gave an answer. Without a row its columns read as empty.
bool LookUp(SqliteStatement& lookup, const std::string& identifier) {
  const int result = lookup.With(identifier).Step();
  return result == SQLITE_ROW || result == SQLITE_DONE;
}

Json::Value DatedItem(const std::string& date) {
  Json::Value item;
  item["date_time"_key] = date;
  return item;
}

}  // namespace

MediaKind GetNoteMediaType(std::string_view uti) {
  // The "rm" of RealMedia is also in the "openxmlformats" of every Office document.
  if (ContainsAny(uti, kVideoHints) || ContainsWord(uti, "rm")) return MediaKind::Video;
  if (uti == "com.apple.m4a-audio") return MediaKind::Audio;
  return ContainsAny(uti, kImageHints) ? MediaKind::Image : MediaKind::Other;
}

Attachments::Attachments(const Store& store)
    : store_(store),
      attachment_(store.database, "SELECT ZTYPEUTI, " + TimeSql("ZCREATIONDATE") +
                                      " FROM ZICCLOUDSYNCINGOBJECT WHERE ZIDENTIFIER = ?"),
      image_(store.database,
             "SELECT media.ZIDENTIFIER, media.ZFILENAME, " + store.Generation("attachment.ZGENERATION1") +
                 ", " + store.Generation("attachment.ZFALLBACKIMAGEGENERATION") + kFromAttachmentAndMedia),
      video_(store.database, "SELECT media.ZIDENTIFIER, media.ZFILENAME, " +
                                 store.Generation("media.ZGENERATION1") + kFromAttachmentAndMedia),
      generation_(QuerySideTable(store.database,
                                 "SELECT ZGENERATION FROM ZICCLOUDSYNCINGOBJECT WHERE ZIDENTIFIER = ?")),
      by_height_(store.database, "SELECT ZIDENTIFIER FROM ZICCLOUDSYNCINGOBJECT ORDER BY ZHEIGHT, Z_PK") {}

Attachments::Outcome Attachments::GetNoteAttachment(const std::string& identifier, const std::string& account,
                                                    Json::Value& entry, Json::Value& notes_media) {
  SqliteStatement& row = attachment_.Get();
  if (!LookUp(row, identifier)) return Outcome::Unreadable;
  const std::string uti = row.ColumnText(0);
  if (Contains(uti, "gallery")) return Outcome::Gallery;

  const MediaKind kind = GetNoteMediaType(uti);
  entry["type"_key] = std::to_string(static_cast<int>(kind));
  entry["content_data"_key] = identifier;
  entry["media_type"_key] = MapNoteMediaType(kind);
  if (kind != MediaKind::Image && kind != MediaKind::Video) return Outcome::WithoutFiles;
  if (!by_height_.Get() || !(kind == MediaKind::Image ? image_ : video_).Get()) return Outcome::Unreadable;

  const Attachment attachment{identifier, account, row.ColumnText(1)};
  if (kind == MediaKind::Image) {
    GetNoteImageMedia(attachment, entry);
    AddImagePreviews(attachment, entry);
  } else {
    GetNotePreviewMedia(attachment, entry, notes_media);
  }
  return Outcome::WithFiles;
}

// A drawing has no file of its own; the app renders it to a fallback image.
void Attachments::GetNoteImageMedia(const Attachment& image, Json::Value& entry) {
  SqliteStatement& row = image_.Get();
  if (!LookUp(row, image.identifier)) return;
  const auto add = [&](PathKeys keys, const std::string& path) {
    entry["media_items"_key].append(WithFile(store_, DatedItem(image.date), keys, path));
  };
  if (const std::string file_name = row.ColumnText(1); !file_name.empty()) {
    const std::string media = row.ColumnText(0);
    add(kImageFile, MediaPath(media, "", file_name));
    add(kImageFile, InAccount(image.account, MediaPath(media, row.ColumnText(2), file_name)));
    return;
  }
  const std::string stem = "FallbackImages/" + image.identifier;
  const std::string generation = row.ColumnText(3);
  add(kFallbackImage, stem + ".jpg");
  add(kFallbackImage,
      InAccount(image.account,
                generation.empty() ? stem + ".jpg" : stem + "/" + generation + "/FallbackImage.png"));
}

// The store does not say in which format a preview was saved, so both are named.
void Attachments::AddImagePreviews(const Attachment& image, Json::Value& entry) {
  const auto add = [&](const std::string& stem, const char* first, const char* second) {
    Json::Value item = WithFile(store_, {}, kImageFile, stem + first);
    entry["media_items"_key].append(WithFile(store_, std::move(item), kSecondPreview, stem + second));
  };
  const std::vector<std::string> previews = GetNotePreviewIdentifier(image.identifier);
  for (const std::string& preview : previews) add("Previews/" + preview, ".jpg", ".png");
  for (const std::string& preview : previews) {
    std::string stem = InAccount(image.account, "Previews/" + preview);
    if (const std::string generation = GetNoteGeneration(preview); generation.empty()) {
      add(stem, ".jpg", ".png");
    } else {
      add(stem.append("/").append(generation), "/Preview.png", "/Preview.jpeg");
    }
  }
}

void Attachments::GetNotePreviewMedia(const Attachment& video, Json::Value& entry, Json::Value& notes_media) {
  SqliteStatement& row = video_.Get();
  const std::string file = LookUp(row, video.identifier)
                               ? MediaPath(row.ColumnText(0), row.ColumnText(2), row.ColumnText(1))
                               : "Media/";
  const auto add_thumbnail = [&](Json::Value& item, const std::string& path) {
    Json::Value thumbnail = WithFile(store_, DatedItem(""), kMediaFile, path);
    thumbnail["media_type"_key] = MapNoteMediaType(MediaKind::Image);
    notes_media.append(thumbnail);
    item["video_thumbs"_key].append(std::move(thumbnail));
  };
  const std::vector<std::string> previews = GetNotePreviewIdentifier(video.identifier);

  Json::Value& plain =
      entry["media_items"_key].append(WithFile(store_, DatedItem(video.date), kVideoFile, file));
  for (const std::string& preview : previews) add_thumbnail(plain, "Previews/" + preview + ".png");

  Json::Value& in_account = entry["media_items"_key].append(
      WithFile(store_, DatedItem(video.date), kVideoFile, InAccount(video.account, file)));
  for (const std::string& preview : previews) {
    const std::string generation = GetNoteGeneration(preview);
    const std::string ending = generation.empty() ? ".png" : "/" + generation + "/Preview.png";
    add_thumbnail(in_account, InAccount(video.account, "Previews/" + preview) + ending);
  }
}

// A preview is named after its attachment, as in "IDENTIFIER-1-68x88-0". The smallest comes first.
std::vector<std::string> Attachments::GetNotePreviewIdentifier(const std::string& identifier) {
  for (SqliteStatement& rows = by_height_.Get(); rows.Next();) {
    objects_.emplace(ToLowerAscii(rows.ColumnTextView(0)), std::pair(objects_.size(), rows.ColumnText(0)));
  }
  const std::string prefix = ToLowerAscii(identifier) + "-";
  std::map<size_t, std::string> by_rank;
  for (auto object = objects_.lower_bound(prefix);
       object != objects_.end() && object->first.starts_with(prefix); ++object) {
    by_rank.insert(object->second);
  }
  std::vector<std::string> previews;
  previews.reserve(by_rank.size());
  for (auto& [rank, preview] : by_rank) previews.push_back(std::move(preview));
  return previews;
}

std::string Attachments::GetNoteGeneration(const std::string& preview) {
  std::string generation;
  if (!store_.has_generations) return generation;
  for (generation_.With(preview); generation_.Next();) generation = generation_.ColumnText(0);
  return generation;
}

}  // namespace qx::notes
