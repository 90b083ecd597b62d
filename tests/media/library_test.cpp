#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr int32_t kKind = 26;

constexpr const char* kSchema = R"(
    CREATE TABLE item_extra (item_pid INTEGER, title TEXT, location TEXT, file_size INTEGER,
                             total_time_ms REAL, media_kind INTEGER);
    CREATE TABLE item (item_pid INTEGER PRIMARY KEY, base_location_id INTEGER DEFAULT 1, album_pid INTEGER,
                       album_artist_pid INTEGER);
    CREATE TABLE base_location (base_location_id INTEGER, path TEXT);
    CREATE TABLE album (album_pid INTEGER PRIMARY KEY, album TEXT);
    CREATE TABLE album_artist (album_artist_pid INTEGER PRIMARY KEY, album_artist TEXT);
    CREATE TABLE container (container_pid INTEGER, name TEXT, is_hidden INTEGER);
    CREATE TABLE container_item (container_pid INTEGER, item_pid INTEGER);
    INSERT INTO base_location VALUES (1, 'Music/F01');)";

// Each item that the script does not describe further lies in the one folder.
constexpr const char* kLocateItems =
    "; INSERT OR IGNORE INTO item (item_pid) SELECT item_pid FROM item_extra";

std::string Songs(int count) {
  return Series(count) +
         "INSERT INTO item_extra (item_pid, location, media_kind) SELECT -i, 'a.mp3', 1 FROM n;";
}

class MediaLibrary : public HostTest {
 protected:
  MediaLibrary() { MakeFile("media/readme", ""); }

  Request Library(const std::string& script) {
    const std::string name = "library" + std::to_string(++count_);
    return NewRequest(29)
        .Primary("music_video_file_path", MakeDatabase(name, kSchema + script + kLocateItems))
        .Param(SourcePath("media"));
  }

 private:
  int count_ = 0;
};

TEST_F(MediaLibrary, ReportsSongsWithTheirPlaylistsAndVideos) {
  const Json::Value result = PackageNew(Library(R"(
      INSERT INTO item_extra VALUES (5000000000, 'Café', 'A.b.M4A', 4100, 1500.5, 1), (2, NULL, 'B.mp3', 'big', NULL, 8),
                                    (2, 'Twin', 'C.mp3', 1, 1, 4), (7, 'Clip', 'D.m4v', 9, 2000, 33),
                                    (6, 'Film', 'E.mov', 1, 1, NULL);
      INSERT INTO item VALUES (5000000000, 1, 3, 4);
      INSERT INTO album VALUES (3, 'Mornings');
      INSERT INTO album_artist VALUES (4, 'Ann');
      INSERT INTO container VALUES (30, 'Road', 0), (20, 'Secret', 1), (30, 'Twin', 0), (10, NULL, 0);
      INSERT INTO container_item VALUES (30, 5000000000), (20, 5000000000), (10, 5000000000), (30, 5000000000),
                                        (20, 2), (30, 7))"),
                                        kKind);

  Json::Value songs = JsonOf(R"([
      {"ID": 2, "title": "", "Album": "", "Artist": "", "Duration": 0.0, "FileExtendName": ".mp3", "media_type": 8,
       "size": 0},
      {"ID": 5000000000, "title": "Café", "Album": "Mornings", "Artist": "Ann", "Duration": 1500.5,
       "FileExtendName": ".M4A", "media_type": 1, "size": 4100, "PlayListID": [30, 10, 30]}])");
  songs[0]["FileFullPath"] = SourcePath("media/Music/F01/B.mp3");
  songs[1]["FileFullPath"] = SourcePath("media/Music/F01/A.b.M4A");
  EXPECT_EQ(ReadChunks(result["musics"]["music_file_path"]), songs);
  EXPECT_EQ(result["musics"]["musics_num"], 2);
  EXPECT_EQ(result["musics"]["PlayListInfo"], JsonOf(R"([{"ID": 10, "IndexValue": 2, "Title": ""},
                                                         {"ID": 30, "IndexValue": 0, "Title": "Road"}])"));

  Json::Value videos = JsonOf(R"([
      {"ID": 6, "title": "Film", "Duration": 1.0, "FileExtendName": ".mov", "media_type": 0, "size": 1, "tag": ""},
      {"ID": 7, "title": "Clip", "Duration": 2000.0, "FileExtendName": ".m4v", "media_type": 33, "size": 9,
       "tag": "music-video"}])");
  videos[0]["FileFullPath"] = SourcePath("media/Music/F01/E.mov");
  videos[1]["FileFullPath"] = SourcePath("media/Music/F01/D.m4v");
  EXPECT_EQ(ReadChunks(result["videos"]["video_file_path"]), videos);
  EXPECT_THAT(FileNames(result["videos"]["video_file_path"]), ElementsAre("DataAnalysis_Video_0.json"));
  EXPECT_EQ(result["videos"]["video_num"], 2);
}

