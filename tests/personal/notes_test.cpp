#include <zlib.h>

#include "common/backup.h"
#include "common/json.h"
#include "common/text.h"
#include "personal/notes/attachments.h"
#include "personal/notes/body.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

using notes::ContentItem;
using Kind = ContentItem::Kind;

constexpr int32_t kKind = 8;
constexpr const char* kTableType = "com.apple.notes.table";
const std::string kFirst = "AAAAAAAA-0000-0000-0000-000000000001";
const std::string kSecond = "BBBBBBBB-0000-0000-0000-000000000002";

Bytes Reference(const std::string& identifier, const char* type = "public.data") {
  return ProtoBytes(5, ProtoBytes(12, ProtoBytes(1, identifier) + ProtoBytes(2, type)));
}

// "@" stands for the placeholder of an attachment.
Bytes Body(std::string_view text, const Bytes& references = "") {
  const Bytes note = ProtoBytes(2, ReplaceString(text, "@", "\uFFFC")) + references;
  return ProtoNumber(1, 0) + ProtoBytes(2, ProtoNumber(1, 0) + ProtoBytes(3, note));
}

Bytes Compress(const Bytes& bytes, int level = Z_DEFAULT_COMPRESSION) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  Bytes blob(size, '\0');
  compress2(reinterpret_cast<Bytef*>(blob.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
            static_cast<uLong>(bytes.size()), level);
  return blob.substr(0, size);
}

TEST(NoteBody, InflatesOnlyWholeStreamsOfTheTwoKnownFormsUpToTheLimit) {
  const Bytes text(100000, 'a');
  const Bytes blob = Compress(text);
  const Bytes gzip("\x1F\x8B\x08\0\0\0\0\0\0\x03\x4B\x04\0\x43\xBE\xB7\xE8\x01\0\0\0", 21);

  EXPECT_EQ(notes::InflateNoteData(gzip), "a");
  EXPECT_EQ(notes::InflateNoteData(blob, text.size()), text);
  EXPECT_FALSE(notes::InflateNoteData(blob, text.size() - 1));
  EXPECT_FALSE(notes::InflateNoteData(blob, 1000));
  EXPECT_FALSE(notes::InflateNoteData(blob.substr(0, blob.size() - 1)));
  EXPECT_FALSE(notes::InflateNoteData(Compress(text, Z_BEST_COMPRESSION)));
}

TEST(NoteBody, PairsPlaceholdersWithReferencesAndFiltersTheText) {
  const Bytes both = Reference(kFirst) + Reference(kSecond, kTableType);
  const ContentItem attachment{Kind::Attachment, kFirst};
  const ContentItem table{Kind::Table, kSecond};
  const auto text = [](const char* run) { return ContentItem{Kind::Text, run}; };
  const std::pair<Bytes, std::vector<ContentItem>> cases[] = {
      {Body("a@b@c", both), {text("a"), attachment, text("b"), table, text("c")}},
      {Body("@@", both), {attachment, text(""), table}},
      {Body("a@", both), {text("a"), attachment}},
      {Body("@a@b", Reference(kFirst)), {attachment, text("a"), text("b")}},
      {Body(kSecond + "@", both), {text(kSecond.c_str()), attachment}},
      {Body("\a\x7F\u0085\uFFFD\x80\t\né世😀\xE4\xB8"), {text("\t\né世😀")}},
      {ProtoNumber(300, 1) + "\x0D....\x09........" + Body("far"), {text("far")}},
      {Body("cut").substr(0, Body("cut").size() - 1), {}},
      {"\x0B" + Body("after an unknown type"), {}},
      {"\x12\x80", {}},
  };
  for (const auto& [body, items] : cases) EXPECT_TRUE(notes::ParseNoteBody(body) == items) << SqlBlob(body);
}

TEST(NoteAttachment, TakesRmForAVideoOnlyAsAWord) {
  using enum notes::MediaKind;
  for (const auto& [uti, kind] :
       {std::pair("org.openxmlformats.wordprocessingml.document", Other), std::pair("com.real.rm", Video),
        std::pair("com.apple.quicktime-movie", Video), std::pair("public.mpeg-4", Video),
        std::pair("com.apple.m4a-audio", Audio), std::pair("com.apple.paper", Image), std::pair("", Other)}) {
    EXPECT_EQ(notes::GetNoteMediaType(uti), kind) << uti;
  }
}

