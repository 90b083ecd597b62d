#include "personal/notes/icloudnotes.h"

#include <optional>
#include <unordered_map>

#include "common/json.h"
#include "common/sqlite/createtable.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"
#include "common/text.h"
#include "personal/mediatype.h"
#include "personal/notes/contents.h"

namespace qx::notes {
namespace {

// Core Data numbers the account column of each kind of object, differently in each version, and an object
// has at most one of them set. Answers the start of a subquery, to be ended by an object's key and ")".
std::string BuildAccountExpression(std::string_view table_text) {
  constexpr std::string_view kStem = "ZACCOUNT";
  std::string cases;
  for (size_t at = table_text.find(kStem); at != std::string_view::npos;
       at = table_text.find(kStem, at + 1)) {
    const std::string_view name = table_text.substr(at, table_text.find(' ', at) - at);
    if (name.find_first_not_of("0123456789", kStem.size()) != std::string_view::npos) continue;
    cases.append("when ").append(name).append(" is not null then ").append(name).append(" ");
  }
  return (cases.empty() ? "select -1" : "select case " + cases + "else -1 end") +
         " from ZICCLOUDSYNCINGOBJECT where Z_PK = ";
}

// Pieces of SQL about the object `note`.
struct Variant {
  std::string columns;  // the members of a note
  std::string joins;
  std::string is_complete = "datetime IS NOT NULL AND ZICNOTEDATA.ZNOTE IS NOT NULL";
};

Variant FindVariant(SqliteDatabase& database, std::string_view table_text, const std::string& account_of) {
  const auto join_account = [](const std::string& key) {
    return " LEFT JOIN ZICCLOUDSYNCINGOBJECT AS account_object ON account_object.Z_PK = " + key;
  };
  const std::string any_account = "(" + account_of + "note.Z_PK)";
  constexpr const char* kIsLock = ", note.ZISPASSWORDPROTECTED AS is_lock";
  Variant variant{.columns =
                      "ZICNOTEDATA.ZNOTE AS id, " + TimeSql("note.ZMODIFICATIONDATE1") + R"( AS datetime,
                             note.ZTITLE1 AS title, note.ZSNIPPET AS snippet, account_object.ZNAME AS account)"};

  if (Contains(table_text, "ZFOLDER ")) {  // Notes name their folder, and are deleted by moving them.
    variant.columns += kIsLock;
    variant.columns += R"(, folder_object.ZTITLE2 AS folder, note.ZIDENTIFIER AS ZIDENTIFIER,
                          account_object.ZIDENTIFIER AS account_id)";
    variant.joins = " LEFT JOIN ZICCLOUDSYNCINGOBJECT AS folder_object ON folder_object.Z_PK = note.ZFOLDER" +
                    join_account(any_account);
    variant.is_complete += " AND note.ZIDENTIFIER IS NOT NULL";
    return variant;
  }
  if (Contains(table_text, "ZISPASSWORDPROTECTED ")) variant.columns += kIsLock;  // The oldest cannot lock.
  variant.columns += ", note.ZMARKEDFORDELETION AS marked_for_deletion";
  variant.joins =
      join_account(TableHasColumn(database, kObjectTable, "ZACCOUNT2") ? "note.ZACCOUNT2" : any_account);
  return variant;
}

void TagIfDeleted(bool is_recovered, Json::Value& note) {
  if (is_recovered || MemberText(note, "folder") == "Recently Deleted" ||
      MemberInt64(note, "marked_for_deletion") != 0) {
    TagDeleted(note);
  }
}

Json::Value& Notes(Json::Value& result) {
  return result["iCloud_notes"_key]["notes"_key];
}

void AppendNote(Json::Value note, Json::Value& result) {
  Notes(result).append(std::move(note));
}

// The notes that have a body, one of each id: that of its first row, unless that row gives the note nothing
// and a later one does. A body that lost its note has no id, and is always kept.
class NotesById {
 public:
  explicit NotesById(Json::Value& result) : result_(result) {}

  void Add(const std::string& id, Json::Value note, bool is_empty) {
    if (id.empty()) return AppendNote(std::move(note), result_);
    const auto [first, is_new] = empty_at_.try_emplace(id);
    if (is_new) {
      if (is_empty) first->second = Notes(result_).size();
      AppendNote(std::move(note), result_);
    } else if (!is_empty && first->second) {
      Notes(result_)[*first->second] = std::move(note);
      first->second.reset();
    }
  }

 private:
  Json::Value& result_;
  // For each id reported, where its note lies while that note is one that holds nothing.
  std::unordered_map<std::string, std::optional<Json::ArrayIndex>> empty_at_;
};

void ReadNotesWithBodies(JobRun& run, const Store& store, const Variant& variant, Json::Value& result) {
  const std::string sql = "SELECT " + variant.columns + R"(, ZICNOTEDATA.ZDATA, note.is_deleted
      FROM ZICNOTEDATA LEFT JOIN ZICCLOUDSYNCINGOBJECT AS note ON ZICNOTEDATA.ZNOTE = note.Z_PK)" +
                          variant.joins + " WHERE (" + variant.is_complete +
                          ") OR ZICNOTEDATA.ZDATA IS NOT NULL";
  SqliteStatement rows = run.QueryRecords(store.database, "ZICNOTEDATA", {sql}, {QueryLog::Silent});
  const int body = rows.ColumnCount() - 2;
  const int is_deleted = body + 1;

