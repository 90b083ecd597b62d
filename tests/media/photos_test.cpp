#include "common/backup.h"
#include "common/text.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr int32_t kKind = 11;
constexpr const char* kDomain = "CameraRollDomain";

// Unless a test says otherwise, an asset is a photo from the camera without a place.
std::string Schema(const std::string& table, const std::string& further_columns) {
  return "CREATE TABLE " + table + R"( (
        Z_PK INTEGER PRIMARY KEY, ZDIRECTORY VARCHAR DEFAULT 'DCIM/100', ZFILENAME VARCHAR DEFAULT 'A.1.HEIC',
        ZDURATION FLOAT, ZUUID VARCHAR, ZUNIFORMTYPEIDENTIFIER VARCHAR, ZSORTTOKEN FLOAT, ZKIND INTEGER,
        ZKINDSUBTYPE INTEGER, ZHIDDEN INTEGER, ZTRASHEDSTATE INTEGER, ZFAVORITE INTEGER,
        ZAVALANCHEPICKTYPE INTEGER, ZSAVEDASSETTYPE INTEGER DEFAULT 3, ZLATITUDE FLOAT DEFAULT -180,
        ZLONGITUDE FLOAT, )" +
         further_columns + R"();
      CREATE TABLE ZADDITIONALASSETATTRIBUTES (ZASSET INTEGER, ZORIGINALFILENAME VARCHAR, ZORIGINALFILESIZE INTEGER);
      CREATE TABLE ZGENERICALBUM (Z_PK INTEGER PRIMARY KEY, ZKIND INTEGER, ZTITLE VARCHAR, ZUUID VARCHAR);
      CREATE TABLE Z_3KEYASSETS (Z_3KEYASSETS INTEGER, Z_55SUGGESTIONS INTEGER);
      CREATE TABLE Z_27ASSETS (Z_27ALBUMS INTEGER, Z_3ASSETS INTEGER, PRIMARY KEY (Z_27ALBUMS, Z_3ASSETS));)";
}

std::string NewSchema(const std::string& adjustments = "ZHASADJUSTMENTS") {
  return Schema("ZASSET",
                "ZPLAYBACKSTYLE INTEGER, ZDERIVEDCAMERACAPTUREDEVICE INTEGER, ZDEPTHTYPE INTEGER, " +
                    adjustments + " INTEGER");
}

Json::Value Assets(const Json::Value& result) {
  return ReadChunks(result["photo_file_path"], "photo_data");
}

// The albums of an asset by the titles that the result lists for them.
std::string AlbumTitles(const Json::Value& result, const Json::Value& asset) {
  std::vector<std::string> titles;
  for (const Json::Value& uuid : asset["Group"]) {
    for (const Json::Value& album : result["GroupManifestList"]) {
      if (album["ZUUID"] == uuid) titles.push_back(album["Title"].asString());
    }
  }
  return Join(titles, ", ");
}

class PhotoLibrary : public HostTest {
 protected:
  Request Library(const std::string& script, ByteView thumb_config = "no property list") {
    const std::string folder = "library" + std::to_string(++count_);
    return NewRequest(16)
        .Primary("photo_file_path", MakeDatabase(folder + "/Photos.sqlite", script))
        .Primary("thumb_config_path", MakeFile(folder + "/thumbnailConfiguration", thumb_config))
        .Info("has_sub_dir", "1")
        .Info("is_photo_folder", "0")
        .Param(backup());
  }

  Request FolderLibrary(const std::string& script) {
    return Library(NewSchema() + script).Info("is_photo_folder", "1").Param(SourcePath("Media/PhotoData"));
  }

 private:
  int count_ = 0;
};

