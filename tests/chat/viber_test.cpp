#include "chat/viber/metadata.h"
#include "common/json.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr int32_t kKind = 13;

constexpr const char* kSchema = R"(
    CREATE TABLE ZCONVERSATION (Z_PK INTEGER PRIMARY KEY, ZINTERLOCUTOR INTEGER, ZDATE TIMESTAMP, ZROLE INTEGER,
                                ZNAME VARCHAR, ZGROUPID VARCHAR, ZICONID VARCHAR);
    CREATE TABLE ZMEMBER (Z_PK INTEGER PRIMARY KEY, ZDISPLAYFULLNAME VARCHAR, ZDISPLAYSHORTNAME VARCHAR,
                          ZNAME VARCHAR, ZICONID VARCHAR);
    CREATE TABLE ZPHONENUMBER (Z_PK INTEGER PRIMARY KEY, ZMEMBER INTEGER, ZPHONE VARCHAR);
    CREATE TABLE Z_5PHONENUMINDEXES (Z_5CONVERSATIONS INTEGER, Z_10PHONENUMINDEXES INTEGER, Z_CONVERSATIONS);
    CREATE TABLE ZVIBERMESSAGE (Z_PK INTEGER PRIMARY KEY, ZCONVERSATION INTEGER DEFAULT 1, ZDATE TIMESTAMP,
        ZPHONENUMINDEX INTEGER, ZSTATE VARCHAR, ZTEXT VARCHAR, ZMETADATA VARCHAR, ZSYSTEMTYPE VARCHAR,
        ZATTACHMENT INTEGER);
    CREATE TABLE ZATTACHMENT (Z_PK INTEGER PRIMARY KEY, ZTYPE VARCHAR, ZNAME VARCHAR, ZID VARCHAR,
                              ZPHOTOLIBRARYASSETIDENTIFIER VARCHAR);
    CREATE TABLE ZRECENT (Z_PK INTEGER PRIMARY KEY, ZRECENTSLINE INTEGER, ZCALLLOGMESSAGE INTEGER, ZDATE TIMESTAMP,
                          ZDURATION INTEGER, ZCALLTYPE VARCHAR);
    CREATE TABLE ZRECENTSLINE (Z_PK INTEGER PRIMARY KEY, ZPHONENUMBER VARCHAR);
    INSERT INTO ZMEMBER VALUES (1, 'Ann Lee', 'Ann', NULL, 'ann'), (2, NULL, 'Bob', 'bob', NULL);
    INSERT INTO ZPHONENUMBER VALUES (1, 1, '+15550100');
    INSERT INTO ZCONVERSATION (Z_PK, ZINTERLOCUTOR, ZDATE) VALUES (1, 1, 710186709.5);)";

class Viber : public HostTest {
 protected:
  Request ViberRequest(const std::string& inserts) {
    const auto path = MakeDatabase(std::to_string(++databases_) + "/Contacts.data",
                                   std::string("BEGIN;") + kSchema + inserts + "; COMMIT");
    return NewRequest(18).Primary("viber_file_path", path).Info("has_sub_dir", "1").Param(backup());
  }

  static Json::Value MessagesIn(const Json::Value& result) {
    return ReadChunks(result["viber_chat_session"][0]["msg_file_list"], "messages");
  }
  Json::Value MessagesOf(const std::string& inserts) {
    return MessagesIn(Package(ViberRequest(inserts), kKind));
  }

  Json::Value WithIcon(const std::string& stem, std::string_view json) const {
    constexpr const char* kDomain = "AppDomainGroup-group.viber.share.container";
    Json::Value owner = JsonOf(json);
    owner["media_path"] = stem + ".jpg";
    owner["media_backup"] = BackupPath(kDomain, stem + ".jpg");
    owner["other_media_backup"] = BackupPath(kDomain, stem + "spotlight.jpg");
    return owner;
  }

 private:
  int databases_ = 0;
};

