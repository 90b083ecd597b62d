#include "common/backup.h"
#include "common/text.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr int32_t kKind = 9;
constexpr const char* kDomain = "AppDomainGroup-group.com.kik.chat";
const std::string kAttachments = "cores/private/a_1/attachments/";

constexpr const char* kSchema = R"(
    CREATE TABLE ZKIKCHAT (Z_PK INTEGER PRIMARY KEY, ZUSER INTEGER, ZDATEUPDATED TIMESTAMP);
    CREATE TABLE ZKIKUSER (Z_PK INTEGER PRIMARY KEY, ZDISPLAYNAME VARCHAR, ZJID VARCHAR);
    CREATE TABLE ZKIKMESSAGE (Z_PK INTEGER PRIMARY KEY, ZTYPE INTEGER, ZSTATE INTEGER, ZUSER INTEGER,
                              ZTIMESTAMP TIMESTAMP, ZBODY VARCHAR);
    CREATE TABLE ZKIKATTACHMENT (Z_PK INTEGER PRIMARY KEY, ZMESSAGE INTEGER, ZTYPE INTEGER, ZCONTENT VARCHAR);
    CREATE TABLE Z_4MESSAGES (Z_4CHAT INTEGER, Z_6MESSAGES INTEGER, PRIMARY KEY (Z_4CHAT, Z_6MESSAGES));
    CREATE TABLE Z_9MEMBERS (Z_9MEMBERSINVERSE INTEGER, Z_9MEMBERS INTEGER);
    INSERT INTO ZKIKUSER VALUES (1, 'Ann', 'ann@talk.kik.com'), (2, 'Ann', 'ann2@talk.kik.com'),
                                (3, 'Club', '1_g@groups.kik.com'), (4, NULL, '2_g@groups.kik.com');)";

class Kik : public HostTest {
 protected:
  Request KikRequest(const std::string& inserts) {
    const auto path = MakeDatabase(std::to_string(++databases_) + "/kik.sqlite",
                                   std::string("BEGIN;") + kSchema + inserts + "; COMMIT");
    return NewRequest(17)
        .Primary("kik_file_path", path)
        .Primary("manifest_file_path", Manifest())
        .Info("kik_account_id", "a_1")
        .Info("has_sub_dir", "1")
        .Param(backup());
  }

  Json::Value AccountOf(const std::string& inserts) {
    return Package(KikRequest(inserts), kKind)["kik_accounts"][0];
  }

 private:
  int databases_ = 0;
};

TEST_F(Kik, ListsChatsNewestFirstWithTheMembersOfGroups) {
  EXPECT_EQ(Package(KikRequest(""), kKind), JsonOf(R"({"size": 1, "kik_accounts": [
      {"account_id": "a_1", "kik_chat_sessions": null, "media_file_info": null}]})"));

  const Json::Value chats = AccountOf(R"(
      INSERT INTO ZKIKCHAT VALUES (1, 4, 10), (2, 1, 30.5), (3, 3, 20);
      INSERT INTO Z_9MEMBERS VALUES (3, 1), (3, 99))")["kik_chat_sessions"];

  Json::Value ann = JsonOf(R"({"chat_pk": "2", "session_name": "Ann", "session_id": "ann@talk.kik.com",
      "ZUSER": "1", "last_date": "30.5", "is_group": "0",
      "thumb_path": "cores/private/a_1/profpix/thumb_ann@talk.kik.com"})");
  ann["thumb_file"] = BackupPath(kDomain, ann["thumb_path"].asString());
  EXPECT_EQ(chats[0], ann);
  EXPECT_THAT(Column(chats, "is_group"), ElementsAre("0", "1", "1"));
  EXPECT_EQ(chats[1]["members"], JsonOf(R"([{"member_name": "Ann"}, {"member_name": ""}])"));
  EXPECT_EQ(chats[2].get("members", "absent"), Json::Value());
}