constexpr const char* kNewest =
    "ZFOLDER INTEGER, ZISPASSWORDPROTECTED INTEGER, ZACCOUNT3 INTEGER, ZACCOUNT4 INTEGER";
const std::string kWithGenerations =
    kNewest + std::string(", ZGENERATION VARCHAR, ZGENERATION1 VARCHAR, ZFALLBACKIMAGEGENERATION VARCHAR");

std::string Insert(const std::string& columns, const std::string& rows) {
  const std::string values = ReplaceString(ReplaceString(rows, "FIRST", kFirst), "SECOND", kSecond);
  return "INSERT INTO ZICCLOUDSYNCINGOBJECT (" + columns + ") VALUES " + values + ";";
}

std::string InsertBody(const std::string& note, const Bytes& body) {
  return "INSERT INTO ZICNOTEDATA (ZNOTE, ZDATA) VALUES (" + note + ", " + SqlBlob(Compress(body)) + ");";
}

// The note 3, in the folder 2 of the account 1.
std::string InsertNote(const Bytes& body) {
  return Insert("Z_PK, ZIDENTIFIER, ZNAME, ZTITLE2", "(1, 'ACC', 'iCloud', NULL), (2, 'F', NULL, 'Notes')") +
         Insert(
             "Z_PK, ZIDENTIFIER, ZTITLE1, ZMODIFICATIONDATE1, ZFOLDER, ZACCOUNT3, ZACCOUNT4, "
             "ZISPASSWORDPROTECTED",
             "(3, 'N', 'Trip', 60, 2, 1, 2, 0)") +
         InsertBody("3", body);
}

class Notes : public HostTest {
 protected:
  std::string MakeStore(const std::string& variant_columns, const std::string& script) {
    return MakeDatabase(std::to_string(++stores_) + "/NoteStore.sqlite", R"(
        CREATE TABLE ZICNOTEDATA (Z_PK INTEGER PRIMARY KEY, ZNOTE INTEGER, ZDATA BLOB);
        CREATE TABLE ZICCLOUDSYNCINGOBJECT (Z_PK INTEGER PRIMARY KEY, ZIDENTIFIER VARCHAR, ZNAME VARCHAR,
            ZTITLE VARCHAR, ZTITLE1 VARCHAR, ZTITLE2 VARCHAR, ZSNIPPET VARCHAR, ZSUMMARY VARCHAR, ZTYPEUTI VARCHAR,
            ZMODIFICATIONDATE1 TIMESTAMP, ZCREATIONDATE TIMESTAMP, ZMARKEDFORDELETION INTEGER, ZHEIGHT FLOAT,
            ZFILENAME VARCHAR, ZMEDIA INTEGER, ZNOTE INTEGER, ZATTACHMENT1 INTEGER, ZPARENTATTACHMENT INTEGER,
            ZTHUMBNAILATTACHMENTIDENTIFIER VARCHAR, ZACCOUNTTYPE INTEGER, )" +
                                                                             variant_columns + ");" + script);
  }
  std::string MakeLegacyStore(const std::string& script = "") {
    return MakeDatabase(std::to_string(++stores_) + "/notes.sqlite", R"(
        CREATE TABLE ZNOTE (Z_PK INTEGER PRIMARY KEY, ZTITLE VARCHAR, ZMODIFICATIONDATE TIMESTAMP, ZBODY INTEGER);
        CREATE TABLE ZNOTEBODY (Z_PK INTEGER PRIMARY KEY, ZCONTENT VARCHAR);
        CREATE TABLE ZNOTEATTACHMENT (Z_PK INTEGER PRIMARY KEY, ZNOTE INTEGER, ZFILENAME VARCHAR, ZCONTENTID VARCHAR);
        INSERT INTO ZNOTE VALUES (1, 'Old', 60, 7);
        INSERT INTO ZNOTEBODY VALUES (7, '<p>Old</p>');)" + script);
  }

