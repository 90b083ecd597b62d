#include "personal/notes/contents.h"

#include <algorithm>

#include "common/json.h"
#include "common/sqlite/sidetable.h"
#include "common/text.h"
#include "personal/mediatype.h"

namespace qx::notes {
namespace {

// The "type" of an entry.
constexpr const char* kTextType = "1";
constexpr const char* kThumbnailType = "2";
constexpr const char* kTableType = "3";

constexpr int32_t kVideoMediaType = 2;

constexpr const char* kGalleryTitleQuery = "SELECT ZTITLE FROM ZICCLOUDSYNCINGOBJECT WHERE ZIDENTIFIER = ?";
constexpr const char* kGalleryMembersQuery = R"(
    SELECT member.ZIDENTIFIER
    FROM ZICCLOUDSYNCINGOBJECT AS gallery
    LEFT JOIN ZICCLOUDSYNCINGOBJECT AS member ON member.ZPARENTATTACHMENT = gallery.Z_PK
    WHERE gallery.ZIDENTIFIER = ?)";
constexpr const char* kThumbnailQuery = R"(
    SELECT media.ZIDENTIFIER, media.ZFILENAME
    FROM ZICCLOUDSYNCINGOBJECT AS note
    CROSS JOIN ZICCLOUDSYNCINGOBJECT AS attachment ON attachment.ZIDENTIFIER = note.ZTHUMBNAILATTACHMENTIDENTIFIER
    CROSS JOIN ZICCLOUDSYNCINGOBJECT AS media ON media.Z_PK = attachment.ZMEDIA
    WHERE note.Z_PK = ? AND media.ZFILENAME IS NOT NULL)";
constexpr const char* kSummariesQuery = "SELECT ZIDENTIFIER, ZSUMMARY FROM ZICCLOUDSYNCINGOBJECT";

}  // namespace

Json::Value Contents::Note::NewEntry() const {
  Json::Value entry;
  entry["row_id"_key] = id;
  return entry;
}

void Contents::Note::Append(Json::Value entry) const {
  object["contents"_key].append(std::move(entry));
}

void Contents::Note::AppendText(std::string_view text) const {
  Json::Value entry = NewEntry();
  entry["type"_key] = kTextType;
  entry["content_data"_key] = JsonString(text);
  Append(std::move(entry));
}

Contents::Contents(const Store& store, Json::Value& result)
    : store_(store),
      result_(result),
      attachments_(store),
      gallery_title_(store.database, kGalleryTitleQuery),
      gallery_members_(store.database, kGalleryMembersQuery),
      thumbnail_(QuerySideTable(store.database, kThumbnailQuery)),
      all_summaries_(store.database, kSummariesQuery) {}

void Contents::AddTo(Json::Value& note, ByteView compressed_body) {
  Note target{note, MemberText(note, "id"), MemberText(note, "account_id")};
  if (const std::optional<Bytes> body = InflateNoteData(compressed_body)) {
    for (const ContentItem& item : ParseNoteBody(*body)) AddItem(item, target);
  }
  if (!target.has_media) GetNoteThumbnail(target);
}

void Contents::AddItem(const ContentItem& item, Note& note) {
  switch (item.kind) {
    case ContentItem::Kind::Text:
      return note.AppendText(TrimLeadingSpace(item.data));
    case ContentItem::Kind::Attachment:
      return AddAttachment(item.data, note);
    case ContentItem::Kind::Table:
      return GetNoteTableSummary(item.data, note);
  }
}

void Contents::AddAttachment(const std::string& identifier, Note& note) {
  using enum Attachments::Outcome;
  Json::Value entry = note.NewEntry();
  const auto outcome = attachments_.GetNoteAttachment(identifier, note.account, entry, NotesMedia(result_));
  if (outcome == Unreadable) return;
  if (outcome != WithoutFiles) note.has_media = true;
  if (outcome == Gallery) return GetNoteGalleryAttachments(identifier, note);
  note.Append(std::move(entry));
}

// A scanned document is a gallery of its pages.
void Contents::GetNoteGalleryAttachments(const std::string& identifier, const Note& note) {
  SqliteStatement& title = gallery_title_.Get().With(identifier);
  if (title.Next() && !title.ColumnTextView(0).empty()) note.AppendText(title.ColumnTextView(0));

  for (SqliteStatement& members = gallery_members_.Get().With(identifier); members.Next();) {
    Json::Value entry = note.NewEntry();
    const auto outcome =
        attachments_.GetNoteAttachment(members.ColumnText(0), note.account, entry, NotesMedia(result_));
    if (outcome != Attachments::Outcome::Unreadable) note.Append(std::move(entry));
  }
}

void Contents::GetNoteTableSummary(const std::string& identifier, const Note& note) {
  SqliteStatement& rows = all_summaries_.Get();
  if (!rows) return;
  while (rows.Next()) {
    const std::string object = ToLowerAscii(rows.ColumnTextView(0));
    for (size_t at = FindIdentifier(object, 0); at != std::string::npos;
         at = FindIdentifier(object, at + 1)) {
      summaries_.try_emplace(object.substr(at, kIdentifierLength), rows.ColumnTextView(1));
    }
  }
  Json::Value entry = note.NewEntry();
  entry["type"_key] = kTableType;
  entry["content_data"_key] = identifier;
  entry["table_summary"_key] = summaries_[ToLowerAscii(identifier)];
  note.Append(std::move(entry));
}

// The file that the app shows for the note in its list. It is the only trace of a picture whose body is lost.
void Contents::GetNoteThumbnail(const Note& note) {
  if (!thumbnail_.With(note.id).Next()) return;
  const std::string file_name = thumbnail_.ColumnText(1);
  if (file_name.empty()) return;
  const int32_t media_type = MediaTypeOfName(file_name).value_or(0);
  const PathKeys keys = media_type == kVideoMediaType ? kVideoFile : kImageFile;
  const std::string path = MediaPath(thumbnail_.ColumnText(0), "", file_name);

  Json::Value entry = note.NewEntry();
  entry["type"_key] = kThumbnailType;
  entry["content_data"_key] = file_name;
  entry["media_type"_key] = media_type;
  entry["media_items"_key].append(WithFile(store_, {}, keys, path));
  entry["media_items"_key].append(WithFile(store_, {}, keys, InAccount(note.account, path)));
  note.Append(std::move(entry));
}

}  // namespace qx::notes