TEST_F(Kik, MapsMessagesAndPointsThemToTheirPreviews) {
  AddBackupFile(kDomain, kAttachments + "photo", Plist(R"({"app-id": "com.kik.ext.CAMERA", "image": [
      "stray", {"name": "icon", "value": {"$data": "icon"}}, {"name": "preview", "value": {"$data": "jpeg"}}]})"));

  const Json::Value account = AccountOf(R"(
      INSERT INTO ZKIKCHAT VALUES (7, 1, 0);
      INSERT INTO ZKIKMESSAGE VALUES (1, 1, 16, 1, 700000000.25, CAST('Hi' AS BLOB)), (2, 2, 2, 1, 0, NULL),
                                     (3, 2, 0, 1, 0, NULL), (4, 2, 0, 1, 0, NULL), (5, NULL, 0, 1, 0, NULL);
      INSERT INTO ZKIKATTACHMENT VALUES (1, 2, 6, 'photo'), (2, 3, 7, 'film'), (3, 4, 5, ''), (4, 5, 6, '');
      INSERT INTO Z_4MESSAGES SELECT 7, Z_PK FROM ZKIKMESSAGE)");

  const Json::Value& files = account["kik_chat_sessions"][0]["msg_file_list"];
  const Json::Value messages = ReadChunks(files, "messages");
  EXPECT_THAT(FileNames(files), ElementsAre("kikmessages_7.json"));
  EXPECT_EQ(messages[0], JsonOf(R"({"Z_PK": "1", "is_from_me": "0", "send_date": "700000000.25", "text": "Hi",
      "display": "Hi", "ZCONTENT": "", "from_id": "Ann", "send_state": "0", "type": "0"})"));
  EXPECT_THAT(Column(messages, "type"), ElementsAre("0", "1", "3", "5", "13"));
  EXPECT_THAT(Column(messages, "is_from_me"), ElementsAre("0", "1", "1", "1", "1"));
  EXPECT_EQ(messages[1]["send_state"], "1");
  EXPECT_EQ(messages[1]["media_path"], kAttachments + "photo");

  const std::string id = GetBackupFileId(kDomain, kAttachments + "photo");
  Json::Value entry = JsonOf(R"({"data_type": 1, "data_suffix": ".jpg"})");
  entry["plist_id"] = id;
  entry["data_file_path"] = TempPath(id);
  EXPECT_EQ(account["media_file_info"][0], entry);
  EXPECT_EQ(messages[1]["media_backup"], TempPath(id));
  EXPECT_EQ(FileBytes(TempPath(id)), "jpeg");
}

TEST_F(Kik, ClassifiesOnlyThisAccountsAttachmentsAndSurvivesOddOnes) {
  const Bytes sticker = Plist(R"({"app-id": "com.kik.ext.stickers", "image": [{"name": "png-preview"}]})");
  AddBackupFile(kDomain, kAttachments + "1", sticker);
  AddBackupFile(kDomain, kAttachments + "2", Plist(R"({"app-id": "com.kik.ext.stickers.gif", "image": []})"));
  AddBackupFile(kDomain, kAttachments + "3", Plist(R"({"app-id": "com.kik.ext.video-camera", "image": []})"));
  AddBackupFile(kDomain, kAttachments + "4", "no property list");
  AddBackupFile(kDomain, "cores/private/aX1/attachments/5", sticker);
  RunSql(Manifest(),
         "INSERT INTO Files VALUES ('../up', '" + (kDomain + ("', '" + kAttachments)) + "6', 1, NULL)");
  WriteFile(GetBackupFilePath(backup(), "../up", true), sticker);

  const Json::Value media = AccountOf("")["media_file_info"];

  EXPECT_THAT(Column(media, "data_type"), ElementsAre("1", "1", "3", "-1", "1"));
  EXPECT_THAT(Column(media, "data_suffix"), ElementsAre(".png", ".gif", ".mov", "", ".png"));
  EXPECT_THAT(Column(media, "data_file_path"), ElementsAre(Not(""), "", "", "", ""));
  EXPECT_EQ(FileBytes(media[0]["data_file_path"].asString()), "");
  EXPECT_THAT(LogText(), HasSubstr("2 fail to search kik media, at line : "));
}