  Request NotesRequest(const std::string& icloud, const std::string& legacy = "") {
    return NewRequest(9)
        .Primary("icloud_note_file_path", icloud)
        .Primary("other_note_file_path", legacy)
        .Primary("manifest_file_path", Manifest())
        .Param(backup());
  }
  Json::Value Read(const std::string& variant_columns, const std::string& script) {
    return Package(NotesRequest(MakeStore(variant_columns, script)), kKind)["iCloud_notes"];
  }

  // The expected JSON, in which "=path" is the place in the backup of that file of the app.
  Json::Value Expect(const std::string& json) const {
    return WithBackupPaths(JsonOf(ReplaceString(ReplaceString(json, "FIRST", kFirst), "SECOND", kSecond)));
  }

 private:
  Json::Value WithBackupPaths(Json::Value value) const {
    for (Json::Value& member : value) member = WithBackupPaths(member);
    if (!value.isString() || !value.asString().starts_with('=')) return value;
    return ResolveBackupFilePath(
        backup(), GetBackupFileId("AppDomainGroup-group.com.apple.notes", value.asString().substr(1)));
  }

  int stores_ = 0;
};

TEST_F(Notes, ReportsTextDocumentsTablesAndTheThumbnail) {
  const Json::Value result = Read(
      kNewest, InsertNote(Body(" \nTrip @ @", Reference(kFirst) + Reference(kSecond, kTableType))) +
                   Insert("Z_PK, ZIDENTIFIER, ZTYPEUTI, ZMEDIA, ZNOTE, ZCREATIONDATE",
                          "(4, 'FIRST', 'com.adobe.pdf', 5, 3, 0)") +
                   Insert("Z_PK, ZIDENTIFIER, ZFILENAME, ZATTACHMENT1", "(5, 'M', 'map.PDF', 4)") +
                   Insert("ZIDENTIFIER, ZSUMMARY", "(lower('x-SECOND'), 'Day Place'), ('SECOND', 'Later')") +
                   "UPDATE ZICCLOUDSYNCINGOBJECT SET ZTHUMBNAILATTACHMENTIDENTIFIER = '" + kFirst +
                   "' WHERE Z_PK = 3");

  EXPECT_EQ(result, Expect(R"({
      "notes": [{
        "id": 3, "title": "Trip", "datetime": "01-01-2001 00:01:00", "is_lock": 0, "folder": "Notes",
        "account": "iCloud", "account_id": "ACC", "ZIDENTIFIER": "N", "contents": [
          {"row_id": "3", "type": "1", "content_data": "Trip "},
          {"row_id": "3", "type": "6", "content_data": "FIRST", "media_type": 3},
          {"row_id": "3", "type": "1", "content_data": ""},
          {"row_id": "3", "type": "3", "content_data": "SECOND", "table_summary": "Day Place"},
          {"row_id": "3", "type": "2", "content_data": "map.PDF", "media_type": 3, "media_items": [
            {"media_add_path_jpg": "Media/M/map.PDF", "backup_add_media_jpg": "=Media/M/map.PDF"},
            {"media_add_path_jpg": "Accounts/ACC/Media/M/map.PDF",
             "backup_add_media_jpg": "=Accounts/ACC/Media/M/map.PDF"}]}]}],
      "notes_media": [
        {"date_time": "01-01-2001 00:00:00", "media_type": 3, "media_path": "Media/M/map.PDF",
         "backup_media": "=Media/M/map.PDF"},
        {"date_time": "01-01-2001 00:00:00", "media_type": 3, "media_path": "Accounts/ACC/Media/M/map.PDF",
         "backup_media": "=Accounts/ACC/Media/M/map.PDF"}]})"));
}

