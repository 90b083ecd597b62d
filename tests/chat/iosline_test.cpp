#include <ctime>

#include "chat/line/iossticons.h"
#include "common/json.h"
#include "common/text.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr int32_t kKind = 10;
constexpr const char* kGroupDomain = "AppDomainGroup-group.com.linecorp.line";
const std::string kStore = "Library/Application Support/PrivateStore/P_u1";

constexpr const char* kSchema = R"(
    CREATE TABLE ZCHAT (Z_PK INTEGER PRIMARY KEY, ZTYPE INTEGER, ZMID VARCHAR, ZALERT, ZE2EECONTENTTYPES, ZENABLE,
        ZLASTRECEIVEDMESSAGEID, ZLIVE, ZREADUPTOMESSAGEID, ZREADUPTOMESSAGEIDSYNCED, ZSESSIONID, ZSORTORDER,
        ZUNREAD, ZMETADATA, ZEXPIREINTERVAL, ZLASTUPDATED, ZINPUTTEXT, ZINVITERMID, ZLASTMESSAGE, ZSKIN);
    CREATE TABLE ZUSER (Z_PK INTEGER PRIMARY KEY, ZMID VARCHAR, ZNAME, ZADDRESSBOOKNAME, ZCUSTOMNAME, ZPICTUREURL,
        ZCREATEDTIME, ZSTATUSUPDATEDAT, ZBLOCKING, ZCAPABILITIES, ZCONTACTTYPE, ZFAVORITEORDER,
        ZFRIENDREQUESTSTATUS, ZISFRIEND, ZISHIDDEN, ZISINADDRESSBOOK, ZISRECOMMENDED, ZISREMOVED, ZISUNREGISTERED,
        ZISVIEWED, ZMYHOMECAPABLE, ZUSERTYPE, ZVIDEOCALLCAPABLE, ZVOICECALLCAPABLE, ZCOUNTRY, ZPICTURESTATUS,
        ZPROFILEIMAGE, ZRECOMMENDPARAMS, ZSORTABLENAME, ZSTATUSMESSAGE, ZE2EEPUBLICKEYCHAIN, ZPUBLICKEYCHAIN);
    CREATE TABLE ZGROUP (Z_PK INTEGER PRIMARY KEY, ZID VARCHAR, ZNAME VARCHAR, ZPICTURESTATUS VARCHAR);
    CREATE TABLE Z_4MEMBERS (Z_4GROUPS INTEGER, Z_12MEMBERS INTEGER);
    CREATE TABLE Z_1MEMBERS (Z_1CHATS INTEGER, Z_12MEMBERS INTEGER);
    CREATE TABLE ZMESSAGE (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, ZCHAT INTEGER,
        ZCONTENTTYPE INTEGER, ZTIMESTAMP INTEGER, ZSENDER INTEGER, ZID VARCHAR, ZTEXT VARCHAR, ZSENDSTATUS INTEGER,
        ZREADCOUNT INTEGER, ZLATITUDE FLOAT, ZLONGITUDE FLOAT, ZMESSAGETYPE VARCHAR, ZCONTENTMETADATA BLOB,
        ZTHUMBNAIL BLOB);
    INSERT INTO ZUSER (Z_PK, ZMID, ZNAME, ZADDRESSBOOKNAME, ZCUSTOMNAME, ZPICTUREURL) VALUES
        (1, 'uann', 'ann', 'Ann Lee', NULL, '/ann'), (2, 'ubob', 'bob', 'Bob Ray', 'Bobby', NULL),
        (3, 'ucy', 'cy', NULL, NULL, NULL);
    INSERT INTO ZCHAT (Z_PK, ZTYPE, ZMID, ZUNREAD) VALUES (1, 0, 'uann', 2);)";

// A dictionary of texts as Apple's archiver lays it out: all its keys, then all its values.
Bytes Metadata(const std::vector<std::string>& keys, const std::vector<std::string>& values) {
  Json::Value archive = JsonOf(R"({"$top": {"root": {"$uid": 1}}, "$objects": ["$null", {}]})");
  Json::Value& objects = archive["$objects"];
  for (const auto& [list, texts] : {std::pair("NS.keys", keys), std::pair("NS.objects", values)}) {
    for (const std::string& text : texts) {
      objects[1][list].append(Json::objectValue)["$uid"] = objects.size();
      objects.append(text);
    }
  }
  return Plist(JsonToString(archive));
}