TEST_F(PhotoLibrary, ReportsAnAssetWithItsFilesAndAlbums) {
  SetTimeZone("JST-9");
  const Json::Value result = Package(Library(NewSchema("ZADJUSTMENTSSTATE") + R"(
      INSERT INTO ZASSET (Z_PK, ZDURATION, ZUUID, ZUNIFORMTYPEIDENTIFIER, ZSORTTOKEN, ZADJUSTMENTSSTATE)
      VALUES (12, 0, 'U-12', 'public.heic', 710186709.25, 2);
      INSERT INTO ZADDITIONALASSETATTRIBUTES VALUES (12, 'Lake.heic', 4100);
      INSERT INTO ZGENERICALBUM VALUES (1, 2, 'Trips', 'T'), (2, 2, NULL, 'N'), (3, 4000, 'Folder', 'F'), (4, 2, 'Zoë', 'Z');
      INSERT INTO Z_27ASSETS VALUES (1, 12), (2, 12), (3, 12), (4, 12), (1, 1))",
                                             Plist(R"({"PLThumbnailManagerThumbnailFormatKey": 5005})")),
                                     kKind);

  Json::Value asset =
      JsonOf(R"({"id": 12, "path": "DCIM/100", "name": "A.1.HEIC", "original_file_name": "Lake.heic",
      "filesize": 4100, "duration": 0.0, "ZUUID": "U-12", "has_adjustments": 2, "adjusted_pic_type": "public.heic",
      "date": "07-05-2023 03:05:09", "is_video": 0, "Group": ["00000000-0000-0000-0000-000000000064", "T", "Z"],
      "mutation_device_path": "PhotoData/Mutations/DCIM/100/A.1/Adjustments/FullSizeRender.heic"})");
  const std::string thumbnails = "Media/PhotoData/Thumbnails/V2/DCIM/100/A.1.HEIC";
  asset["origin_file_id"] = GetBackupFileId(kDomain, "Media/DCIM/100/A.1.HEIC");
  asset["origin_file_path"] = BackupPath(kDomain, "Media/DCIM/100/A.1.HEIC");
  asset["thumb_file_id"] = GetBackupFileId(kDomain, thumbnails + "/5005.JPG");
  asset["thumb_file_path"] = BackupPath(kDomain, thumbnails + "/5005.JPG");
  asset["other_file_path"] = BackupPath(kDomain, thumbnails);
  asset["mutation_backup_path"] = BackupPath(kDomain, "Media/" + asset["mutation_device_path"].asString());
  EXPECT_EQ(Assets(result)[0], asset);
  EXPECT_EQ(result["photos_num"], 1);

  const Json::Value& albums = result["GroupManifestList"];
  EXPECT_THAT(Column(albums, "ID"),
              ElementsAre("1", "4", "100", "200", "26214400", "400", "800", "3200", "6400", "12800", "25600",
                          "51200", "102400", "204800", "409600", "819200", "1638400", "3276800", "6553600",
                          "13107200", "52428800", "104857600"));
  EXPECT_EQ(albums[1], JsonOf(R"({"ID": 4, "Title": "Zoë", "Type": 2, "ZUUID": "Z"})"));
  EXPECT_EQ(albums[6], JsonOf(R"({"ID": 800, "Title": "Recently Deleted", "Type": 8,
                                  "ZUUID": "00000000-0000-0000-0000-000000000320"})"));
}

TEST_F(PhotoLibrary, DerivesTheBuiltInAlbums) {
  const struct {
    std::string flags, albums, is_video;
  } cases[] = {
      {"ZKIND = 1, ZHIDDEN = 1, ZKINDSUBTYPE = 101", "Videos, Slo-Mo, Hidden", "1"},
      {"ZKIND = 1, ZKINDSUBTYPE = 102, ZDEPTHTYPE = 2", "Videos, Time Lapse, Cinematic", "1"},
      {"ZHIDDEN = 1, ZKINDSUBTYPE = 1", "Panoramas, Hidden", ""},
      {"ZTRASHEDSTATE = 1, ZFAVORITE = 1, ZKINDSUBTYPE = 10", "Screenshots, Favorites, Recently Deleted", ""},
      {"ZDERIVEDCAMERACAPTUREDEVICE = 1, ZDEPTHTYPE = 1", "CameraRoll, Selfies, Portrait", "0"},
      {"ZKINDSUBTYPE = 2, ZPLAYBACKSTYLE = 2, ZAVALANCHEPICKTYPE = 52",
       "CameraRoll, Live Photo, Animated, Bursts", "0"},
      {"ZLATITUDE = 0, ZLONGITUDE = 0", "CameraRoll, Places", "0"},
      {"ZLATITUDE = 1e300, ZLONGITUDE = -180, ZKIND = 2", "", ""},
      {"ZSAVEDASSETTYPE = 4, ZFAVORITE = 1", "", ""},
  };
  std::string script = NewSchema();
  for (const auto& asset : cases) {
    script += "INSERT INTO ZASSET DEFAULT VALUES; UPDATE ZASSET SET " + asset.flags +
              " WHERE Z_PK = last_insert_rowid();";
  }

  const Json::Value result = Package(Library(script), kKind);

  const Json::Value assets = Assets(result);
  for (int index = 0; const auto& [flags, albums, is_video] : cases) {
    EXPECT_EQ(AlbumTitles(result, assets[index]), albums) << flags;
    EXPECT_EQ(assets[index++]["is_video"].asString(), is_video) << flags;
  }
}