TEST_F(Viber, ListsConversationsWithMembersAndIcons) {
  EXPECT_EQ(Package(ViberRequest("DELETE FROM ZCONVERSATION"), kKind),
            JsonOf(R"({"size": 0, "is_exist": true, "viber_calls": null})"));

  const Json::Value result = Package(ViberRequest(R"(
      INSERT INTO ZCONVERSATION VALUES (2, NULL, NULL, 1, 'Club', '52', 'logo'), (3, NULL, NULL, 3, 'News', '53', 'x'),
                                       (4, NULL, NULL, NULL, NULL, '54', NULL);
      INSERT INTO Z_5PHONENUMINDEXES VALUES (2, 1, 0), (2, 2, 0))"),
                                     kKind);

  const Json::Value& chats = result["viber_chat_session"];
  EXPECT_EQ(result["size"], 4);
  EXPECT_EQ(chats[0], WithIcon("com.viber/ViberIcons/ann", R"({"session_id": 1, "last_date": 710186709.5,
      "session_name": "Ann Lee", "member_num": "+15550100", "member_icon_id": "ann", "is_group": 0})"));
  Json::Value club =
      WithIcon("com.viber/Groups/52/Icons/logo", R"({"session_id": 2, "ZROLE": 1, "is_group": 1,
      "session_name": "Club", "group_id": "52", "group_icon_id": "logo", "members": [0, {"member_name": "Bob"}]})");
  club["members"][0] =
      WithIcon("com.viber/ViberIcons/ann",
               R"({"member_name": "Ann Lee", "member_num": "+15550100", "member_icon_id": "ann"})");
  EXPECT_EQ(chats[1], club);
  EXPECT_EQ(chats[2]["media_path"], "com.viber/Vibe/Icons/53.jpg");
  EXPECT_EQ(chats[3], JsonOf(R"({"session_id": 4, "group_id": "54", "is_group": 1})"));
}

TEST_F(Viber, WritesTheMessagesOnceForAPartnerWithTwoNumbers) {
  const Json::Value chats = Package(ViberRequest(R"(
      INSERT INTO ZPHONENUMBER VALUES (2, 1, '+15550101');
      INSERT INTO ZVIBERMESSAGE (ZTEXT) VALUES ('Hi'))"),
                                    kKind)["viber_chat_session"];

  EXPECT_THAT(Column(chats, "member_num"), ElementsAre("+15550100", "+15550101"));
  for (const Json::Value& chat : chats)
    EXPECT_THAT(FileNames(chat["msg_file_list"]), ElementsAre("vibermessages_1.json"));
}

TEST_F(Viber, ReportsMessagesWhoseConversationIsGoneInAConversationOfTheirOwn) {
  const Json::Value result = Package(ViberRequest(R"(
      INSERT INTO ZVIBERMESSAGE (ZCONVERSATION, ZDATE, ZTEXT) VALUES (1, 1, 'Hi'), (9, 3, 'Late'), (9, 2, 'Early'),
                                                                     (4, 4, 'Gone too'))"),
                                     kKind);

  const Json::Value& chats = result["viber_chat_session"];
  EXPECT_EQ(result["size"], 3);
  EXPECT_THAT(Column(chats, "session_id"), ElementsAre("1", "4", "9"));
  EXPECT_THAT(Column(chats, "tag"), ElementsAre("", "deleted", "deleted"));
  Json::Value lost = chats[2];
  EXPECT_THAT(FileNames(lost["msg_file_list"]), ElementsAre("vibermessages_9.json"));
  EXPECT_THAT(Column(ReadChunks(lost["msg_file_list"], "messages"), "text"), ElementsAre("Early", "Late"));
  lost.removeMember("msg_file_list");
  EXPECT_EQ(lost, JsonOf(R"({"session_id": 9, "tag": "deleted"})"));
}

TEST_F(Viber, ReportsMessagesThatNameNoConversationInOneConversationWithoutAnId) {
  const Json::Value result = Package(ViberRequest(R"(
      INSERT INTO ZVIBERMESSAGE (ZCONVERSATION, ZDATE, ZTEXT) VALUES (NULL, 3, 'Late'), (1, 1, 'Hi'), (9, 1, 'Gone'),
                                                                     ('odd', 2, 'Odd'), (2.5, 1, 'Early'))"),
                                     kKind);

  const Json::Value& chats = result["viber_chat_session"];
  EXPECT_EQ(result["size"], 3);
  EXPECT_THAT(Column(chats, "session_id"), ElementsAre("1", "9", ""));
  EXPECT_THAT(Column(chats, "tag"), ElementsAre("", "deleted", "deleted"));
  EXPECT_THAT(Column(ReadChunks(chats[0]["msg_file_list"], "messages"), "text"), ElementsAre("Hi"));
  Json::Value unnamed = chats[2];
  EXPECT_THAT(FileNames(unnamed["msg_file_list"]), ElementsAre("vibermessages_.json"));
  EXPECT_THAT(Column(ReadChunks(unnamed["msg_file_list"], "messages"), "text"),
              ElementsAre("Early", "Odd", "Late"));
  unnamed.removeMember("msg_file_list");
  EXPECT_EQ(unnamed, JsonOf(R"({"tag": "deleted"})"));
}