class IosLine : public HostTest {
 protected:
  Request LineRequest(const std::string& inserts) {
    const auto path = MakeDatabase(std::to_string(++databases_) + "/Line.sqlite",
                                   std::string("BEGIN;") + kSchema + inserts + "; COMMIT");
    return NewRequest(15)
        .Primary("line_file_path", path)
        .Primary("manifest_file_path", Manifest())
        .Info("line_account_id", "P_u1")
        .Info("has_sub_dir", 1)
        .Param(backup());
  }

  static Json::Value ChatsIn(const Json::Value& result) {
    return result["line_accounts"][0]["line_chat_sessions"];
  }

  // Of the chat with Ann.
  Json::Value MessagesOf(const std::string& inserts) {
    return ReadChunks(ChatsIn(Package(LineRequest(inserts), kKind))[0]["msg_file_list"], "messages");
  }

  static std::string Message(int content_type, const std::string& id, const std::string& text = "",
                             const Bytes& metadata = "") {
    return "INSERT INTO ZMESSAGE (ZCHAT, ZCONTENTTYPE, ZID, ZTEXT, ZCONTENTMETADATA) VALUES (1, " +
           std::to_string(content_type) + ", " + SqlText(id) + ", " + SqlText(text) + ", " +
           SqlBlob(metadata) + ");";
  }

 private:
  int databases_ = 0;
};

TEST_F(IosLine, ListsOneToOneChatsThenGroupsThenRooms) {
  const Json::Value result = Package(LineRequest(R"(
      INSERT INTO ZCHAT (Z_PK, ZTYPE, ZMID) VALUES (2, 1, 'rroom'), (3, 2, 'cclub'), (4, 0, 'ubob'), (5, 100, 'ume'),
                                                   (6, 0, ''), (7, 1, 'rempty');
      INSERT INTO ZGROUP VALUES (1, 'cclub', 'Club', 'logo');
      INSERT INTO Z_1MEMBERS VALUES (2, 1), (2, 2), (3, 2), (3, 99), (3, NULL))"),
                                     kKind);

  EXPECT_EQ(result, JsonOf(R"({"is_exist": true, "size": 1, "line_accounts": [{"account_id": "P_u1",
      "user_info": [{"Z_PK": 3, "ZMID": "ucy", "ZNAME": "cy"}],
      "line_chat_sessions": [
        {"chat_id": 1, "mid": "uann", "is_group": 0, "session_name": "Ann Lee", "contact_name": "Ann Lee",
         "session_picture_url": "https://profile.line-scdn.net/ann", "ZTYPE": 0, "ZUNREAD": 2},
        {"chat_id": 4, "mid": "ubob", "is_group": 0, "session_name": "Bobby", "contact_name": "Bob Ray",
         "ZCUSTOMNAME": "Bobby", "ZTYPE": 0},
        {"chat_id": 5, "mid": "ume", "is_group": 0, "session_name": "Keep Memo", "ZTYPE": 100},
        {"chat_id": 6, "is_group": 1, "ZTYPE": 0},
        {"chat_id": 3, "mid": "cclub", "is_group": 1, "session_name": "Club",
         "session_picture_url": "https://profile.line-scdn.net/logo", "members": [{"mid": "ubob", "name": "Bobby"}]},
        {"chat_id": 2, "mid": "rroom", "is_group": 1, "session_name": "Ann Lee;Bobby;",
         "members": [{"mid": "uann", "name": "Ann Lee"}, {"mid": "ubob", "name": "Bobby"}]},
        {"chat_id": 7, "mid": "rempty", "is_group": 1, "session_name": ""}]}]})"));
}