TEST_F(PhotoLibrary, ReadsTheOlderSchemaAndAssetsThatAreNotLocal) {
  const Json::Value result = Package(Library(Schema("ZGENERICASSET", "ZHASADJUSTMENTS INTEGER") + R"(
      INSERT INTO ZGENERICASSET (ZFILENAME, ZSAVEDASSETTYPE, ZKIND, ZTRASHEDSTATE, ZHASADJUSTMENTS)
      VALUES ('B', 1, 0, 1, 1), ('C.png', 0, 0, 0, 1), ('D.MOV', 3, 1, 0, 1), (NULL, 3, 0, 0, 1))")
                                         .Info("has_sub_dir", "0"),
                                     kKind);

  const Json::Value assets = Assets(result);
  const std::string preview = GetBackupFileId(kDomain, "Media/PhotoData/Thumbnails/V2/DCIM/100/B");
  EXPECT_EQ(assets[0]["origin_file_path"], JoinPath(backup(), preview));
  EXPECT_EQ(assets[0]["thumb_file_id"], preview);
  EXPECT_EQ(assets[0]["other_file_path"], JoinPath(backup(), GetBackupFileId(kDomain, "Media/DCIM/100/B")));
  EXPECT_EQ(AlbumTitles(result, assets[0]), "Recently Deleted");
  EXPECT_THAT(Column(assets, "tag"), ElementsAre("deleted", "", "", ""));
  EXPECT_THAT(Column(assets, "mutation_device_path"),
              ElementsAre("PhotoData/Mutations/DCIM/100/B/Adjustments/B.JPG",
                          "PhotoData/Mutations/DCIM/100/C/Adjustments/FullSizeRender.jpg", "", ""));
  EXPECT_THAT(assets[3].getMemberNames(), ElementsAre("Group", "has_adjustments", "id", "is_video", "path"));
}

TEST_F(PhotoLibrary, FollowsAFullLastFileWithAnEmptyOne) {
  EXPECT_THAT(Package(Library(NewSchema()), kKind).getMemberNames(),
              ElementsAre("GroupManifestList", "photos_num"));

  const Json::Value files =
      Package(Library(NewSchema() + Series(10000) + "INSERT INTO ZASSET (ZFILENAME) SELECT NULL FROM n"),
              kKind)["photo_file_path"];
  ASSERT_THAT(FileNames(files), ElementsAre("QXDataPackage_Photo_1.json", "QXDataPackage_Photo_2.json"));
  EXPECT_EQ(ReadJsonFile(files[0])["photo_data"].size(), 10000U);
  EXPECT_EQ(ReadJsonFile(files[1]), JsonOf("{}"));
}

TEST_F(PhotoLibrary, NamesThumbnailsInThePhotoFolder) {
  EXPECT_FALSE(Package(FolderLibrary(""), kKind).isMember("photo_file_path"));

  const Json::Value files =
      Package(FolderLibrary("INSERT INTO ZASSET DEFAULT VALUES"), kKind)["photo_file_path"];
  ASSERT_THAT(FileNames(files), ElementsAre("QXDataPackage_Photo_1.json", "QXDataPackage_Photo_DCIM.json"));
  const Json::Value asset = ReadJsonFile(files[0])["photo_data"][0];
  EXPECT_EQ(asset["origin_file_path"], "DCIM/100/A.1.HEIC");
  EXPECT_EQ(asset["thumb_file_path"],
            JoinPath(SourcePath("Media/PhotoData"), "Thumbnails/V2/DCIM/100", "A.1.HEIC", "0.JPG"));
  EXPECT_EQ(ReadJsonFile(files[1]), JsonOf("{}"));
}

