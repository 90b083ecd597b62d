// The "contents" of an iCloud-era note: its text, attachments, galleries and tables, and its thumbnail.
#pragma once

#include <unordered_map>

#include "personal/notes/attachments.h"
#include "personal/notes/body.h"

namespace qx::notes {

class Contents {
 public:
  // Videos add their thumbnails to the media list of `result`.
  Contents(const Store& store, Json::Value& result);

  // `note` has its "id" and "account_id", if any. It gets "contents" when there are any.
  void AddTo(Json::Value& note, ByteView compressed_body);

 private:
  struct Note {
    Json::Value& object;
    std::string id;
    std::string account;
    bool has_media = false;

    Json::Value NewEntry() const;
    void Append(Json::Value entry) const;
    void AppendText(std::string_view text) const;
  };

  // An item that the store cannot answer for is left out; the text around it is in the body, and stays.
  void AddItem(const ContentItem& item, Note& note);
  void AddAttachment(const std::string& identifier, Note& note);
  void GetNoteGalleryAttachments(const std::string& identifier, const Note& note);
  void GetNoteTableSummary(const std::string& identifier, const Note& note);

  void GetNoteThumbnail(const Note& note);

  const Store& store_;
  Json::Value& result_;
  Attachments attachments_;
  LazySideQuery gallery_title_;
  LazySideQuery gallery_members_;
  SqliteStatement thumbnail_;
  LazySideQuery all_summaries_;
  // By each identifier, in lower case, that an object's own contains. Read when first needed.
  std::unordered_map<std::string, std::string> summaries_;
};

// The list of all files, which asking for it creates as null.
inline Json::Value& NotesMedia(Json::Value& result) {
  return result["iCloud_notes"]["notes_media"];
}

}  // namespace qx::notes
