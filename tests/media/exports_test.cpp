#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr const char* kMediaSchema = R"(
    CREATE TABLE mediaInfo (ID INTEGER, Filename TEXT, Title TEXT, Size INTEGER, Duration REAL, Album TEXT,
                            Artist TEXT, MediaType INTEGER, FileExtendName TEXT, Unread TEXT DEFAULT 'x');
    CREATE TABLE PlayListAsset (MediaID INTEGER, PlayListID INTEGER);
    CREATE TABLE PlayListInfo (ID INTEGER, Title TEXT, IndexValue INTEGER, Total INTEGER);)";

struct ExportType {
  int type;
  int32_t kind;
  std::string noun;
  std::string subfolder;
  std::string first_file;
  std::string handler;
};

class MediaExport : public HostTest, public testing::WithParamInterface<ExportType> {
 protected:
  std::string FileKey() const { return GetParam().noun + "_file_path"; }

  Request Export(const std::string& name, const std::string& script) {
    return NewRequest(GetParam().type)
        .Primary(FileKey(), MakeDatabase(name, script))
        .Param(SourcePath("export"));
  }
};

INSTANTIATE_TEST_SUITE_P(Of, MediaExport,
                         testing::Values(ExportType{26, 23, "music", "Music", "DataAnalysis_Music_1.json",
                                                    "IOSMusicDataPackage"},
                                         ExportType{27, 24, "video", "Videos", "DataAnalysis_Video_1.json",
                                                    "IOSVideoDataPackage"}),
                         [](const auto& test) { return test.param.noun; });

void PrintTo(const ExportType& type, std::ostream* out) {
  *out << type.noun;
}

TEST_P(MediaExport, PassesRowsOnWithWholePaths) {
  const Request request = Export("export.db", kMediaSchema + std::string(R"(
      INSERT INTO mediaInfo VALUES (1, 'a.mp3', 'Café', 4100, 1.5, '', 'Ann', 1, '.mp3', 'x');
      INSERT INTO mediaInfo (ID, Filename) VALUES (2, NULL), (3, ''), (4, '..');
      INSERT INTO PlayListInfo VALUES (7, NULL, 0, 1), (NULL, NULL, NULL, NULL))"));

  Json::Value result = Package(request, GetParam().kind);
  Json::Value rows = JsonOf(R"([{"ID": 1, "Title": "Café", "Size": 4100, "Duration": 1.5, "Artist": "Ann",
                                 "MediaType": 1, "FileExtendName": ".mp3"}, {"ID": 4}])");
  rows[0]["Filename"] = SourcePath("export/a.mp3");
  rows[1]["Filename"] = SourcePath("export/.._");
  EXPECT_EQ(ReadChunks(result[FileKey()]), rows);
  EXPECT_THAT(FileNames(result[FileKey()]), ElementsAre(GetParam().first_file));
  result.removeMember(FileKey());
  EXPECT_EQ(
      result,
      JsonOf(R"({"PlayListAsset": null, "PlayListInfo": [{"ID": 7, "IndexValue": 0, "Total": 1}, {}], ")" +
             GetParam().noun + R"(s_num": 2})"));

  const std::string file = MakeFile("export/" + GetParam().subfolder + "/a.mp3", "");
  EXPECT_EQ(ReadChunks(Package(request, GetParam().kind)[FileKey()])[0]["Filename"], file);
}

TEST_P(MediaExport, FailsWithTheEmptyResultWhenTheTablesAreMissingOrCannotBeRead) {
  const Outcome none = RunHandler(Export("none.db", "CREATE TABLE other (a)"));
  EXPECT_EQ(none.answer, QX_SQL_PREPARE_ERROR);
  EXPECT_THAT(none.result.getMemberNames(),
              ElementsAre("PlayListAsset", "PlayListInfo", GetParam().noun + "s_num"));

  for (const std::string table : {"mediaInfo", "PlayListInfo"}) {
    const Outcome odd = RunHandler(Export(table + ".db", "CREATE TABLE " + table + " (a)"));
    EXPECT_EQ(odd.answer, QX_SQL_PREPARE_ERROR) << table;
    EXPECT_EQ(odd.result, none.result) << table;
  }
}

TEST_P(MediaExport, DeliversNothingWithoutADatabase) {
  for (const auto& [path, code] : {std::pair(SourcePath("gone"), QX_PARAM_ERROR),
                                   std::pair(MakeFile("text", std::string(200, 'x')), QX_OPEN_DB_ERROR)}) {
    const Outcome outcome = RunHandler(NewRequest(GetParam().type).Primary(FileKey(), path).Param("export"));
    EXPECT_EQ(outcome.answer, code);
    EXPECT_THAT(outcome.kinds, IsEmpty());
  }
}

TEST_P(MediaExport, DeliversNothingAfterAStopAmongThePlaylists) {
  const Request request =
      Export("export.db", kMediaSchema + std::string("INSERT INTO PlayListInfo (ID) VALUES (1)"));
  StopAtRow("FROM PlayListInfo");

  EXPECT_THAT(Run(request).kinds, IsEmpty());
  EXPECT_EQ(LogLines().back(), "1 " + GetParam().handler + " stoped!");
}

class PhotoExport : public HostTest {
 protected:
  static constexpr int32_t kKind = 25;