TEST_F(PhotoLibrary, ListsThePicturesAndFilmsBesideThePhotoFolderDespiteBadLinks) {
  Json::Value entries = JsonOf(R"([{"kind": 0, "tag": "deleted"}, {"kind": 1, "tag": "deleted"}])");
  entries[0]["other_file_path"] = MakeFile("Media/DCIM/100/é.JPG", "");
  entries[1]["other_file_path"] = MakeFile("Media/DCIM/101/b.mov", "");
  MakeFile("Media/DCIM/101/c.AAE", "");
  MakeFile("Media/DCIM/101.jpg/d", "");
  std::error_code no_links_here;
  for (const auto& [link, target] :
       {std::pair("Media/DCIM/y", "Media/DCIM"), std::pair("Media/DCIM/z", "gone")}) {
    std::filesystem::create_directory_symlink(NativePath(SourcePath(target)), NativePath(SourcePath(link)),
                                              no_links_here);
  }

  const Json::Value result = Package(FolderLibrary(""), kKind);

  EXPECT_EQ(Assets(result), entries);
  EXPECT_EQ(result["photos_num"], 0);
}

TEST_F(PhotoLibrary, ReportsPhotosWhoseAlbumsCannotBeRead) {
  const struct {
    const char* change;
    unsigned user_albums;
  } cases[] = {{"DROP TABLE Z_27ASSETS", 0},
               {"DROP TABLE ZGENERICALBUM", 0},
               {"DROP TABLE Z_27ASSETS; CREATE TABLE Z_1ASSETS (a)", 1},
               {"DROP TABLE Z_27ASSETS; CREATE TABLE [Z_`;ASSETS] ([a b], [1 UNION SELECT])", 1}};
  for (const auto& [change, user_albums] : cases) {
    const Json::Value result = Package(Library(NewSchema() + R"(
        INSERT INTO ZASSET DEFAULT VALUES;
        INSERT INTO ZGENERICALBUM VALUES (1, 2, 'Trips', 'T');
        INSERT INTO Z_27ASSETS VALUES (1, 1);)" +
                                               change),
                                       kKind);
    EXPECT_EQ(result["GroupManifestList"].size(), 20 + user_albums) << change;
    EXPECT_EQ(AlbumTitles(result, Assets(result)[0]), "CameraRoll") << change;
  }
}

TEST_F(PhotoLibrary, DeliversTheAssetsBeforeDamageAndFails) {
  const Request request = Library(NewSchema() + Series(1000) + "INSERT INTO ZASSET (Z_PK) SELECT i FROM n");
  DamageLastRows(request.json["primary_file_object"]["photo_file_path"].asString(), "ZASSET");

  const Outcome outcome = RunHandler(request);

  EXPECT_EQ(outcome.answer, QX_SQL_STEP_ERROR);
  EXPECT_GT(outcome.result["photos_num"].asUInt(), 0U);
  EXPECT_EQ(Assets(outcome.result).size(), outcome.result["photos_num"].asUInt());
}

TEST_F(PhotoLibrary, DeliversNothingForABadRequestOrAfterAStop) {
  Request no_mode = Library(NewSchema());
  no_mode.json["other_info"].removeMember("is_photo_folder");
  for (const auto& [request, code] :
       {std::pair(no_mode, QX_PARAM_ERROR),
        std::pair(Library(NewSchema()).Primary("thumb_config_path", SourcePath("gone")), QX_PARAM_ERROR),
        std::pair(Library("CREATE TABLE other (a)"), QX_SQL_PREPARE_ERROR)}) {
    const Outcome outcome = RunHandler(request);
    EXPECT_EQ(outcome.answer, code);
    EXPECT_THAT(outcome.kinds, IsEmpty());
  }

  const Request request = Library(NewSchema() + "INSERT INTO ZASSET (Z_PK) VALUES (1), (2)");
  StopAtRow("ZSORTTOKEN", 2);
  EXPECT_THAT(Run(request).kinds, IsEmpty());
  EXPECT_EQ(LogLines().back(), "1 IOSPhotoDataPackage stoped!");
  EXPECT_FALSE(PathExists(TempPath("QXDataPackage_Photo_1.json")));
}

}  // namespace
}  // namespace qx::test