TEST_F(Kik, ReportsUnlinkedMessagesBySenderEvenWhenSendersShareAName) {
  const Json::Value sessions = AccountOf(R"(
      INSERT INTO ZKIKCHAT VALUES (7, 1, 0);
      INSERT INTO ZKIKMESSAGE (Z_PK, ZTYPE, ZUSER, ZBODY) VALUES
          (1, 1, 1, 'live'), (2, 1, NULL, 'nobody'), (3, 1, 1, 'first'), (4, 1, 2, 'namesake'), (5, 1, 1, 'second');
      INSERT INTO ZKIKATTACHMENT VALUES (1, 4, 6, 'photo');
      INSERT INTO Z_4MESSAGES VALUES (7, 1), (7, NULL))")["kik_chat_sessions"];

  ASSERT_THAT(Column(sessions, "session_name"), ElementsAre("Ann", "", "Ann", "Ann"));
  EXPECT_THAT(sessions[1].getMemberNames(), ElementsAre("msg_file_list", "session_name"));
  EXPECT_THAT(FileNames(sessions[1]["msg_file_list"]), ElementsAre("kikmessages_14695981039346656037.json"));
  EXPECT_THAT(Column(ReadChunks(sessions[2]["msg_file_list"], "messages"), "text"),
              ElementsAre("first", "second"));
  Json::Value namesake = JsonOf(R"([{"Z_PK": "4", "is_from_me": "0", "send_date": "", "text": "namesake",
      "display": "namesake", "ZCONTENT": "photo", "from_id": "Ann", "send_state": "0", "type": "1", "ZUSER": "2",
      "tag": "deleted"}])");
  namesake[0]["media_backup"] = BackupPath(kDomain, kAttachments + "photo");
  EXPECT_EQ(ReadChunks(sessions[3]["msg_file_list"], "messages"), namesake);
}

// A chat can be deleted while its links stay; such messages, and those of a link to no chat, are reported
// with the unlinked ones, and still in the listed chat that they are linked to.
TEST_F(Kik, ReportsOnceTheMessagesWhoseLinksNameNoChatThatIsListed) {
  const Json::Value sessions = AccountOf(R"(
      DROP TABLE Z_4MESSAGES;
      CREATE TABLE Z_4MESSAGES (Z_4CHAT, Z_6MESSAGES);
      INSERT INTO ZKIKCHAT VALUES (7, 1, 0);
      INSERT INTO ZKIKMESSAGE (Z_PK, ZTYPE, ZUSER, ZBODY) VALUES
          (1, 1, 1, 'live'), (2, 1, 1, 'as bytes'), (3, 1, 1, 'as text'), (4, 1, 1, 'gone chat'),
          (5, 1, 1, 'no chat'), (6, 1, 1, 'live and gone');
      INSERT INTO Z_4MESSAGES VALUES (7, 1), (CAST('7' AS BLOB), 2), ('7', CAST('3' AS BLOB)), (8, 4), (NULL, 5),
                                     (7, 6), (8, 6))")["kik_chat_sessions"];

  ASSERT_THAT(Column(sessions, "session_name"), ElementsAre("Ann", "Ann"));
  EXPECT_THAT(Column(ReadChunks(sessions[0]["msg_file_list"], "messages"), "text"),
              ElementsAre("live", "as bytes", "as text", "live and gone"));
  EXPECT_THAT(Column(ReadChunks(sessions[1]["msg_file_list"], "messages"), "text"),
              ElementsAre("gone chat", "no chat", "live and gone"));
}

