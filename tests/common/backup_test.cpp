#include "common/backup.h"

#include "common/manifest.h"
#include "common/photoassets.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

using BackupFiles = HostTest;

TEST_F(BackupFiles, AreFoundInEitherLayout) {
  const std::string id = "3d0d7e5fb2ce288813306e4d4636395e047a3d28";
  EXPECT_EQ(GetBackupFileId("HomeDomain", "Library/SMS/sms.db"), id);
  EXPECT_EQ(Backup(backup(), true).PathOfId(id), JoinPath(backup(), "3d", id));
  EXPECT_EQ(ResolveBackupFilePath(backup(), id), JoinPath(backup(), id));
  MakeFile("backup/3d/other", "");
  EXPECT_EQ(ResolveBackupFilePath(backup(), id), JoinPath(backup(), "3d", id));
}

TEST_F(BackupFiles, AnIdCannotLeadOutOfTheBackup) {
  EXPECT_EQ(GetBackupFilePath("b", "../x", true), JoinPath("b", ".._", ".._x"));
  EXPECT_EQ(GetBackupFilePath("b", "..\\x", false), JoinPath("b", ".._x"));
}

TEST_F(BackupFiles, AreSearchedInTheManifest) {
  AddBackupFile("App", "docs/a");
  AddBackupFile("App", "other/b");
  AddBackupFile("Home", "docs/c");
  RunSql(Manifest(), "INSERT INTO Files VALUES ('id', 'App', 'docs/folder', 2, NULL)");
  SqliteDatabase manifest(Manifest());
  ASSERT_EQ(manifest.OpenInPlace(), SQLITE_OK);

  EXPECT_THAT(SearchManifest(manifest, {"App", "docs/%", true}).value(),
              ElementsAre(testing::FieldsAre(GetBackupFileId("App", "docs/a"), "docs/a")));
  EXPECT_THAT(SearchManifest(manifest, {.path_like = "docs/%"}).value(), testing::SizeIs(3));
}

TEST_F(BackupFiles, OfAPhotoDependOnHowItWasSaved) {
  SqliteDatabase photos(MakeDatabase("photos", R"(
      CREATE TABLE ZGENERICASSET (ZUUID TEXT, ZDIRECTORY TEXT, ZFILENAME TEXT, ZSAVEDASSETTYPE INTEGER);
      INSERT INTO ZGENERICASSET VALUES ('own', 'DCIM', 'a.JPG', NULL), ('shared', 'DCIM', 'b.JPG', 4), ('bare', '', 'c', 0))"));
  ASSERT_EQ(photos.OpenStaged(), SQLITE_OK);
  bool has_zasset = false;
  ASSERT_EQ(HasZAssetTable(photos, has_zasset), SdkResult::Ok);
  const auto files = [&](const char* uuid, const char* thumb_name) {
    Json::Value out;
    PhotoAssetFinder(photos, has_zasset, Backup(backup(), true), thumb_name).GetPhotoAssetFiles(uuid, out);
    return std::vector{out["origin_file_path"].asString(), out["thumb_file_path"].asString(),
                       out["other_file_path"].asString()};
  };
  const auto media = [&](const std::string& path) { return BackupPath("CameraRollDomain", "Media/" + path); };
  const std::string thumbs = "PhotoData/Thumbnails/V2/DCIM/";

  EXPECT_THAT(files("own", "5"),
              ElementsAre(media("DCIM/a.JPG"), media(thumbs + "a.JPG/5.JPG"), media(thumbs + "a.JPG")));
  EXPECT_THAT(files("shared", "0"),
              ElementsAre(media(thumbs + "b.JPG"), media(thumbs + "b.JPG"), media("DCIM/b.JPG")));
  EXPECT_THAT(files("bare", "5"), testing::Each(""));
  EXPECT_THAT(files("unknown", "5"), testing::Each(""));
}

}  // namespace
}  // namespace qx::test