TEST_F(Notes, NamesEveryPlaceOfAPictureAndItsPreviewsFromTheSmallestUp) {
  const Json::Value contents =
      Read(kWithGenerations,
           InsertNote(Body("@", Reference(kFirst))) +
               Insert("ZIDENTIFIER, ZTYPEUTI, ZMEDIA, ZGENERATION1", "('FIRST', 'public.jpeg', 9, 'G')") +
               Insert("Z_PK, ZIDENTIFIER, ZFILENAME", "(9, 'M', 'a.jpg')") +
               Insert("ZIDENTIFIER, ZHEIGHT, ZGENERATION",
                      "('FIRST-1', 300, NULL), ('FIRST-2', 80, 'P')"))["notes"][0]["contents"];

  ASSERT_EQ(contents.size(), 1U);
  EXPECT_EQ(contents[0]["type"], "2");
  EXPECT_EQ(JsonArray(Column(contents[0]["media_items"], "media_add_path_jpg")), Expect(R"([
      "Media/M/a.jpg", "Accounts/ACC/Media/M/G/a.jpg", "Previews/FIRST-2.jpg", "Previews/FIRST-1.jpg",
      "Accounts/ACC/Previews/FIRST-2/P/Preview.png", "Accounts/ACC/Previews/FIRST-1.jpg"])"));
  EXPECT_EQ(JsonArray(Column(contents[0]["media_items"], "backup_add_media_png")), Expect(R"([
      "", "", "=Previews/FIRST-2.png", "=Previews/FIRST-1.png",
      "=Accounts/ACC/Previews/FIRST-2/P/Preview.jpeg", "=Accounts/ACC/Previews/FIRST-1.png"])"));
}

TEST_F(Notes, ListsAVideosThumbnailsWithItAndAmongTheMedia) {
  const Json::Value result = Read(
      kWithGenerations, InsertNote(Body("@", Reference(kFirst))) +
                            Insert("ZIDENTIFIER, ZTYPEUTI, ZMEDIA, ZCREATIONDATE",
                                   "('FIRST', 'com.apple.quicktime-movie', 9, 0)") +
                            Insert("Z_PK, ZIDENTIFIER, ZFILENAME, ZGENERATION1", "(9, 'M', 'a.mov', 'G')") +
                            Insert("ZIDENTIFIER, ZGENERATION", "('FIRST-1', 'P')"));

  EXPECT_EQ(result["notes"][0]["contents"], Expect(R"([
      {"row_id": "3", "type": "4", "content_data": "FIRST", "media_type": 2, "media_items": [
        {"date_time": "01-01-2001 00:00:00", "media_video_path": "Media/M/G/a.mov",
         "backup_video_media": "=Media/M/G/a.mov", "video_thumbs": [
           {"date_time": "", "media_type": 0, "media_path": "Previews/FIRST-1.png",
            "backup_media": "=Previews/FIRST-1.png"}]},
        {"date_time": "01-01-2001 00:00:00", "media_video_path": "Accounts/ACC/Media/M/G/a.mov",
         "backup_video_media": "=Accounts/ACC/Media/M/G/a.mov", "video_thumbs": [
           {"date_time": "", "media_type": 0, "media_path": "Accounts/ACC/Previews/FIRST-1/P/Preview.png",
            "backup_media": "=Accounts/ACC/Previews/FIRST-1/P/Preview.png"}]}]}])"));
  EXPECT_EQ(JsonArray(Column(result["notes_media"], "media_path")),
            Expect(R"(["Previews/FIRST-1.png", "Accounts/ACC/Previews/FIRST-1/P/Preview.png",
                       "Media/M/a.mov", "Accounts//Media/M/G/a.mov"])"));
}

TEST_F(Notes, UnfoldsAGalleryIntoItsTitleAndPages) {
  const Json::Value result = Read(
      kWithGenerations,
      InsertNote(Body("@", Reference(kFirst))) +
          Insert("Z_PK, ZIDENTIFIER, ZTYPEUTI, ZTITLE", "(9, 'FIRST', 'com.apple.notes.gallery', 'Lease')") +
          Insert("ZIDENTIFIER, ZTYPEUTI, ZPARENTATTACHMENT, ZFALLBACKIMAGEGENERATION",
                 "('P1', 'public.jpeg', 9, '3'), ('P2', 'public.jpeg', 9, NULL)"));

  const Json::Value& contents = result["notes"][0]["contents"];
  EXPECT_THAT(Column(contents, "content_data"), ElementsAre("Lease", "P1", "P2"));
  EXPECT_THAT(Column(contents[1]["media_items"], "media_draw_path"),
              ElementsAre("FallbackImages/P1.jpg", "Accounts/ACC/FallbackImages/P1/3/FallbackImage.png"));
  EXPECT_EQ(contents[2]["media_items"][1]["media_draw_path"], "Accounts/ACC/FallbackImages/P2.jpg");
  EXPECT_TRUE(result.isMember("notes_media") && result["notes_media"].isNull());
}