// A column declared without a type keeps whatever the app wrote; every form of a key names one conversation.
TEST_F(Viber, PlacesEachMessageOnceWhateverTypeItsConversationKeyIsStoredAs) {
  const Json::Value result = Package(ViberRequest(R"(
      DROP TABLE ZVIBERMESSAGE;
      CREATE TABLE ZVIBERMESSAGE (Z_PK INTEGER PRIMARY KEY, ZCONVERSATION, ZDATE TIMESTAMP, ZPHONENUMINDEX INTEGER,
          ZSTATE VARCHAR, ZTEXT VARCHAR, ZMETADATA VARCHAR, ZSYSTEMTYPE VARCHAR, ZATTACHMENT INTEGER);
      INSERT INTO ZVIBERMESSAGE (ZCONVERSATION, ZDATE, ZTEXT)
      VALUES (1, 1, 'Integer'), (1.0, 2, 'Real'), ('1', 3, 'Text'), (CAST('1' AS BLOB), 4, 'Bytes'),
             (9.0, 5, 'Gone'), (CAST('9' AS BLOB), 6, 'Gone as bytes'), (NULL, 7, 'None'), ('1.5', 8, 'Odd'))"),
                                     kKind);

  const Json::Value& chats = result["viber_chat_session"];
  EXPECT_THAT(Column(chats, "session_id"), ElementsAre("1", "9", ""));
  const std::vector<std::vector<std::string>> texts = {
      {"Integer", "Real", "Text", "Bytes"}, {"Gone", "Gone as bytes"}, {"None", "Odd"}};
  for (int chat = 0; chat < 3; ++chat) {
    EXPECT_EQ(Column(ReadChunks(chats[chat]["msg_file_list"], "messages"), "text"), texts[chat]) << chat;
  }
}

// The links of a group's members can outlive it; one-to-one conversations have none.
TEST_F(Viber, TellsALostGroupByTheLinksOfItsMembers) {
  const Json::Value result = Package(ViberRequest(R"(
      INSERT INTO Z_5PHONENUMINDEXES VALUES (2, 1, NULL), (2, 2, NULL);
      INSERT INTO ZVIBERMESSAGE (ZCONVERSATION, ZDATE, ZTEXT) VALUES (2, 1, 'Group'), (3, 2, 'Pair'))"),
                                     kKind);

  const Json::Value& chats = result["viber_chat_session"];
  ASSERT_THAT(Column(chats, "session_id"), ElementsAre("1", "2", "3"));
  EXPECT_EQ(chats[1]["is_group"], 1);
  EXPECT_THAT(Column(chats[1]["members"], "member_num"), ElementsAre("+15550100", ""));
  EXPECT_FALSE(chats[2].isMember("is_group"));
}

TEST_F(Viber, ReadsTextsThatTheAppStoredAsBytes) {
  const Json::Value result = Package(ViberRequest(R"(
      UPDATE ZMEMBER SET ZDISPLAYFULLNAME = CAST('Ann Lee' AS BLOB) WHERE Z_PK = 1;
      INSERT INTO ZVIBERMESSAGE (ZDATE, ZPHONENUMINDEX, ZSTATE, ZTEXT, ZMETADATA, ZSYSTEMTYPE) VALUES
          (1, 1, CAST('pending' AS BLOB), CAST('Hi' AS BLOB), NULL, NULL),
          (2, NULL, NULL, CAST('Hikers' AS BLOB), NULL, CAST('systemNameChanged' AS BLOB)),
          (3, NULL, NULL, NULL, CAST('{"pa_message_data": {"alt_text": "h://a"}}' AS BLOB), CAST('rich' AS BLOB)))"),
                                     kKind);

  EXPECT_EQ(result["viber_chat_session"][0]["session_name"], "Ann Lee");
  const Json::Value messages = MessagesIn(result);
  EXPECT_THAT(Column(messages, "text"), ElementsAre("Hi", "Hikers", "h://a"));
  EXPECT_THAT(Column(messages, "type"), ElementsAre("0", "20", "30"));
  EXPECT_THAT(Column(messages, "from_id"), ElementsAre("Ann Lee", "", ""));
  EXPECT_THAT(Column(messages, "send_state"), ElementsAre("1", "0", "0"));
}