TEST_F(IosLine, PrefersTheGroupDatabaseInTheBackup) {
  AddBackupDatabase(kGroupDomain, kStore + "/Messages/UnifiedGroup.sqlite", R"(
      PRAGMA journal_mode = WAL;
      CREATE TABLE ZUNIFIEDGROUP (Z_PK INTEGER PRIMARY KEY, ZID VARCHAR, ZNAME VARCHAR, ZPICTURESTATUS VARCHAR);
      CREATE TABLE ZUNIFIEDGROUPUSER (Z_PK INTEGER PRIMARY KEY, ZMID VARCHAR);
      CREATE TABLE Z_1MEMBERCHATUSERS (Z_1GROUPS INTEGER, Z_2MEMBERCHATUSERS INTEGER);
      INSERT INTO ZUNIFIEDGROUP VALUES (7, 'cnew', 'New name', 'new'), (8, 'cbare', '', NULL);
      INSERT INTO ZUNIFIEDGROUPUSER VALUES (1, 'ucy'), (2, 'ustranger');
      INSERT INTO Z_1MEMBERCHATUSERS VALUES (7, 1), (7, 2))");

  const Json::Value chats = ChatsIn(Package(LineRequest(R"(
      INSERT INTO ZCHAT (Z_PK, ZTYPE, ZMID) VALUES (2, 2, 'cnew'), (3, 2, 'cbare'), (4, 2, 'cold');
      INSERT INTO ZGROUP (ZID, ZNAME) VALUES ('cnew', 'Old'), ('cbare', 'Old'), ('cold', 'Old');
      INSERT INTO Z_1MEMBERS VALUES (2, 1), (3, 1), (4, 2))"),
                                            kKind));

  EXPECT_THAT(Column(chats, "session_name"), ElementsAre("Ann Lee", "New name", "", "Old"));
  EXPECT_EQ(chats[1]["session_picture_url"], "https://profile.line-scdn.net/new");
  EXPECT_FALSE(chats[2].isMember("session_picture_url"));
  EXPECT_THAT(Column(chats[1]["members"], "name"), ElementsAre("cy"));
  EXPECT_THAT(Column(chats[2]["members"], "name"), ElementsAre("Ann Lee"));
  EXPECT_THAT(Column(chats[3]["members"], "name"), ElementsAre("Bobby"));
}

TEST_F(IosLine, ReportsAMessageWithItsSenderAndTime) {
  SetTimeZone("JST-9");
  const int64_t started = std::time(nullptr);

  const Json::Value messages = MessagesOf(R"(
      INSERT INTO ZMESSAGE VALUES (1, 5, 6, 1, 0, 1688493909123, 1, '71', 'Hi', 1, 3, NULL, NULL, 'R', NULL, NULL);
      INSERT INTO ZMESSAGE (ZCHAT, ZCONTENTTYPE, ZTIMESTAMP, ZSENDSTATUS, ZLATITUDE) VALUES
          (1, 111, 0, 0, NULL), (1, 3, 9223372036854775807, 4, 7.9))");

  ASSERT_EQ(messages.size(), 2U);
  EXPECT_EQ(messages[0], JsonOf(R"({"type": 0, "text": "Hi", "send_date": "07-05-2023 03:05:09",
      "ZTIMESTAMP": 1688493909123, "is_from_me": 0, "ZSENDER": 1, "ZID": "71", "send_status": 0, "ZMID": "uann",
      "contact_name": "Ann Lee", "from_id": "ann", "ZREADCOUNT": 3, "ZMESSAGETYPE": "R", "msg_ent": 5, "msg_opt": 6,
      "media_path": "", "backup_media": "", "thumb_path": "", "backup_thumb": ""})"));
  EXPECT_EQ(messages[1]["is_from_me"], 1);
  EXPECT_EQ(messages[1]["send_status"], 1);
  EXPECT_EQ(messages[1]["duration"], "7");
  EXPECT_NEAR(messages[1]["ZTIMESTAMP"].asDouble() / 1000, static_cast<double>(started), 600);
}