TEST_F(Notes, LosesOnlyTheItemThatNeedsAMissingColumnAndLogsIt) {
  const std::string note = InsertNote(Body("a@b@c", Reference(kFirst) + Reference(kSecond, kTableType))) +
                           Insert("ZIDENTIFIER, ZTYPEUTI", "('FIRST', 'public.jpeg')");
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"ZTYPEUTI", {"a", "b", kSecond, "c"}},
      {"ZHEIGHT", {"a", "b", kSecond, "c"}},
      {"ZSUMMARY", {"a", kFirst, "b", "c"}},
      {"ZATTACHMENT1", {"a", kFirst, "b", kSecond, "c"}},  // Only the list of all files needs it.
  };
  for (const auto& [column, items] : cases) {
    const Json::Value result =
        Read(kNewest, note + "ALTER TABLE ZICCLOUDSYNCINGOBJECT DROP COLUMN " + column);
    EXPECT_EQ(Column(result["notes"][0]["contents"], "content_data"), items) << column;
    EXPECT_THAT(LogText(), HasSubstr(column));
  }
}

TEST_F(Notes, KeepsBodiesWithoutNotesAndNotesWithoutBodiesAndTagsTheDeleted) {
  const Json::Value notes =
      Read(kNewest, InsertNote(Body("first")) + InsertBody("3", Body("second")) +
                        InsertBody("NULL", Body("orphan")) + InsertBody("50", "unreadable") +
                        Insert("Z_PK, ZTITLE2", "(4, 'Recently Deleted')") +
                        Insert("ZSNIPPET, ZFOLDER", "('binned', 4), ('bare', 2)"))["notes"];

  ASSERT_EQ(notes.size(), 5U);
  EXPECT_EQ(notes[0]["contents"][0]["content_data"], "first");
  EXPECT_EQ(notes[1], JsonOf(R"({"id": null, "tag": "deleted",
                                 "contents": [{"row_id": "", "type": "1", "content_data": "orphan"}]})"));
  EXPECT_EQ(notes[2], JsonOf(R"({"id": 50, "tag": "deleted", "contents": []})"));
  EXPECT_EQ(notes[3], JsonOf(R"({"snippet": "binned", "folder": "Recently Deleted", "tag": "deleted"})"));
  EXPECT_EQ(notes[4], JsonOf(R"({"snippet": "bare", "folder": "Notes"})"));
}

// A note that the user emptied stays a note, and one deleted after that waits in "Recently Deleted", marked
// for deletion. Both come with empty contents, whether the body holds no text or is not there.
TEST_F(Notes, DeliversANoteWithoutTitleSnippetOrTextLikeAnyOther) {
  const std::string bodies = InsertBody("3", Body("")) + "INSERT INTO ZICNOTEDATA (ZNOTE) VALUES (4);";
  const std::string newest =
      Insert("Z_PK, ZIDENTIFIER, ZNAME, ZTITLE2",
             "(1, 'ACC', 'iCloud', NULL), (2, 'F', NULL, 'Recently Deleted'), (5, 'G', NULL, 'Notes')") +
      Insert(
          "Z_PK, ZIDENTIFIER, ZTITLE1, ZSNIPPET, ZMODIFICATIONDATE1, ZFOLDER, ZACCOUNT3, ZMARKEDFORDELETION, "
          "ZISPASSWORDPROTECTED",
          "(3, 'N', '', '', 60, 2, 1, 1, 0), (4, 'M', NULL, NULL, 120, 5, 1, 0, 0)") +
      bodies;
  const std::string older = Insert("Z_PK, ZNAME", "(1, 'iCloud')") +
                            Insert("Z_PK, ZTITLE1, ZSNIPPET, ZMODIFICATIONDATE1, ZMARKEDFORDELETION",
                                   "(3, '', '', 60, 1), (4, NULL, NULL, 120, 0)") +
                            bodies;
  const std::pair<Json::Value, const char*> variants[] = {
      {Read(kNewest, newest), R"({"notes": [
          {"id": 3, "datetime": "01-01-2001 00:01:00", "is_lock": 0, "folder": "Recently Deleted",
           "account": "iCloud", "account_id": "ACC", "ZIDENTIFIER": "N", "tag": "deleted", "contents": []},
          {"id": 4, "datetime": "01-01-2001 00:02:00", "is_lock": 0, "folder": "Notes", "account": "iCloud",
           "account_id": "ACC", "ZIDENTIFIER": "M", "contents": []}]})"},
      {Read("ZACCOUNT2 INTEGER DEFAULT 1, ZISPASSWORDPROTECTED INTEGER DEFAULT 0", older),
       R"({"notes": [
          {"id": 3, "datetime": "01-01-2001 00:01:00", "is_lock": 0, "account": "iCloud",
           "marked_for_deletion": 1, "tag": "deleted", "contents": []},
          {"id": 4, "datetime": "01-01-2001 00:02:00", "is_lock": 0, "account": "iCloud",
           "marked_for_deletion": 0, "contents": []}]})"},
  };
  for (const auto& [result, expected] : variants) EXPECT_EQ(result, JsonOf(expected)) << expected;

  // Of two bodies of a note, the first one wins, unless it holds nothing and a later one does.
  const Json::Value notes = Read(kNewest, newest + InsertBody("3", Body("kept")))["notes"];
  EXPECT_EQ(Column(notes, "id"), (std::vector<std::string>{"3", "4"}));
  EXPECT_EQ(notes[0]["contents"], JsonOf(R"([{"row_id": "3", "type": "1", "content_data": "kept"}])"));

  const auto legacy = MakeLegacyStore(R"(
      INSERT INTO ZNOTE VALUES (2, '', 60, 8);
      INSERT INTO ZNOTEBODY VALUES (8, ''))");
  EXPECT_EQ(Package(NotesRequest("", legacy), kKind)["Other_note"][1],
            JsonOf(R"({"datetime": "01-01-2001 00:01:00", "account": "Other", "attached_pictures": null})"));
}