// Core Data names a link table after the numbers of its entities, which each version of the app may change;
// Z_PRIMARYKEY holds them.
TEST_F(Kik, FindsTheLinkTablesOfEveryVersionByTheNumbersOfItsEntities) {
  const std::string numbers = R"(
      CREATE TABLE Z_PRIMARYKEY (Z_ENT INTEGER PRIMARY KEY, Z_NAME VARCHAR, Z_SUPER INTEGER, Z_MAX INTEGER);
      INSERT INTO Z_PRIMARYKEY VALUES (1, 'KikAttachment', 0, 1), (%1, 'KikChat', 0, 2),
                                      (%2, 'KikMessage', 0, 3), (%3, 'KikUser', 0, 4);)";
  const std::string renumbered_tables = R"(
      ALTER TABLE Z_4MESSAGES RENAME TO Z_3MESSAGES;
      ALTER TABLE Z_3MESSAGES RENAME COLUMN Z_4CHAT TO Z_3CHAT;
      ALTER TABLE Z_3MESSAGES RENAME COLUMN Z_6MESSAGES TO Z_5MESSAGES;
      ALTER TABLE Z_9MEMBERS RENAME TO Z_6MEMBERS;
      ALTER TABLE Z_6MEMBERS RENAME COLUMN Z_9MEMBERSINVERSE TO Z_6MEMBERSINVERSE;
      ALTER TABLE Z_6MEMBERS RENAME COLUMN Z_9MEMBERS TO Z_6MEMBERS;)";
  const auto entities = [&](const std::string& chat, const std::string& message, const std::string& user) {
    return ReplaceString(ReplaceString(ReplaceString(numbers, "%1", chat), "%2", message), "%3", user);
  };
  const std::string chats_and_links = R"(
      INSERT INTO ZKIKCHAT VALUES (1, 3, 20), (2, 1, 10);
      INSERT INTO ZKIKMESSAGE (Z_PK, ZTYPE, ZUSER, ZBODY) VALUES (1, 1, 1, 'hi'), (2, 2, 1, 'yo'), (3, 1, 2, 'gone');
      INSERT INTO Z_4MESSAGES VALUES (2, 1), (2, 2), (1, 2);
      INSERT INTO Z_9MEMBERS VALUES (3, 1), (3, 2);)";
  const struct {
    const char* layout;
    std::string sql;
  } kLayouts[] = {
      {"the store's own numbers", chats_and_links + entities("3", "5", "6") + renumbered_tables},
      {"numbers that name no table", chats_and_links + entities("3", "5", "6")},
      {"the numbers of the older layout", chats_and_links + entities("4", "6", "9")},
  };

  for (const auto& [layout, sql] : kLayouts) {
    const Json::Value sessions = AccountOf(sql)["kik_chat_sessions"];

    ASSERT_THAT(Column(sessions, "session_name"), ElementsAre("Club", "Ann", "Ann")) << layout;
    EXPECT_EQ(sessions[0]["members"], JsonOf(R"([{"member_name": "Ann"}, {"member_name": "Ann"}])"));
    EXPECT_THAT(Column(ReadChunks(sessions[0]["msg_file_list"], "messages"), "text"), ElementsAre("yo"));
    EXPECT_THAT(Column(ReadChunks(sessions[1]["msg_file_list"], "messages"), "text"),
                ElementsAre("hi", "yo"));
    EXPECT_THAT(Column(ReadChunks(sessions[2]["msg_file_list"], "messages"), "text"), ElementsAre("gone"));
  }
}

TEST_F(Kik, KeepsEveryChatButFailsWhenALinkTableIsOfAnotherVersion) {
  for (const std::string table : {"Z_9MEMBERS", "Z_4MESSAGES"}) {
    const auto outcome = RunHandler(KikRequest(
        "INSERT INTO ZKIKCHAT VALUES (1, 3, 20), (2, 1, 10); ALTER TABLE " + table + " RENAME TO Z_0"));

    EXPECT_EQ(outcome.answer, QX_SQL_PREPARE_ERROR) << table;
    EXPECT_THAT(Column(outcome.result["kik_accounts"][0]["kik_chat_sessions"], "chat_pk"),
                ElementsAre("1", "2"));
  }
}

TEST_F(Kik, DeliversNothingWithoutItsInputsOrAfterAStop) {
  auto request = KikRequest("INSERT INTO ZKIKCHAT VALUES (1, 1, 0)");
  StopAtRow("FROM ZKIKCHAT");
  EXPECT_THAT(Run(request).kinds, IsEmpty());
  EXPECT_EQ(LogLines().back(), "1 IOSKikDataPackage stoped!");

  request.json["primary_file_object"].removeMember("manifest_file_path");
  EXPECT_EQ(RunHandler(request).answer, QX_PARAM_ERROR);
  EXPECT_THAT(LogLines().back(), HasSubstr("No primary file or second files."));
}

}  // namespace
}  // namespace qx::test