TEST_F(Viber, ReportsMessagesByDateAndLeavesOutPreviewsWithoutAnAddress) {
  SetTimeZone("JST-9");
  const Json::Value messages = MessagesOf(R"(
      INSERT INTO ZVIBERMESSAGE (ZDATE, ZPHONENUMINDEX, ZSTATE, ZTEXT, ZMETADATA, ZSYSTEMTYPE) VALUES
          (710186709, 1, 'received', 'Hi', '{}', NULL),
          (NULL, 0, 'pendingNotSent', '', 'Bob, Cy', 'systemMembersLeft'),
          (710186710, NULL, NULL, NULL, '{"pa_message_data": {"alt_text": "words"}}', 'formatted'),
          (710186711, NULL, NULL, NULL, '{"pa_message_data": {"alt_text": "h://a"}}', 'rich'),
          (710186712, NULL, NULL, 'Hikers', NULL, 'systemNameChanged'))");

  EXPECT_THAT(Column(messages, "type"), ElementsAre("23", "0", "30", "20"));
  EXPECT_EQ(messages[0], JsonOf(R"({"type": 23, "text": "Bob, Cy", "from_id": "Bob, Cy", "is_from_me": true,
                                    "send_state": "1"})"));
  EXPECT_EQ(messages[1], JsonOf(R"({"type": 0, "text": "Hi", "from_id": "Ann Lee", "is_from_me": false,
                                    "send_state": "0", "send_date": "07-05-2023 03:05:09"})"));
}

TEST_F(Viber, FindsAttachmentsAndGoesOnAfterAudioThatIsNotJson) {
  const Json::Value messages = MessagesOf(R"(
      INSERT INTO ZATTACHMENT (ZTYPE, ZNAME, ZID) VALUES
          ('audio', 'a', NULL), ('audio', 'b', NULL), ('file', '9.PDF', NULL), ('file', 'README', NULL),
          ('sticker', NULL, '40100'), ('gif', 'c', NULL), ('video', 'd', NULL), ('instantVideo', 'e', NULL),
          ('picture', 'f', NULL), ('wink', 'g', NULL);
      INSERT INTO ZVIBERMESSAGE (ZDATE, ZATTACHMENT) SELECT Z_PK, Z_PK FROM ZATTACHMENT;
      UPDATE ZVIBERMESSAGE SET ZTEXT = 'not JSON' WHERE Z_PK = 1;
      UPDATE ZVIBERMESSAGE SET ZMETADATA = '{"audio_ptt": {"duration": "4200"}}' WHERE Z_PK = 2;
      UPDATE ZVIBERMESSAGE SET ZMETADATA = '{"fileInfo": {"FileName": "Plan.pdf", "FileSize": 20}}' WHERE Z_PK = 3;
      UPDATE ZVIBERMESSAGE SET ZSYSTEMTYPE = 'systemIconChanged' WHERE Z_PK = 9)");

  EXPECT_THAT(Column(messages, "type"), ElementsAre("2", "2", "4", "4", "6", "1", "3", "5", "29", "0"));
  EXPECT_THAT(
      Column(messages, "media_path"),
      ElementsAre("Documents/VoiceMessages/a", "Documents/VoiceMessages/b", "Documents/FileMessages/9.PDF",
                  "Documents/FileMessages/README", "", "Documents/FileMessages/c", "Documents/Attachments/d",
                  "Documents/InstantVideos/e", "Documents/Attachments/f", ""));
  EXPECT_EQ(messages[0]["backup_media"], BackupPath("AppDomain-com.viber", "Documents/VoiceMessages/a"));
  EXPECT_FALSE(messages[0].isMember("duration"));
  EXPECT_THAT(LogText(), HasSubstr("): Json load failed, error message:{"));
  EXPECT_EQ(messages[1]["duration"], 4200);
  EXPECT_EQ(messages[2]["file_name"], "Plan.pdf");
  EXPECT_EQ(messages[2]["file_size"], 20);
  EXPECT_EQ(messages[2]["media_type"], 4);
  EXPECT_EQ(messages[3]["file_name"], "README");
  EXPECT_FALSE(messages[3].isMember("media_type"));
  EXPECT_EQ(messages[4]["url"], "https://viber.github.io/docs/img/stickers/40100.png");
}