TEST_F(Notes, ReadsOlderSchemasAndOnesWithoutAccounts) {
  const std::string note = Insert("Z_PK, ZNAME", "(1, 'iCloud')") +
                           Insert("Z_PK, ZTITLE1, ZMARKEDFORDELETION", "(3, 'Trip', 1)") +
                           InsertBody("3", Body(""));
  const std::pair<const char*, const char*> variants[] = {
      {"ZACCOUNT2 INTEGER DEFAULT 1, ZISPASSWORDPROTECTED INTEGER DEFAULT 1",
       R"("account": "iCloud", "is_lock": 1, "marked_for_deletion": 1, "tag": "deleted")"},
      {"ZACCOUNT2 INTEGER DEFAULT 1", R"("account": "iCloud", "marked_for_deletion": 1, "tag": "deleted")"},
      {"ZOTHER INTEGER", R"("marked_for_deletion": 1, "tag": "deleted")"},
      {"ZFOLDER INTEGER, ZISPASSWORDPROTECTED INTEGER DEFAULT 1", R"("is_lock": 1)"},
  };
  for (const auto& [columns, members] : variants) {
    EXPECT_EQ(Read(columns, note),
              JsonOf(R"({"notes": [{"id": 3, "title": "Trip", )" + std::string(members) + "}]}"))
        << columns;
  }
}

TEST_F(Notes, FindsLegacyAttachmentsByKeyAndLiteralName) {
  const std::string folder = "Library/Notes/attachments/x-coredata:/ID/NoteAttachment/";
  AddBackupFile("HomeDomain", folder + "p14/photo.jpg");
  AddBackupFile("HomeDomain", folder + "p5/a-b.jpg");
  const auto photo = AddBackupFile("HomeDomain", folder + "p4/photo.jpg");
  const auto legacy = MakeLegacyStore(R"(
      INSERT INTO ZNOTE (Z_PK) VALUES (2);
      INSERT INTO ZNOTEATTACHMENT VALUES (4, 1, 'Photo.jpg', 'C4'), (5, 1, 'a_b.jpg', NULL), (6, 2, NULL, NULL))");
  Json::Value expected = JsonOf(R"({"Other_note": [
      {"title": "Old", "datetime": "01-01-2001 00:01:00", "content": "<p>Old</p>", "account": "Other",
       "attached_pictures": [{"filename": "Photo.jpg", "content_id": "C4"}, {"filename": "a_b.jpg"}]},
      {"account": "Other", "attached_pictures": null}]})");
  expected["Other_note"][0]["attached_pictures"][0]["path"] = photo;

  EXPECT_EQ(Package(NotesRequest("", legacy), kKind), expected);
}