TEST_F(IosLine, DecodesEachKindOfMessage) {
  const Bytes link =
      Archive(R"({"$dictionary": {"NLURLScrapModelsKey": [{"Title": "Pier", "Summary": ""}]}})");
  const Bytes sticon = Plist(R"({"$objects": ["$null", {}, "sticon", {"NS.keys": [{"$uid": 4}]}, "resources",
      {"NS.objects": [{"$uid": 6}]}, {"SticonMetadataKeyword": {"$uid": 7}}, "smile", ")" +
                             std::string(700, ' ') + "\"]}");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {Message(0, ""), R"({"type": 13})"},
      {Message(0, "1", "Hi \U00100001", sticon), R"({"type": 0, "text": "Hi [smile]"})"},
      {Message(96, "_1"), R"({"type": 1, "media_path": "~/Message Attachments/uann/S__1.jpg",
                              "thumb_path": "~/Message Thumbnails/uann/S__1.thumb"})"},
      {Message(2, "1", "", "garbage"),
       R"({"type": 3, "media_path": "", "duration": null, "thumb_path": "~/Message Thumbnails/uann/1.thumb"})"},
      {Message(3, "1", "tmp/_voice.m4a"),
       R"({"type": 2, "text": "voice.m4a", "media_path": "~/Message Attachments/uann/1.mp4"})"},
      {Message(4, "1"), R"({"type": 0})"},
      {Message(5, "1", "", Metadata({"URL", "X"}, {"l://events", "ladder"})), R"({"type": 77})"},
      {Message(5, "1", "", Metadata({"URL"}, {"poll/schedule"})), R"({"type": 59})"},
      {Message(5, "1"), R"({"type": 58})"},
      {Message(6, "1", "", Metadata({"DURATION", "TYPE"}, {"42", "LIVE"})),
       R"({"type": 10, "duration": "42"})"},
      {Message(6, "1", "", Metadata({"TYPE"}, {"A"})), R"({"type": 9, "duration": null})"},
      {Message(6, "1", "", Metadata({"DURATION"}, {"42"})), R"({"type": 9, "duration": "0"})"},
      {Message(7, "1", "", Metadata({"STKID", "STKVER", "STKPKGID"}, {"13", "100", "446"})),
       R"({"type": 6, "sticker_id": "13",
           "text": "https://stickershop.line-scdn.net/products/0/0/1/446/iphone/stickers@2x.zip"})"},
      {Message(13, "1", "", Metadata({"mid", "displayName"}, {"ucy", "Cy"})), R"({"type": 8, "text": "Cy"})"},
      {Message(14, "1", "", Metadata({"FILE_SIZE", "FILE_NAME"}, {"20 kB", "Plan.PDF"})),
       R"({"type": 4, "text": "Plan.PDF", "file_size": "20", "media_type": 4,
           "media_path": "~/Message Attachments/uann/1_Plan.PDF"})"},
      {Message(14, "1", "", Metadata({"FILE_NAME"}, {"a.xyz"})), R"({"media_type": -1, "file_size": null})"},
      {Message(14, "1", "", Metadata({"FILE_NAME"}, {"README"})), R"({"media_type": null})"},
      {Message(14, "1", "", Archive(R"({"name": "x"})")), R"({"type": 4, "media_path": ""})"},
      {Message(16, "1", "", Metadata({"text", "url"}, {"Posted", "l://"})),
       R"({"type": 0, "text": "Posted"})"},
      {Message(18, "1"), R"({"type": 13})"},
      {Message(100, "1"), R"({"type": 7})"},
      {Message(107, "1", "https://a", link), R"({"type": 30, "title": "Pier", "summary": null})"},
      {Message(107, "1", "see https://a", link), R"({"type": 0, "title": null})"},
      {Message(15, "1"), R"({"type": 15})"},
  };
  std::string inserts;
  for (const auto& [insert, expected] : cases) inserts += insert;

  const Json::Value messages = MessagesOf(inserts);

  ASSERT_EQ(messages.size(), cases.size());
  for (Json::ArrayIndex i = 0; i < messages.size(); ++i) {
    const Json::Value expected = JsonOf(ReplaceString(cases[i].second, "~", kStore));
    for (const std::string& key : expected.getMemberNames()) {
      EXPECT_EQ(messages[i][key], expected[key]) << key << " of " << cases[i].second;
    }
  }
}

TEST_F(IosLine, FindsMediaInItsDomainAndExtractsStoredThumbnails) {
  const Bytes video = Archive(R"({"$dictionary": {"DURATION": "9",
      "UIImagePickerControllerReferenceURL": {"NS.relative": "file:///var/mobile/Media/DCIM/100APPLE/A.MOV"}}})");

  const Json::Value messages = MessagesOf(Message(1, "1") + Message(2, "2", "", video) + Message(1, "../3") +
                                          "UPDATE ZMESSAGE SET ZTHUMBNAIL = x'ff000a' WHERE Z_PK = 3");

  EXPECT_EQ(messages[0]["backup_media"],
            BackupPath("AppDomain-jp.naver.line", kStore + "/Message Attachments/uann/1.jpg"));
  EXPECT_EQ(messages[0]["backup_thumb"],
            BackupPath(kGroupDomain, kStore + "/Message Thumbnails/uann/1.thumb"));
  EXPECT_EQ(messages[1]["backup_media"], BackupPath("CameraRollDomain", "Media/DCIM/100APPLE/A.MOV"));
  EXPECT_EQ(messages[1]["duration"], "9");
  EXPECT_EQ(messages[2]["backup_thumb"], TempPath(".._3.thumb"));
  EXPECT_EQ(FileBytes(TempPath(".._3.thumb")), Bytes("\xff\0\n", 3));
  EXPECT_TRUE(PathExists(TempPath("linemessages_1.json")));
}