TEST_F(Viber, FindsAttachmentsInThePhotoLibrary) {
  auto request = ViberRequest(R"(
      INSERT INTO ZATTACHMENT VALUES (1, 'picture', 'a', NULL, 'UUID/L0/001'), (2, 'picture', 'b', NULL, 'UUID');
      INSERT INTO ZVIBERMESSAGE (ZDATE, ZATTACHMENT) VALUES (1, 1), (2, 2))");
  request.Primary("thumb_config_path",
                  MakeFile("thumbs", Plist(R"({"PLThumbnailManagerThumbnailFormatKey": 5005})")));
  request.Primary("photo_file_path", MakeDatabase("Photos.sqlite", R"(
      CREATE TABLE ZASSET (ZUUID VARCHAR, ZDIRECTORY VARCHAR, ZFILENAME VARCHAR, ZSAVEDASSETTYPE INTEGER);
      INSERT INTO ZASSET VALUES ('UUID', 'DCIM/100APPLE', 'A.JPG', 3))"));

  const Json::Value messages = MessagesIn(Package(request, kKind));

  EXPECT_THAT(Column(messages, "origin_file_path"),
              ElementsAre(BackupPath("CameraRollDomain", "Media/DCIM/100APPLE/A.JPG"), ""));
  EXPECT_EQ(messages[0]["thumb_file_path"],
            BackupPath("CameraRollDomain", "Media/PhotoData/Thumbnails/V2/DCIM/100APPLE/A.JPG/5005.JPG"));
}

TEST_F(Viber, ReportsCallsInTheListAndInTheConversation) {
  const Json::Value result = Package(ViberRequest(R"(
      INSERT INTO ZRECENTSLINE VALUES (1, '+15550100');
      INSERT INTO ZRECENT VALUES (1, 1, 1, 710186709, 0, 'outgoing_viber'), (2, 1, 2, 0, 0, 'missed'),
                                 (3, 1, 3, 0, 42, 'outgoing'), (4, 1, 4, 0, NULL, 'missed');)" +
                                                  Series(5) + R"(
      INSERT INTO ZVIBERMESSAGE (ZDATE, ZPHONENUMINDEX, ZSYSTEMTYPE) SELECT i, 1, 'systemCallLog' FROM n)"),
                                     kKind);

  const Json::Value& calls = result["viber_calls"];
  EXPECT_EQ(calls[0],
            JsonOf(R"({"name": "Ann Lee", "phone_number": "+15550100", "call_time": "07-04-2023 18:05:09",
                                 "duration": 0, "call_type": "outgoing_viber", "type": 1, "flags": 1})"));
  EXPECT_THAT(Column(calls, "type"), ElementsAre("1", "2", "0", "2"));
  EXPECT_THAT(Column(calls, "flags"), ElementsAre("1", "0", "1", "0"));
  EXPECT_EQ(calls[3].get("duration", "absent"), Json::Value());

  const Json::Value messages = MessagesIn(result);
  EXPECT_EQ(messages[0], JsonOf(R"({"type": 9, "text": "", "from_id": "Ann Lee", "is_from_me": true,
      "send_state": "0", "send_date": "01-01-2001 00:00:01", "duration": 0, "call_type": 1,
      "call_time": "07-04-2023 18:05:09", "phone_number": "+15550100"})"));
  EXPECT_THAT(Column(messages, "call_type"), ElementsAre("1", "2", "0", "0", "0"));
  EXPECT_THAT(Column(messages, "is_from_me"), ElementsAre("true", "false", "true", "false", "false"));
}