TEST_F(Notes, TagsLegacyNotesThatOnlyAnOlderCopyHolds) {
  Configure("ios", "note", "ZNOTE", {"Z_PK:unique", "ZTITLE", "ZBODY"});
  Configure("ios", "note", "ZNOTEBODY", {"Z_PK:unique", "ZCONTENT"});
  const auto older = MakeLegacyStore(R"(
      INSERT INTO ZNOTE (Z_PK, ZTITLE, ZBODY) VALUES (2, 'Gone', 8);
      INSERT INTO ZNOTEBODY VALUES (8, 'was here'))");

  const Json::Value notes = Package(
      NotesRequest("", MakeLegacyStore()).Seconds("other_note_files_path", {older}), kKind)["Other_note"];

  EXPECT_THAT(Column(notes, "title"), ElementsAre("Old", "Gone"));
  EXPECT_THAT(Column(notes, "tag"), ElementsAre("", "deleted"));
  EXPECT_EQ(notes[1]["content"], "was here");
}

// Core Data numbers a note's account column by the version: the fourth on iOS 15, the seventh on macOS 15.
TEST_F(Notes, TheSampleConfigurationKeepsTheAccountOfADeletedNoteOnEveryVersion) {
  UseSampleConfiguration();
  for (const char* account : {"ZACCOUNT3", "ZACCOUNT4", "ZACCOUNT7"}) {
    const std::string columns = kNewest + std::string(", ZACCOUNT7 INTEGER");
    const std::string folders =
        Insert("Z_PK, ZIDENTIFIER, ZNAME, ZTITLE2", "(1, 'ACC', 'iCloud', NULL), (2, 'F', NULL, 'Notes')");
    const auto note = [&](const char* id, const char* key) {
      return Insert("Z_PK, ZIDENTIFIER, ZTITLE1, ZMODIFICATIONDATE1, ZFOLDER, ZISPASSWORDPROTECTED, " +
                        std::string(account),
                    "(" + std::string(id) + ", '" + key + "', 'Trip', 60, 2, 0, 1)") +
             InsertBody(id, Body(key));
    };
    const auto live = MakeStore(columns, folders + note("3", "N"));
    const auto older = MakeStore(columns, folders + note("3", "N") + note("4", "O"));

    const Outcome outcome = Run(NotesRequest(live).Seconds("icloud_note_files_path", {older}));
    const Json::Value notes = outcome.result["iCloud_notes"]["notes"];

    EXPECT_EQ(outcome.answer, QX_OK) << account << LogText();
    EXPECT_THAT(Column(notes, "tag"), ElementsAre("", "deleted")) << account;
    EXPECT_THAT(Column(notes, "account"), ElementsAre("iCloud", "iCloud")) << account;
  }
}

// The notes come in the order of their bodies, and Core Data never gives a body's Z_PK again.
TEST_F(Notes, TheSampleConfigurationPutsADeletedNoteBackInItsPlace) {
  UseSampleConfiguration();
  const std::string folder = Insert("Z_PK, ZIDENTIFIER, ZTITLE2", "(2, 'F', 'Notes')");
  const auto note = [&](const char* id, const char* key, const char* body_id) {
    return Insert("Z_PK, ZIDENTIFIER, ZTITLE1, ZMODIFICATIONDATE1, ZFOLDER",
                  "(" + std::string(id) + ", '" + key + "', '" + key + "', 60, 2)") +
           "INSERT INTO ZICNOTEDATA (Z_PK, ZNOTE, ZDATA) VALUES (" + body_id + ", " + id + ", " +
           SqlBlob(Compress(Body(key))) + ");";
  };
  const auto older = MakeStore(kNewest, folder + note("3", "First", "1") + note("4", "Second", "2"));
  const auto live = MakeStore(kNewest, folder + note("4", "Second", "2"));

  const Json::Value notes =
      Package(NotesRequest(live).Seconds("icloud_note_files_path", {older}), kKind)["iCloud_notes"]["notes"];

  EXPECT_THAT(Column(notes, "title"), ElementsAre("First", "Second"));
  EXPECT_THAT(Column(notes, "tag"), ElementsAre("deleted", ""));
}