  Request Export(const std::string& script, const std::string& name = "export/photos.db") {
    const std::string database = MakeDatabase(name, R"(
        CREATE TABLE PhotoInfo (ID INTEGER, Filename TEXT, Title TEXT, AlbumTypes INTEGER, PhotoType TEXT,
                                UniformType INTEGER, Datetime INTEGER, Size INTEGER, Duration REAL);
        CREATE TABLE AlbumAsset (PhotoID INTEGER, AlbumUUID TEXT);
        CREATE TABLE AlbumInfo (ID INTEGER, Title TEXT, Type INTEGER, UUID TEXT);)" +
                                                        script);
    return NewRequest(28).Primary("photo_file_path", database).Param(SourcePath("export"));
  }

  Request SmallExport() {
    return Export(R"(
        INSERT INTO PhotoInfo VALUES (9, 'IMG_1.HEIC', 'Lake', 5, '3', 2, 1688493909, 5000000000, 0.5);
        INSERT INTO PhotoInfo (ID, Filename) VALUES (8, ''), (4, 'b.jpg'), (4, 'twin.jpg');
        INSERT INTO AlbumAsset VALUES (9, 'B'), (77, 'A'), (9, 'A');
        INSERT INTO AlbumInfo VALUES (1, 'Trips', 2, 'B'), (2, NULL, 1, 'A'), (3, 'Twin', 2, 'B'))");
  }

  Request LargeExport() {
    return Export(Series(10001) + R"(INSERT INTO PhotoInfo (ID, Filename) SELECT i, 'a.jpg' FROM n;
                                     INSERT INTO AlbumAsset VALUES (10001, 'last'), (1, 'first'))");
  }
};

TEST_F(PhotoExport, HandlerPassesEveryColumnOnAndNamesTheThumbnail) {
  const Json::Value result = Package(SmallExport(), kKind);

  Json::Value photo =
      JsonOf(R"({"ID": 9, "Title": "Lake", "AlbumTypes": 5, "PhotoType": "3", "UniformType": 2,
                                 "Datetime": 1688493909, "Size": 5000000000, "Duration": 0.5})");
  photo["Filename"] = SourcePath("export/Photos/IMG_1.HEIC");
  photo["ThumbFilename"] = SourcePath("export/Photos/thumb/IMG_1.HEIC.jpg");
  EXPECT_EQ(ReadChunks(result["photo_file_path"])[0], photo);
  EXPECT_EQ(result["photos_num"], 3);
  EXPECT_EQ(result["AlbumAsset"][1], JsonOf(R"({"PhotoID": 77, "AlbumUUID": "A"})"));
  EXPECT_THAT(Column(result["AlbumInfo"], "Title"), ElementsAre("Trips", "", "Twin"));
}

TEST_F(PhotoExport, HandlerNumbersItsFilesFromOne) {
  const Json::Value files = Package(LargeExport(), kKind)["photo_file_path"];

  ASSERT_THAT(FileNames(files), ElementsAre("DataAnalysis_Photo_1.json", "DataAnalysis_Photo_2.json"));
  EXPECT_THAT(Column(ReadJsonFile(files[1]), "ID"), ElementsAre("10001"));
}

TEST_F(PhotoExport, JobGivesTypedRecordsInOrderOfId) {
  Json::Value result = PackageNew(SmallExport(), kKind);

  Json::Value photos = JsonOf(R"([
      {"id": 4, "title": "", "album_types": 0, "photo_type": 0, "unifom_type": 0, "datetime": 0, "size": 0},
      {"id": 9, "title": "Lake", "album_types": 5, "photo_type": 3, "unifom_type": 2, "datetime": 1688493909,
       "size": 5000000000, "album_uuid_list": ["B", "A"]}])");
  photos[0]["file_name"] = SourcePath("export/Photos/b.jpg");
  photos[1]["file_name"] = SourcePath("export/Photos/IMG_1.HEIC");
  EXPECT_EQ(ReadChunks(result["photo_file_path"]), photos);
  result.removeMember("photo_file_path");
  EXPECT_EQ(result, JsonOf(R"({"photos_num": 2,
      "AlbumInfo": [{"id": 2, "title": "", "type": 1, "uuid": "A"}, {"id": 1, "title": "Trips", "type": 2, "uuid": "B"}],
      "AlbumAsset": [{"PhotoID": 9, "AlbumUUID": "B"}, {"PhotoID": 77, "AlbumUUID": "A"},
                     {"PhotoID": 9, "AlbumUUID": "A"}]})"));
  EXPECT_EQ(PackageNew(Export("", "empty.db"), kKind), JsonOf(R"({"photos_num": 0})"));
}

TEST_F(PhotoExport, JobGivesThePhotosOfAFullFileTheirAlbumsToo) {
  const Json::Value files = PackageNew(LargeExport(), kKind)["photo_file_path"];

  ASSERT_THAT(FileNames(files), ElementsAre("DataAnalysis_QxPhoto_0.json", "DataAnalysis_QxPhoto_1.json"));
  EXPECT_EQ(ReadJsonFile(files[0])[0]["album_uuid_list"], JsonOf(R"(["first"])"));
  EXPECT_EQ(ReadJsonFile(files[1])[0]["album_uuid_list"], JsonOf(R"(["last"])"));
}

TEST_F(PhotoExport, JobDeliversNothingAfterAStopOrWithoutATable) {
  const Request request = SmallExport();
  EXPECT_EQ(RunNew(Export("DROP TABLE AlbumInfo", "odd.db")).answer, QX_SQL_PREPARE_ERROR);

  StopAtRow("FROM PhotoInfo");
  const Outcome outcome = RunNew(request);
  EXPECT_EQ(outcome.answer, QX_STOPPED);
  EXPECT_THAT(outcome.kinds, IsEmpty());
  EXPECT_THAT(LogText(), HasSubstr("): IosQxPhotoQXDataPackage::AnalyseDatabase stopped!"));
}

}  // namespace
}  // namespace qx::test