TEST(ViberMetadata, ReadsEachChatExtension) {
  const auto from = [](const std::string& name, const std::string& members) {
    return R"({"pa_message_data": {"pa_info": {"name": ")" + name + "\"}, " + members + "}}";
  };
  // "RAW" stands for the metadata itself.
  const std::pair<std::string, const char*> cases[] = {
      {"not JSON", R"({"type": 0})"},
      {R"({"other": 1})", R"({"type": 0})"},
      {R"([7, {"Action": {"name": "addcontact", "parameters": {"contact_number": 555, "contact_name": "Cy"}}}])",
       R"({"type": 8, "text": "RAW", "contact_number": "555", "contact_name": "Cy"})"},
      {R"([{"Action": "addcontact"}])", R"({"type": 0, "text": "RAW"})"},
      {from("Location", R"("rich_media": {"Buttons": [{}, {"Text": "<b>1 Quay</b>"}]})"),
       R"({"type": 7, "text": "RAW", "location_info": "1 Quay"})"},
      {from("Location", R"("rich_media": 5)"), R"({"type": 0, "text": "RAW"})"},
      {from("YouTube ", R"("rich_media": {"FavoritesMetadata": {"url": "h://y", "title": 1984},
                                          "Buttons": [{}, {}, {"Text": "<font><b>Song</b></font>"}]})"),
       R"({"type": 30, "text": "h://y", "title": 1984, "summary": "Song"})"},
      {from("YouTube ", R"("rich_media": {"Buttons": [{}]})"),
       R"({"type": 30, "text": null, "title": null})"},
      {from("shouts", R"("alt_text": "Hey", "rich_media": {"Buttons": [{"BgMedia": "h://s"}]})"),
       R"({"type": 30, "text": "h://s", "title": "Hey"})"},
      {from("Vlipsy", R"("rich_media": {"Buttons": [{"ActionBody": "h://v",
                                                     "MediaPlayer": {"Title": "T", "Subtitle": "S"}}]})"),
       R"({"type": 30, "text": "h://v", "title": "T", "summary": "S"})"},
      {from("YouTube", R"("rich_media": {"Buttons": [{"ActionBody": "h://o"}]})"),
       R"({"type": 30, "text": "h://o"})"},
      {from("Other", R"("rich_media": {})"), R"({"type": 0, "text": "RAW"})"},
  };
  for (const auto& [metadata, json] : cases) {
    Json::Value expected = JsonOf(json);
    if (MemberText(expected, "text") == "RAW") expected["text"] = metadata;
    Json::Value message;
    const UniversalType kind = viber::ParseViberMetadata(metadata, message);
    message["type"] = ToNumber(kind);
    EXPECT_EQ(message, expected) << metadata;
  }
}

TEST_F(Viber, DeliversWhatItCanReadAndFails) {
  for (const std::string table : {"ZATTACHMENT", "ZRECENT"}) {
    const auto outcome = RunHandler(
        ViberRequest("INSERT INTO ZVIBERMESSAGE (ZTEXT, ZATTACHMENT) VALUES ('Hi', 1); DROP TABLE " + table));
    EXPECT_EQ(outcome.answer, QX_SQL_PREPARE_ERROR) << table;
    EXPECT_THAT(Column(MessagesIn(outcome.result), "text"), ElementsAre("Hi"));
  }

  const auto foreign = RunHandler(ViberRequest("DROP TABLE Z_5PHONENUMINDEXES"));
  EXPECT_EQ(foreign.answer, QX_SQL_STEP_ERROR);
  EXPECT_THAT(foreign.kinds, IsEmpty());
}

TEST_F(Viber, FinishesItsResultDespiteAStop) {
  const auto request = ViberRequest("INSERT INTO ZVIBERMESSAGE (ZTEXT) VALUES ('Hi')");
  StopAtRow("FROM ZCONVERSATION");

  const auto outcome = Run(request);

  EXPECT_EQ(outcome.answer, QX_STOPPED);
  EXPECT_THAT(Column(MessagesIn(outcome.result), "text"), ElementsAre("Hi"));
}

}  // namespace
}  // namespace qx::test