TEST_F(Notes, MergesOneStoreAndTellsOfTheOthersCopiesWhenItIsMissingOrNoDatabase) {
  Configure("ios", "note", "ZICCLOUDSYNCINGOBJECT", {"Z_PK:rowid", "ZIDENTIFIER:unique", "ZTITLE1"});
  Configure("ios", "note", "ZNOTE", {"Z_PK:unique", "ZTITLE", "ZBODY"});
  const auto icloud = MakeStore(kNewest, InsertNote(Body("")));
  const auto older_icloud =
      MakeStore(kNewest, Insert("ZIDENTIFIER, ZTITLE1", "('N', 'Trip'), ('O', 'Gone')"));
  const auto legacy = MakeLegacyStore();
  const auto older_legacy = MakeLegacyStore("INSERT INTO ZNOTE (Z_PK, ZTITLE) VALUES (2, 'Gone')");
  const auto text = MakeFile("text", std::string(200, 'x'));
  struct Case {
    std::string icloud;
    std::string legacy;
    std::string complaint;
  };
  const Case cases[] = {
      {icloud, SourcePath("absent"), "other_note_file_path names no file."},
      {icloud, "", "other_note_file_path names no file."},
      {icloud, text, "other_note_file_path is no database."},
      {SourcePath("absent"), legacy, "icloud_note_file_path names no file."},
      {"", legacy, "icloud_note_file_path names no file."},
      {text, legacy, "icloud_note_file_path is no database."},
  };
  for (const auto& [icloud_store, legacy_store, complaint] : cases) {
    const size_t logged = LogLines().size();
    const auto outcome = Run(NotesRequest(icloud_store, legacy_store)
                                 .Seconds("icloud_note_files_path", {older_icloud})
                                 .Seconds("other_note_files_path", {older_legacy}));
    EXPECT_EQ(outcome.answer, QX_PACKAGE_ERROR) << complaint;
    if (icloud_store == icloud) {
      EXPECT_THAT(Column(outcome.result["iCloud_notes"]["notes"], "tag"), ElementsAre("", "deleted"));
    } else {
      EXPECT_THAT(Column(outcome.result["Other_note"], "title"), ElementsAre("Old", "Gone")) << complaint;
    }
    const std::vector<std::string> lines = LogLines();
    EXPECT_THAT(std::vector(lines.begin() + static_cast<ptrdiff_t>(logged), lines.end()),
                testing::Contains(testing::AllOf(HasSubstr("Second file " + temp()),
                                                 HasSubstr(" is not merged: " + complaint))))
        << complaint;
  }
}

TEST_F(Notes, AStopInEitherStoreLeavesNoResult) {
  const Request request = NotesRequest(MakeStore(kNewest, InsertNote(Body("text"))), MakeLegacyStore());
  for (const char* sql : {"FROM ZNOTE LEFT JOIN ZNOTEBODY", "FROM ZICNOTEDATA LEFT JOIN"}) {
    Init();
    StopAtRow(sql);
    const Outcome outcome = Run(request);
    EXPECT_EQ(outcome.answer, QX_STOPPED) << sql;
    EXPECT_THAT(outcome.kinds, IsEmpty()) << sql;
    EXPECT_EQ(LogLines().back(), "1 IOSNoteDataPackage stoped!") << sql;
  }
}

TEST_F(Notes, TellsEmptyStoresFromNone) {
  EXPECT_EQ(Run(NotesRequest(MakeStore(kNewest, ""))).text, "null");

  Request without_manifest = NotesRequest(MakeStore(kNewest, ""));
  without_manifest.json["primary_file_object"].removeMember("manifest_file_path");
  for (const auto& [request, code] :
       {std::pair(NotesRequest(""), QX_PARAM_ERROR), std::pair(without_manifest, QX_PARAM_ERROR),
        std::pair(NotesRequest(MakeFile("text", std::string(200, 'x'))), QX_OPEN_DB_ERROR)}) {
    const auto outcome = RunHandler(request);
    EXPECT_EQ(outcome.answer, code);
    EXPECT_THAT(outcome.kinds, IsEmpty());
  }
}

}  // namespace
}  // namespace qx::test