// Chats that the three lists leave out, and chats whose row is gone.
TEST_F(IosLine, ReportsEveryChatThatHoldsMessages) {
  const Json::Value chats = ChatsIn(Package(LineRequest(R"(
      INSERT INTO ZCHAT (Z_PK, ZTYPE, ZMID) VALUES (2, 0, NULL), (3, 2, ''), (4, 7, 'sq'), (5, 7, 'quiet'),
                                                   (6, 1, NULL);
      INSERT INTO ZMESSAGE (ZCHAT, ZCONTENTTYPE, ZID, ZTEXT) VALUES
          (1, 0, '1', 'to Ann'), (2, 0, '2', 'to nobody known'), (3, 0, '3', 'to a group'), (4, 0, '4', 'to a square'),
          (9, 1, '5', 'lost'), (NULL, 0, '6', 'orphan'), (9, 0, '7', 'lost too'), (8, 111, '8', 'hidden'))"),
                                            kKind));

  EXPECT_THAT(Column(chats, "chat_id"), ElementsAre("1", "2", "3", "4", "", "9"));
  EXPECT_THAT(Column(chats, "tag"), ElementsAre("", "", "", "", "deleted", "deleted"));
  Json::Value square = JsonOf(R"({"chat_id": 4, "mid": "sq", "ZTYPE": 7, "is_group": 1})");
  square["msg_file_list"] = JsonArray({TempPath("linemessages_4.json")});
  EXPECT_EQ(chats[3], square);
  Json::Value gone = JsonOf(R"({"chat_id": 9, "tag": "deleted"})");
  gone["msg_file_list"] = JsonArray({TempPath("linemessages_9.json")});
  EXPECT_EQ(chats[5], gone);
  std::vector<std::string> texts;
  for (const Json::Value& chat : chats) {
    for (const Json::Value& message : ReadChunks(chat["msg_file_list"], "messages")) {
      texts.push_back(message["text"].asString());
    }
  }
  EXPECT_THAT(texts, ElementsAre("to Ann", "to nobody known", "to a group", "to a square", "orphan", "lost",
                                 "lost too"));
  // Without the chat's id there is no folder to name.
  const Json::Value lost = ReadChunks(chats[5]["msg_file_list"], "messages");
  EXPECT_EQ(lost[0]["type"], 1);
  EXPECT_EQ(lost[0]["media_path"], "");
  EXPECT_EQ(lost[0]["backup_thumb"], "");
}

// A column declared without a type keeps whatever the app wrote; every form of a key names one chat.
TEST_F(IosLine, PlacesEachMessageOnceWhateverTypeItsChatKeyIsStoredAs) {
  const Json::Value chats = ChatsIn(Package(LineRequest(R"(
      DROP TABLE ZMESSAGE;
      CREATE TABLE ZMESSAGE (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, ZCHAT, ZCONTENTTYPE INTEGER,
          ZTIMESTAMP INTEGER, ZSENDER INTEGER, ZID VARCHAR, ZTEXT VARCHAR, ZSENDSTATUS INTEGER, ZREADCOUNT INTEGER,
          ZLATITUDE FLOAT, ZLONGITUDE FLOAT, ZMESSAGETYPE VARCHAR, ZCONTENTMETADATA BLOB, ZTHUMBNAIL BLOB);
      INSERT INTO ZCHAT (Z_PK, ZTYPE, ZMID) VALUES (2, 0, 'ubob');
      INSERT INTO ZMESSAGE (ZCHAT, ZCONTENTTYPE, ZID, ZTEXT) VALUES
          ('2', 0, '1', 'text'), (2.0, 0, '2', 'real'), (CAST('2' AS BLOB), 0, '3', 'bytes'),
          (CAST('9' AS BLOB), 0, '4', 'gone as bytes'), (9, 0, '5', 'gone'), (NULL, 0, '6', 'none'),
          ('x', 0, '7', 'odd'))"),
                                            kKind));

  EXPECT_THAT(Column(chats, "chat_id"), ElementsAre("1", "2", "", "9", "x"));
  const std::vector<std::vector<std::string>> texts = {
      {}, {"text", "real", "bytes"}, {"none"}, {"gone as bytes", "gone"}, {"odd"}};
  for (int chat = 0; chat < 5; ++chat) {
    EXPECT_EQ(Column(ReadChunks(chats[chat]["msg_file_list"], "messages"), "text"), texts[chat]) << chat;
  }
}