TEST_F(MediaLibrary, SkipsOnlyTheItemsWithoutAFileAndStaysInItsFolder) {
  const Json::Value result = PackageNew(Library(R"(
      INSERT INTO item_extra (item_pid, location, media_kind)
      VALUES (1, 'nodot', 1), (2, '', 1), (3, NULL, 1), (4, 'cloud.mp3', 1), (5, '../up.mp3', 4);
      INSERT INTO item (item_pid, base_location_id) VALUES (4, 0))"),
                                        kKind);

  EXPECT_THAT(Column(ReadChunks(result["musics"]["music_file_path"]), "FileFullPath"),
              ElementsAre(SourcePath("media/Music/F01/.._/up.mp3")));
  EXPECT_EQ(PackageNew(Library("SELECT 1"), kKind),
            JsonOf(R"({"musics": {"PlayListInfo": null, "musics_num": 0}, "videos": {"video_num": 0}})"));
}

TEST_F(MediaLibrary, FillsFilesOfAThousandInOrderOfId) {
  EXPECT_EQ(PackageNew(Library(Songs(1000)), kKind)["musics"]["music_file_path"].size(), 1U);

  const Json::Value files = PackageNew(Library(Songs(1001)), kKind)["musics"]["music_file_path"];
  ASSERT_THAT(FileNames(files), ElementsAre("DataAnalysis_Music_0.json", "DataAnalysis_Music_1.json"));
  EXPECT_EQ(ReadJsonFile(files[0])[0]["ID"], -1000);
  EXPECT_THAT(Column(ReadJsonFile(files[1]), "ID"), ElementsAre("-1001"));
}

TEST_F(MediaLibrary, KeepsTheSongsOfAFileThatFailsForTheNextTry) {
  const Request request = Library(Songs(1003));
  BlockOutput("DataAnalysis_Music_0.json");
  const Outcome lost = RunNew(request);
  EXPECT_EQ(lost.answer, QX_ANALYSE_ERROR);
  EXPECT_FALSE(lost.result["musics"].isMember("music_file_path"));
  EXPECT_THAT(LogText(), HasSubstr("2 [IosMusicVideoDataPackageStorage::_SaveMusicInfosToLocal]("));

  AtRow("FROM item_extra AS", 1002,
        [&] { std::filesystem::remove_all(NativePath(TempPath("DataAnalysis_Music_0.json"))); });
  const Json::Value files = PackageNew(request, kKind)["musics"]["music_file_path"];
  EXPECT_EQ(ReadJsonFile(files[0]).size(), 1002U);
  EXPECT_EQ(ReadJsonFile(files[1]).size(), 1U);
}

TEST_F(MediaLibrary, NeedsItsPlaylistsButNotTheirMembers) {
  EXPECT_EQ(PackageNew(Library(Songs(2) + "DROP TABLE container_item"), kKind)["musics"]["musics_num"], 2);
  EXPECT_THAT(LogText(), HasSubstr("3 [IosMusicVideoDataPackage::HandleMusicPlayListAsset]("));

  EXPECT_EQ(RunNew(Library("DROP TABLE container")).answer, QX_SQL_PREPARE_ERROR);
  EXPECT_EQ(RunNew(Library("DROP TABLE album")).answer, QX_SQL_PREPARE_ERROR);
  EXPECT_EQ(RunNew(Library(Songs(1)).Param(SourcePath("gone"))).answer, QX_PARAM_ERROR);
}

TEST_F(MediaLibrary, AnswersAStopAsAFailedScan) {
  const Request request = Library(Songs(1) + R"(INSERT INTO container VALUES (1, 'Road', 0);
                                                INSERT INTO container_item VALUES (1, -1))");
  for (const auto& [sql, method] :
       {std::pair("FROM item_extra AS", "HandleMediaMeg"), std::pair("FROM container_item", "HandleMediaMeg"),
        std::pair("is_hidden = 0", "HandleMusicPlayListInfo")}) {
    StopAtRow(sql);
    const Outcome outcome = RunNew(request);
    EXPECT_EQ(outcome.answer, QX_JOB_DONE_OR_HANDLE_ERROR) << sql;
    EXPECT_THAT(outcome.kinds, IsEmpty());
    const std::vector<std::string> lines = LogLines();
    EXPECT_THAT(lines.end()[-3], testing::EndsWith(method + std::string(" stopped!")));
    EXPECT_THAT(lines.end()[-2], testing::EndsWith(std::string("error function : ") + method));
  }
}

}  // namespace
}  // namespace qx::test
