#include "personal/notes/legacynotes.h"

#include "common/json.h"
#include "common/lookup.h"
#include "common/manifest.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"
#include "common/sqlite/sidetable.h"
#include "common/text.h"
#include "personal/notes/store.h"

namespace qx::notes {
namespace {

constexpr std::string_view kAttachmentFolders = "Library/Notes/attachments/x-coredata:";

constexpr int kNoteKey = 3;
constexpr int kIsDeleted = 4;
std::string NotesQuery() {
  return "SELECT ZTITLE AS title, " + TimeSql("ZMODIFICATIONDATE") +
         R"( AS datetime, ZCONTENT AS content, ZNOTE.Z_PK, ZNOTE.is_deleted
          FROM ZNOTE LEFT JOIN ZNOTEBODY ON ZNOTE.ZBODY = ZNOTEBODY.Z_PK)";
}

constexpr int kAttachmentKey = 2;
constexpr std::string_view kAttachmentsQuery =
    "SELECT ZFILENAME AS filename, ZCONTENTID AS content_id, Z_PK FROM ZNOTEATTACHMENT WHERE ZNOTE = ?";

using FileIds = std::unordered_map<std::string, std::string>;

// An attachment's folder is its Core Data address, which ends in "p" and its key; what precedes that is not
// in the store. So the files go by the endings of their paths, such as "p12/photo.jpg", in lower case.
FileIds ReadFileIds(SqliteDatabase& manifest) {
  FileIds ids;
  if (manifest.handle() == nullptr) return ids;
  const auto files = SearchManifest(manifest, {.path_like = std::string(kAttachmentFolders) + "%"});
  if (!files) return ids;
  for (const ManifestFile& file : *files) {
    const std::string path = ToLowerAscii(file.relative_path);
    for (size_t at = path.find('p', kAttachmentFolders.size()); at != std::string::npos;
         at = path.find('p', at + 1)) {
      const size_t key_end = path.find_first_not_of("0123456789", at + 1);
      if (key_end != std::string::npos && path[key_end] == '/') {
        ids.try_emplace(path.substr(at), file.file_id);
      }
    }
  }
  return ids;
}

class LegacyAttachments {
 public:
  LegacyAttachments(SqliteDatabase& database, SqliteDatabase& manifest, const std::string& backup_folder)
      : manifest_(manifest), backup_(backup_folder, /*has_sub_dir=*/true) {
    EnsureIndex(database, "ZNOTEATTACHMENT", {"ZNOTE"});
    rows_ = QuerySideTable(database, kAttachmentsQuery);
  }

  // An array, or null when the note has none.
  Json::Value GetLegacyNoteAttachments(int64_t note) {
    Json::Value attachments;
    for (rows_.With(note); rows_.Next();) {
      if (!file_ids_) file_ids_ = ReadFileIds(manifest_);
      Json::Value attachment = RowToJson(rows_, 0, kAttachmentKey);
      const std::string ending =
          "p" + std::to_string(rows_.ColumnInt64(kAttachmentKey)) + "/" + MemberText(attachment, "filename");
      if (const auto* id = FindIn(*file_ids_, ToLowerAscii(ending))) {
        attachment["path"_key] = backup_.PathOfId(*id);
      }
      if (!attachment.empty()) attachments.append(std::move(attachment));
    }
    return attachments;
  }

 private:
  SqliteDatabase& manifest_;
  Backup backup_;
  SqliteStatement rows_;
  std::optional<FileIds> file_ids_;  // read when first needed
};

}  // namespace

void ReadLegacyNotes(JobRun& run, SqliteDatabase& database, SqliteDatabase& manifest,
                     const std::string& backup_folder, Json::Value& result) {
  LegacyAttachments attachments(database, manifest, backup_folder);
  EnsureIsDeletedColumn(database, {"ZNOTE"});
  SqliteStatement rows = run.QueryRecords(database, "ZNOTE", {NotesQuery()}, {QueryLog::Silent});
  while (run.NextRow(rows)) {
    Json::Value& note = result["Other_note"_key].append(RowToJson(rows, 0, kNoteKey));
    note["attached_pictures"_key] = attachments.GetLegacyNoteAttachments(rows.ColumnInt64(kNoteKey));
    note["account"_key] = "Other";
    if (rows.ColumnInt64(kIsDeleted) != 0) TagDeleted(note);
  }
}

}  // namespace qx::notes
