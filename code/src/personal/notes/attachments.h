// An attachment of a note: its kind, and for a picture or a video every file that the app keeps for it.
#pragma once

#include <map>
#include <vector>

#include "common/sqlite/sidetable.h"
#include "personal/notes/store.h"

namespace qx::notes {

// The numbers are the "type" of an attachment's entry.
enum class MediaKind { Image = 2, Video = 4, Audio = 5, Other = 6 };

MediaKind GetNoteMediaType(std::string_view uti);

class Attachments {
 public:
  enum class Outcome { Unreadable, Gallery, WithoutFiles, WithFiles };

  explicit Attachments(const Store& store);

  // Fills `entry`, but not for a gallery. The thumbnails of a video are also appended to `notes_media`.
  Outcome GetNoteAttachment(const std::string& identifier, const std::string& account, Json::Value& entry,
                            Json::Value& notes_media);

 private:
  struct Attachment {
    const std::string& identifier;
    const std::string& account;
    std::string date;
  };

  void GetNoteImageMedia(const Attachment& image, Json::Value& entry);
  void AddImagePreviews(const Attachment& image, Json::Value& entry);
  void GetNotePreviewMedia(const Attachment& video, Json::Value& entry, Json::Value& notes_media);
  std::vector<std::string> GetNotePreviewIdentifier(const std::string& identifier);
  std::string GetNoteGeneration(const std::string& preview);

  const Store& store_;
  LazyQuery attachment_;
  LazySideQuery image_;
  LazySideQuery video_;
  SqliteStatement generation_;
  LazySideQuery by_height_;
  // The rows of `by_height_` with their ranks, by identifier in lower case. Read when first needed.
  std::multimap<std::string, std::pair<size_t, std::string>> objects_;
};

}  // namespace qx::notes