  Contents contents(store, result);
  NotesById notes(result);
  while (run.NextRow(rows)) {
    Json::Value note = RowToJson(rows, 0, body);
    // A body may outlive the object of its note.
    TagIfDeleted(rows.ColumnIsNull(is_deleted) || rows.ColumnInt64(is_deleted) != 0, note);
    const std::string id = JsonText(note["id"_key]);  // Such a note has the member too, as null.
    contents.AddTo(note, rows.ColumnBlob(body));
    // A note that the user emptied is still a note, and stays one in "Recently Deleted" once deleted.
    const bool is_empty =
        !HasMember(note, "title") && !HasMember(note, "snippet") && !HasMember(note, "contents");
    if (is_empty) note["contents"_key] = Json::arrayValue;
    notes.Add(id, std::move(note), is_empty);
  }
}

void ReadNotesWithoutBodies(JobRun& run, const Store& store, const Variant& variant, Json::Value& result) {
  const std::string sql = "SELECT " + variant.columns + R"(, note.is_deleted
      FROM ZICCLOUDSYNCINGOBJECT AS note LEFT JOIN ZICNOTEDATA ON ZICNOTEDATA.ZNOTE = note.Z_PK)" +
                          variant.joins +
                          " WHERE id IS NULL AND (length(title) != 0 OR length(snippet) != 0)";
  SqliteStatement rows = run.QueryRecords(store.database, kObjectTable, {sql}, {QueryLog::Silent});
  const int is_deleted = rows.ColumnCount() - 1;
  while (run.NextRow(rows)) {
    Json::Value note = RowToJson(rows, 0, is_deleted);
    TagIfDeleted(rows.ColumnInt64(is_deleted) != 0, note);
    AppendNote(std::move(note), result);
  }
}

void ReadMediaFiles(JobRun& run, const Store& store, const std::string& account_of, Json::Value& result) {
  enum Column { kDate, kGeneration, kFileName, kMedia, kAccount };
  if (!CheckIsTableExist(store.database, kObjectTable)) return;
  const std::string sql = "SELECT " + TimeSql("attachment.ZCREATIONDATE") + ", " +
                          store.Generation("media.ZGENERATION1") + R"(,
              media.ZFILENAME, media.ZIDENTIFIER, account.ZIDENTIFIER
       FROM ZICCLOUDSYNCINGOBJECT AS media
       LEFT JOIN ZICCLOUDSYNCINGOBJECT AS attachment ON attachment.Z_PK = media.ZATTACHMENT1
       LEFT JOIN ZICCLOUDSYNCINGOBJECT AS note ON note.Z_PK = attachment.ZNOTE
       LEFT JOIN ZICCLOUDSYNCINGOBJECT AS account ON account.Z_PK = ()" +
                          account_of + "note.Z_PK) WHERE media.ZFILENAME IS NOT NULL";
  SqliteStatement rows = Query(store.database, sql);
  while (run.NextRow(rows)) {
    const std::string media = rows.ColumnText(kMedia);
    const std::string file_name = rows.ColumnText(kFileName);
    Json::Value item;
    item["date_time"_key] = rows.ColumnText(kDate);
    item["media_type"_key] = MediaTypeOfName(file_name).value_or(0);
    const std::string in_account =
        InAccount(rows.ColumnText(kAccount), MediaPath(media, rows.ColumnText(kGeneration), file_name));
    Json::Value& files = NotesMedia(result);
    files.append(WithFile(store, item, kMediaFile, MediaPath(media, "", file_name)));
    files.append(WithFile(store, std::move(item), kMediaFile, in_account));
  }
}

}  // namespace

void ReadICloudNotes(JobRun& run, SqliteDatabase& database, const std::string& backup_folder,
                     Json::Value& result) {
  EnsureIsDeletedColumn(database, {kObjectTable});
  EnsureIndex(database, kObjectTable, {"ZIDENTIFIER"});
  EnsureIndex(database, kObjectTable, {"ZPARENTATTACHMENT"});
  EnsureIndex(database, "ZICNOTEDATA", {"ZNOTE"});

  const Store store{database, Backup(backup_folder), TableHasColumn(database, kObjectTable, "ZGENERATION1")};
  const std::string table_text = GetCreateTableSql(database, kObjectTable);
  const std::string account_of = BuildAccountExpression(table_text);
  const Variant variant = FindVariant(database, table_text, account_of);
  ReadNotesWithBodies(run, store, variant, result);
  ReadNotesWithoutBodies(run, store, variant, result);
  ReadMediaFiles(run, store, account_of, result);
}

}  // namespace qx::notes