TEST_F(IosLine, ReadsATextStoredAsBytes) {
  const Json::Value result = Package(LineRequest(R"(
      UPDATE ZCHAT SET ZLASTMESSAGE = CAST('Grüß dich' AS BLOB);
      UPDATE ZUSER SET ZADDRESSBOOKNAME = CAST('Ann Lee' AS BLOB), ZPUBLICKEYCHAIN = x'00ff' WHERE Z_PK = 1;
      UPDATE ZUSER SET ZNAME = CAST('cy' AS BLOB), ZE2EEPUBLICKEYCHAIN = x'00ff' WHERE Z_PK = 3;
      INSERT INTO ZMESSAGE (ZCHAT, ZCONTENTTYPE, ZSENDER, ZID, ZTEXT, ZTHUMBNAIL) VALUES
          (1, 0, 1, CAST('71' AS BLOB), CAST('Grüß dich' AS BLOB), x'00ff'))"),
                                     kKind);

  const Json::Value chat = ChatsIn(result)[0];
  EXPECT_EQ(chat["ZLASTMESSAGE"], "Grüß dich");
  EXPECT_EQ(chat["contact_name"], "Ann Lee");
  EXPECT_FALSE(chat.isMember("ZPUBLICKEYCHAIN"));
  EXPECT_EQ(result["line_accounts"][0]["user_info"][2],
            JsonOf(R"({"Z_PK": 3, "ZMID": "ucy", "ZNAME": "cy"})"));
  const Json::Value message = ReadChunks(chat["msg_file_list"], "messages")[0];
  EXPECT_EQ(message["text"], "Grüß dich");
  EXPECT_EQ(message["ZID"], "71");
  EXPECT_EQ(message["contact_name"], "Ann Lee");
  EXPECT_EQ(message["backup_thumb"], TempPath("71.thumb"));
  EXPECT_FALSE(message.isMember("ZTHUMBNAIL"));
}

TEST(IosLineSticons, SpellsOutBothFormsWhileThereAreKeywords) {
  const std::string mark = "\U00100001";

  EXPECT_EQ(line::SpellOutSticons("a" + mark + mark + "sun" + mark + "b" + mark + mark, {"sun", "moon"}),
            "a[sun]b[moon]" + mark);
  EXPECT_EQ(line::SpellOutSticons(mark + mark + "rain" + mark, {"sun"}), "[sun]" + mark + "rain" + mark);
  EXPECT_EQ(line::SpellOutSticons("cut \xF4", {"sun", "moon"}), "cut [sun]");
}

TEST_F(IosLine, KeepsEveryChatButFailsWhenMessagesCannotBeRead) {
  const auto outcome = RunHandler(LineRequest(R"(
      INSERT INTO ZCHAT (Z_PK, ZTYPE, ZMID) VALUES (2, 2, 'cclub'), (3, 1, 'rroom');
      ALTER TABLE ZMESSAGE DROP COLUMN ZTHUMBNAIL)"));

  EXPECT_EQ(outcome.answer, QX_SQL_PREPARE_ERROR);
  EXPECT_THAT(Column(ChatsIn(outcome.result), "mid"), ElementsAre("uann", "cclub", "rroom"));
}

TEST_F(IosLine, DeliversNothingWithoutItsInputsOrAfterAStop) {
  auto without_account = LineRequest("");
  without_account.json["other_info"].removeMember("line_account_id");
  for (const auto& [request, code] :
       {std::pair(without_account, QX_PARAM_ERROR), std::pair(LineRequest("").Param(""), QX_PARAM_ERROR),
        std::pair(LineRequest("DROP TABLE ZGROUP"), QX_SQL_PREPARE_ERROR),
        std::pair(LineRequest("DROP TABLE Z_1MEMBERS; DROP TABLE Z_4MEMBERS"), QX_SQL_PREPARE_ERROR)}) {
    const auto outcome = RunHandler(request);
    EXPECT_EQ(outcome.answer, code);
    EXPECT_THAT(outcome.kinds, IsEmpty());
  }

  const auto request = LineRequest("");
  StopAtRow("Keep Memo");
  EXPECT_THAT(Run(request).kinds, IsEmpty());
  EXPECT_EQ(LogLines().back(), "1 IOSLineDataPackage stoped!");
}

}  // namespace
}  // namespace qx::test
