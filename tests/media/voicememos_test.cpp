#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr int32_t kKind = 16;

constexpr const char* kLocalStore = R"(
    CREATE TABLE ZRECORDING (ZDATE TIMESTAMP, ZDURATION FLOAT, ZCUSTOMLABEL VARCHAR, ZPATH VARCHAR, ZUNIQUEID VARCHAR);
    INSERT INTO ZRECORDING VALUES (100.5, 2.5, 'Idea', '/var/mobile/Media/Recordings/a.m4a', 'U-1');)";

constexpr const char* kCloudStore = R"(
    CREATE TABLE ZCLOUDRECORDING (ZDATE TIMESTAMP, ZDURATION FLOAT, ZCUSTOMLABEL VARCHAR, ZENCRYPTEDTITLE VARCHAR,
                                  ZCUSTOMLABELFORSORTING VARCHAR, ZPATH VARCHAR, ZUNIQUEID VARCHAR,
                                  ZEVICTIONDATE TIMESTAMP, ZAUDIOFUTUREUUIDS BLOB);
    INSERT INTO ZCLOUDRECORDING VALUES (200, 3, '2023', 'Café', NULL, 'b.m4a', 'U-2', 300, NULL);)";

class VoiceMemos : public HostTest {
 protected:
  std::string Store(const std::string& script) {
    return MakeDatabase("store" + std::to_string(++count_), script);
  }

  Request Memos(const std::string& local, const std::string& cloud) {
    Request request =
        NewRequest(21).Info("has_sub_dir", "1").Info("is_voice_memos_folder", "0").Param(backup());
    if (!local.empty()) request.Primary("voice_memos_file_path", local);
    if (!cloud.empty()) request.Primary("voice_memos_cloud_file_path", cloud);
    return request;
  }

 private:
  int count_ = 0;
};

TEST_F(VoiceMemos, ListsTheRecordingsOfBothStores) {
  Json::Value expected = JsonOf(R"({"size": 2, "voice_memos_items": [
      {"datetime": 978307300.5, "duration": 2.5, "label": "Idea", "unique_id": "U-1",
       "media_path": "/var/mobile/Media/Recordings/a.m4a"},
      {"datetime": 978307400, "duration": 3.0, "label": "Café", "unique_id": "U-2", "media_path": "b.m4a",
       "is_deleted": 1, "tag": "deleted"}]})");
  expected["voice_memos_items"][0]["media_backup"] = BackupPath("MediaDomain", "Media/Recordings/a.m4a");
  expected["voice_memos_items"][1]["media_backup"] =
      BackupPath("AppDomainGroup-group.com.apple.VoiceMemos.shared", "Recordings/b.m4a");

  EXPECT_EQ(Package(Memos(Store(kLocalStore), Store(kCloudStore)), kKind), expected);
}

TEST_F(VoiceMemos, FallsBackToTheSchemasWithoutIds) {
  const std::string local = Store(kLocalStore + std::string("ALTER TABLE ZRECORDING DROP ZUNIQUEID"));
  const std::string cloud = Store(kCloudStore + std::string(R"(
      ALTER TABLE ZCLOUDRECORDING DROP ZAUDIOFUTUREUUIDS; ALTER TABLE ZCLOUDRECORDING DROP ZENCRYPTEDTITLE;
      UPDATE ZCLOUDRECORDING SET ZEVICTIONDATE = NULL, ZPATH = '/var/mobile/Media/b.m4a')"));

  const Json::Value items = Package(Memos(local, cloud), kKind)["voice_memos_items"];

  EXPECT_THAT(Column(items, "label"), ElementsAre("Idea", "2023"));
  EXPECT_THAT(Column(items, "unique_id"), ElementsAre("", ""));
  EXPECT_THAT(Column(items, "is_deleted"), ElementsAre("", "0"));
  EXPECT_THAT(Column(items, "tag"), ElementsAre("", ""));
  EXPECT_EQ(items[1]["media_backup"], BackupPath("MediaDomain", "Media/b.m4a"));
}

TEST_F(VoiceMemos, FindsFilesInAPlainFolderWhereThePathTells) {
  const std::string local = Store(kLocalStore + std::string(R"(
      INSERT INTO ZRECORDING (ZPATH) VALUES ('/var/mobile/Recordings/../b'), ('/var/mobile/Media/c'), ('/var/mobile/'), (NULL))"));

  const Json::Value result =
      Package(Memos(local, "").Info("is_voice_memos_folder", "1").Param("memos"), kKind);

  EXPECT_THAT(Column(result["voice_memos_items"], "media_backup"),
              ElementsAre(JoinPath("memos", "/a.m4a"), JoinPath("memos", "/.._/b"), "", "", ""));
}

TEST_F(VoiceMemos, DeliversOneStoreAndFailsWhenTheOtherHidesRecordings) {
  const std::string cloud = Store(kCloudStore);
  const std::string unrelated = Store("CREATE TABLE other (a)");
  const std::string text = MakeFile("text", std::string(200, 'x'));
  const struct {
    std::string local, cloud;
    int32_t answer;
  } cases[] = {{SourcePath("gone"), cloud, QX_OK},
               {unrelated, cloud, QX_OK},
               {Store("CREATE TABLE ZRECORDING (a)"), cloud, QX_SQL_PREPARE_ERROR},
               {text, cloud, QX_OPEN_DB_ERROR},
               {Store(kLocalStore), text, QX_OPEN_DB_ERROR},
               {Store(kLocalStore), unrelated, QX_SQL_PREPARE_ERROR}};
  for (const auto& stores : cases) {
    const Outcome outcome = RunHandler(Memos(stores.local, stores.cloud));
    EXPECT_EQ(outcome.answer, stores.answer) << stores.local;
    EXPECT_EQ(outcome.result["size"], 1) << stores.local;
  }
  EXPECT_THAT(LogText(),
              HasSubstr(", voice memos search fail, error message : no such table: ZCLOUDRECORDING"));
}

TEST_F(VoiceMemos, TellsNoRecordingsFromNoStore) {
  EXPECT_EQ(Package(Memos(Store(kLocalStore + std::string("DELETE FROM ZRECORDING")), ""), kKind),
            JsonOf(R"({"size": 0})"));

  for (const auto& [local, code] : {std::pair(SourcePath("gone"), QX_PARAM_ERROR),
                                    std::pair(MakeFile("text", std::string(200, 'x')), QX_OPEN_DB_ERROR)}) {
    const Outcome outcome = RunHandler(Memos(local, SourcePath("gone too")));
    EXPECT_EQ(outcome.answer, code);
    EXPECT_THAT(outcome.kinds, IsEmpty());
  }
}

TEST_F(VoiceMemos, DeliversNothingAfterAStop) {
  const Request request = Memos(Store(kLocalStore), Store(kCloudStore));
  StopAtRow("FROM ZCLOUDRECORDING");

  EXPECT_THAT(Run(request).kinds, IsEmpty());
  EXPECT_EQ(LogLines().back(), "1 IOSVoiceMemosDataPackage stoped!");
}

}  // namespace
}  // namespace qx::test
