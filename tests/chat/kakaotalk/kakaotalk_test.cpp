#include "common/backup.h"
#include "common/json.h"
#include "common/text.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr int32_t kKind = 27;

constexpr const char* kTalkTables = R"(
    CREATE TABLE Z_PRIMARYKEY (Z_ENT INTEGER PRIMARY KEY, Z_NAME VARCHAR);
    INSERT INTO Z_PRIMARYKEY VALUES (10, 'SingleChat'), (11, 'GroupChat'), (12, 'MemoChat'), (13, 'OpenChat'),
                                    (14, 'SecretGroupChat'), (15, 'SecretSingleChat'), (16, 'PlusChat');
    CREATE TABLE ZOPENLINK (ZLINKID INTEGER, ZLINKNAME VARCHAR, ZLINKIMAGEURL VARCHAR);
    CREATE TABLE ZUSER (ZID INTEGER, ZFRIENDTYPE INTEGER, ZNICKNAME VARCHAR, ZPHONENUMBER VARCHAR, ZCHATID INTEGER,
                        ZSTATUS INTEGER, ZACCOUNTID INTEGER, ZHIDDEN INTEGER, ZUSERTYPE INTEGER, ZPHOTOURL VARCHAR,
                        ZTHUMBNAILURL VARCHAR, ZLARGETHUMBNAILURL VARCHAR);
    INSERT INTO ZUSER (ZID, ZFRIENDTYPE, ZNICKNAME, ZPHONENUMBER)
    VALUES (7, 1, 'Me', '010'), (11, 2, 'Ann', '011'), (22, 3, 'Stranger', '022');
    CREATE TABLE ZCHAT (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, ZID INTEGER, ZUPDATEDAT TIMESTAMP, ZROOMNAME VARCHAR,
                        ZISWAREHOUSE INTEGER, ZREADYTODELETE INTEGER, ZUNREADCOUNT INTEGER, ZLINKID INTEGER,
                        ZUSERID INTEGER, ZTYPE INTEGER, ZMETADATA VARCHAR, ZEXTRAINFO VARCHAR, ZACTIVEMEMBERIDS BLOB);)";

constexpr const char* kMessageTables = R"(
    CREATE TABLE Message (id INTEGER, chatId INTEGER DEFAULT 500, status INTEGER, sentAt REAL, type INTEGER,
                          message TEXT, attachment TEXT, userId INTEGER, feedType INTEGER, inviterUserId INTEGER,
                          joinMembersUserId TEXT, leaveMemberUserId INTEGER, leaveMemberIds TEXT,
                          thumbnailHeight INTEGER, thumbnailWidth INTEGER, thumbnailUrl TEXT,
                          emoticonReplacementText TEXT);
    CREATE TABLE SendingMessage AS SELECT * FROM Message;)";

constexpr const char* kOneChat = "INSERT INTO ZCHAT (Z_PK, Z_ENT, ZID) VALUES (3, 10, 500);";

class KakaoTalk : public HostTest {
 protected:
  Request RequestFor(const std::string& talk_rows, const std::string& message_rows) {
    return NewRequest(31)
        .Primary("kakao_message_db_path", MakeDatabase("Message.sqlite", kMessageTables + message_rows))
        .Primary("kakao_talk_db_path", MakeDatabase("Talk.sqlite", kTalkTables + talk_rows))
        .Param(backup());
  }

  Json::Value Chats(const std::string& talk_rows, const std::string& message_rows = "") {
    return PackageNew(RequestFor(talk_rows, message_rows), kKind)["kakaotalk_chat"];
  }

  Json::Value Messages(const std::string& rows) {
    return ReadChunks(Chats(kOneChat, rows)[0]["msg_file_list"]);
  }

  // The messages of the given types and attachments, without the members that all have.
  Json::Value Decode(const std::vector<std::pair<int, std::string>>& attachments) {
    std::string rows;
    for (const auto& [type, attachment] : attachments) {
      rows += "INSERT INTO Message (type, attachment) VALUES (" + std::to_string(type) + "," +
              SqlText(attachment) + ");";
    }
    Json::Value messages = Messages(rows);
    for (Json::Value& message : messages) {
      for (const char* key : {"chatId", "type", "is_from_me", "universal_type"}) message.removeMember(key);
    }
    return messages;
  }

  // Gives each path of the expected messages its file in the backup. "~" is the folder of the app's
  // documents.
  Json::Value WithBackups(const std::string& json) const {
    const auto file = [&](const Json::Value& path) {
      return GetBackupFilePath(backup(), GetBackupFileId("AppDomain-com.iwilab.KakaoTalk", path.asString()),
                               false);
    };
    Json::Value messages = JsonOf(ReplaceString(json, "~", "Library/PrivateDocuments"));
    for (Json::Value& message : messages) {
      for (const std::string stem : {"media_", "media_thumb_"}) {
        if (message.isMember(stem + "path")) message[stem + "backup"] = file(message[stem + "path"]);
        for (const auto& path : Member(message, stem + "paths")) message[stem + "backups"].append(file(path));
      }
    }
    return messages;
  }
};

TEST_F(KakaoTalk, ReportsTheOwnerAndChatsLatestFirst) {
  SetTimeZone("JST-9");
  const auto request = RequestFor(
      R"(
      INSERT INTO ZUSER VALUES (33, 2, 'Bob', '033', 500, 0, 330, 0, 1, 'photo', 'thumb', 'large'),
                               (44, 2, 'Blocked', '044', 500, 1, 0, 0, 0, '', '', '');
      INSERT INTO ZOPENLINK VALUES (9, 'Runners', 'logo');
      INSERT INTO ZCHAT VALUES (1, 10, 500, 60, 'Room', 0, 1, 2, 0, 33, 4, '{}', 'extra', NULL);
      INSERT INTO ZCHAT (Z_PK, Z_ENT, ZID, ZUPDATEDAT, ZLINKID, ZACTIVEMEMBERIDS)
      VALUES (2, 13, 600, 120, 9, NULL), (3, 10, 0, 180, NULL, NULL), (4, 11, 700, NULL, NULL, )" +
          SqlBlob(Archive(R"([{"$object": 11}, "text", 5, {"$object": 22}, {"$object": 5000000000}])")) +
          ");",
      "");

  EXPECT_EQ(PackageNew(request, kKind), JsonOf(R"({"account_id": "7", "kakaotalk_chat": [
      {"id": 2, "ChatId": 600, "ChatType": 3, "ChatDate": "2001-01-01 09:02:00", "ZLINKID": 9, "ChatName": "Runners",
       "PHOTOURL": "logo"},
      {"id": 1, "ChatId": 500, "ChatType": 0, "ChatDate": "2001-01-01 09:01:00", "ChatName": "Bob", "ZISWAREHOUSE": 0,
       "ZREADYTODELETE": 1, "ZUNREADCOUNT": 2, "ZLINKID": 0, "ZUSERID": 33, "ZTYPE": 4, "ZACCOUNTID": 330,
       "ZFRIENDTYPE": 2, "ZHIDDEN": 0, "ZUSERTYPE": 1, "ZLARGETHUMBNAILURL": "large", "PHONENUMBER": "033",
       "PHOTOURL": "photo", "THUMBNAILURL": "thumb"},
      {"id": 4, "ChatId": 700, "ChatType": 1, "members": [
       {"user_id": 11, "nick_name": "Ann", "phone_number": "011"}, {"user_id": 22, "nick_name": "", "phone_number": ""},
       {"user_id": 5000000000, "nick_name": "", "phone_number": ""}]}]})"));
}

TEST_F(KakaoTalk, NamesChatsOfEveryKindAndReadsNoPlusChat) {
  const auto chats = Chats(R"(
      INSERT INTO ZCHAT (ZUPDATEDAT, Z_ENT, ZID, ZROOMNAME, ZUSERID, ZMETADATA) VALUES
        (5, 16, 500, 'Shop', 22, '{"metas": [{"type": 1, "content": "Unused"}]}'),
        (4, 15, 2, NULL, 22, NULL),
        (3, 14, 3, NULL, NULL, '{"metas": [7, {"type": 2, "content": "No"}, {"type": "1", "content": "First"},
                                           {"type": 3, "content": "Second"}]}'),
        (2, 12, 4, '', NULL, '{"metas": [{"type": 3, "content": "Memo"}]}'),
        (1, 99, 5, NULL, NULL, '{broken'))",
                           "INSERT INTO Message (type) VALUES (1)");

  EXPECT_THAT(Column(chats, "ChatType"), ElementsAre("6", "5", "4", "2", "0"));
  EXPECT_THAT(Column(chats, "ChatName"), ElementsAre("Shop", "Stranger", "First", "Memo", ""));
  EXPECT_FALSE(chats[0].isMember("msg_file_list"));
  EXPECT_THAT(LogText(), HasSubstr("3 [IosKaokaoTalkDataPackage::DealChatMetaDataInfo] at "));
}

TEST_F(KakaoTalk, MergesSentAndUnsentMessagesByTime) {
  const auto chats = Chats(kOneChat, R"(
      INSERT INTO Message VALUES (1, 500, 1, 30, 1, 'Late', '{}', 11, 0, 0, NULL, 0, '5', 20, 10, 'url', 'smile');
      INSERT INTO Message (id, chatId, status, sentAt) VALUES (2, 500, 2, 10), (3, 501, 1, 10);
      INSERT INTO SendingMessage (id, chatId, sentAt, type, message, userId) VALUES (4, 500, 20, 26, 'Early', 7))");

  EXPECT_THAT(FileNames(chats[0]["msg_file_list"]), ElementsAre("kakaotalk_messages_3.json"));
  EXPECT_EQ(ReadChunks(chats[0]["msg_file_list"]), JsonOf(R"([
      {"id": 4, "chatId": 500, "send_date": "2001-01-01 00:00:20", "type": 26, "universal_type": 0, "message": "Early",
       "userId": 7, "is_from_me": true},
      {"id": 1, "chatId": 500, "status": 1, "send_date": "2001-01-01 00:00:30", "type": 1, "universal_type": 0,
       "message": "Late", "userId": 11, "is_from_me": false, "feedType": 0, "inviterUserId": 0, "leaveMemberUserId": 0,
       "leaveMemberIds": "5", "thumbnailHeight": 20, "thumbnailWidth": 10, "thumbnailUrl": "url",
       "emoticonReplacementText": "smile"}])"));
}

TEST_F(KakaoTalk, ReportsMessagesOfChatsThatTheListLeavesOutOrHasLost) {
  const auto chats = Chats(R"(
      INSERT INTO ZCHAT (Z_PK, Z_ENT, ZID, ZUPDATEDAT) VALUES (3, 10, 500, 3), (4, 11, 0, 2), (5, 10, NULL, 1);)",
                           R"(
      INSERT INTO Message (id, chatId, sentAt, type, message) VALUES (1, 500, 1, 1, 'Hi'), (2, 0, 1, 1, 'Zero'),
                                                                     (3, 900, 2, 1, 'Gone'), (5, NULL, 1, 1, 'None');
      INSERT INTO Message (id, chatId, sentAt, type, message, status) VALUES (7, 700, 1, 1, 'Withdrawn', 2);
      INSERT INTO SendingMessage (id, chatId, sentAt, type, message) VALUES (4, 900, 1, 1, 'Unsent'),
                                                                            (6, 800, 1, 1, 'Draft'))");

  // A row that the app does not report gives its chat no place in the list.
  EXPECT_THAT(Column(chats, "ChatId"), ElementsAre("500", "0", "800", "900", ""));
  EXPECT_THAT(Column(chats, "tag"), ElementsAre("", "", "deleted", "deleted", "deleted"));
  EXPECT_THAT(Column(ReadChunks(chats[4]["msg_file_list"]), "message"), ElementsAre("None"));
  EXPECT_THAT(Column(ReadChunks(chats[1]["msg_file_list"]), "message"), ElementsAre("Zero"));
  Json::Value lost = chats[3];
  EXPECT_THAT(FileNames(lost["msg_file_list"]), ElementsAre("kakaotalk_messages_900.json"));
  EXPECT_THAT(Column(ReadChunks(lost["msg_file_list"]), "message"), ElementsAre("Unsent", "Gone"));
  lost.removeMember("msg_file_list");
  EXPECT_EQ(lost, JsonOf(R"({"ChatId": 900, "tag": "deleted"})"));
}

TEST_F(KakaoTalk, ReportsMessagesThatNameNoChatInOneChatWithoutAnId) {
  const auto chats = Chats(kOneChat, R"(
      INSERT INTO Message (id, chatId, sentAt, type, message, status)
      VALUES (1, 500, 1, 1, 'Hi', 0), (2, NULL, 3, 1, 'Late', 0), (3, 'odd', 1, 1, 'Odd', 0), (4, NULL, 1, 1, 'Skip', 2);
      INSERT INTO SendingMessage (id, chatId, sentAt, type, message) VALUES (5, NULL, 2, 1, 'Unsent'))");

  EXPECT_THAT(Column(chats, "ChatId"), ElementsAre("500", ""));
  EXPECT_THAT(Column(chats, "tag"), ElementsAre("", "deleted"));
  EXPECT_THAT(Column(ReadChunks(chats[0]["msg_file_list"]), "message"), ElementsAre("Hi"));
  Json::Value unnamed = chats[1];
  EXPECT_THAT(FileNames(unnamed["msg_file_list"]), ElementsAre("kakaotalk_messages_.json"));
  EXPECT_THAT(Column(ReadChunks(unnamed["msg_file_list"]), "message"), ElementsAre("Odd", "Unsent", "Late"));
  unnamed.removeMember("msg_file_list");
  EXPECT_EQ(unnamed, JsonOf(R"({"tag": "deleted"})"));
}

TEST_F(KakaoTalk, PlacesEachMessageOnceWhateverTypeItsChatKeyIsStoredAs) {
  const auto chats = Chats(kOneChat, R"(
      INSERT INTO Message (id, chatId, sentAt, type, message)
      VALUES (1, 500, 1, 1, 'Integer'), (2, CAST('500' AS BLOB), 2, 1, 'Bytes'), (3, CAST('900' AS BLOB), 3, 1, 'Gone'),
             (4, 900, 4, 1, 'Gone too'), (5, CAST('x' AS BLOB), 5, 1, 'Odd'))");

  EXPECT_THAT(Column(chats, "ChatId"), ElementsAre("500", "900", ""));
  const std::vector<std::vector<std::string>> texts = {{"Integer", "Bytes"}, {"Gone", "Gone too"}, {"Odd"}};
  for (int chat = 0; chat < 3; ++chat) {
    EXPECT_EQ(Column(ReadChunks(chats[chat]["msg_file_list"]), "message"), texts[chat]) << chat;
  }
}

// The chat's own key can be stored as bytes too: the chat whose key is the bytes of 500 is chat 500, and the
// chat whose key is no number names none, not chat 0.
TEST_F(KakaoTalk, PlacesEachMessageOnceWhateverTypeTheChatsKeyIsStoredAs) {
  const auto chats = Chats(R"(
      INSERT INTO ZCHAT (Z_PK, Z_ENT, ZID, ZUPDATEDAT) VALUES (3, 10, CAST('500' AS BLOB), 2), (4, 10, CAST('x' AS BLOB), 1))",
                           R"(
      INSERT INTO Message (id, chatId, sentAt, type, message)
      VALUES (1, 500, 1, 1, 'Integer'), (2, CAST('500' AS BLOB), 2, 1, 'Bytes'), (3, 0, 3, 1, 'Zero'))");

  EXPECT_THAT(Column(chats, "ChatId"), ElementsAre("500", "x", "0"));
  EXPECT_THAT(Column(chats, "tag"), ElementsAre("", "", "deleted"));
  EXPECT_THAT(Column(ReadChunks(chats[0]["msg_file_list"]), "message"), ElementsAre("Integer", "Bytes"));
  EXPECT_FALSE(chats[1].isMember("msg_file_list"));
  EXPECT_THAT(Column(ReadChunks(chats[2]["msg_file_list"]), "message"), ElementsAre("Zero"));
}

TEST_F(KakaoTalk, ListsTheChatOfMessagesThatNameNoneWhereTheAppListsNoChat) {
  const auto chats = Chats("", "INSERT INTO Message (chatId, message) VALUES (NULL, 'Alone')");
  EXPECT_THAT(Column(chats, "tag"), ElementsAre("deleted"));
  EXPECT_THAT(Column(ReadChunks(chats[0]["msg_file_list"]), "message"), ElementsAre("Alone"));
}

TEST_F(KakaoTalk, ReadsTextsThatTheAppStoredAsBytes) {
  const auto chats = Chats(R"(
      UPDATE ZUSER SET ZNICKNAME = CAST('Ann' AS BLOB) WHERE ZID = 11;
      INSERT INTO ZCHAT (Z_PK, Z_ENT, ZID, ZUPDATEDAT, ZROOMNAME) VALUES (3, 10, 500, 2, CAST('Room' AS BLOB));
      INSERT INTO ZCHAT (Z_PK, Z_ENT, ZID, ZUPDATEDAT, ZMETADATA)
      VALUES (4, 10, 600, 1, CAST('{"metas": [{"type": 1, "content": "Named"}]}' AS BLOB));)",
                           R"(
      INSERT INTO Message (chatId, sentAt, type, message, userId)
      VALUES (500, 1, 1, CAST('Hi' AS BLOB), CAST('7' AS BLOB));
      INSERT INTO Message (chatId, sentAt, type, attachment)
      VALUES (500, 2, 18, CAST('{"k": "a/b.pdf", "name": "b"}' AS BLOB));
      INSERT INTO Message (chatId, sentAt, type, inviterUserId, joinMembersUserId)
      VALUES (500, 3, 0, 7, CAST('11' AS BLOB)))");

  EXPECT_THAT(Column(chats, "ChatName"), ElementsAre("Room", "Named"));
  const Json::Value messages = ReadChunks(chats[0]["msg_file_list"]);
  EXPECT_THAT(Column(messages, "message"), ElementsAre("Hi", "", ""));
  EXPECT_THAT(Column(messages, "is_from_me"), ElementsAre("true", "false", "false"));
  EXPECT_THAT(Column(messages, "file_name"), ElementsAre("", "b", ""));
  EXPECT_THAT(Column(messages, "joinMembersUserNames"), ElementsAre("", "", "Ann"));
}

TEST_F(KakaoTalk, GivesEachTypeItsKind) {
  const auto messages = Messages(R"(
      INSERT INTO Message (type) VALUES (2), (3), (4), (5), (12), (14), (16), (17), (18), (20), (27), (52), (71),
                                        (99), (1 << 32);
      INSERT INTO Message (type, feedType) VALUES (0, 1), (0, 2), (0, 4), (NULL, 14), (0, 3);
      INSERT INTO Message (type, attachment) VALUES (52, '{"type": "vr_bye"}'), (52, '{"type": "vr_invite"}'),
                                                    (52, '{"type": "vr_other"}'))");

  EXPECT_THAT(Column(messages, "universal_type"),
              ElementsAre("1", "3", "8", "2", "17", "58", "7", "8", "4", "6", "1", "79", "77", "-1", "-1",
                          "51", "57", "78", "31", "-1", "80", "80", "79"));
}

TEST_F(KakaoTalk, ReadsCallsAndFeeds) {
  const auto messages = Messages(R"(
      INSERT INTO Message (type, message) VALUES (51, '{"type": "v_bye", "duration": 42}'), (51, '{"type": "cancel"}'),
                                                 (51, '{"duration": 1}');
      INSERT INTO Message (type, message, inviterUserId, joinMembersUserId, leaveMemberUserId)
      VALUES (0, 'joined', 7, '11,22,', NULL), (0, 'left', 7, NULL, 22))");

  EXPECT_THAT(Column(messages, "universal_type"), ElementsAre("10", "9", "", "-1", "-1"));
  EXPECT_THAT(Column(messages, "call_type"), ElementsAre("v_bye", "cancel", "", "", ""));
  EXPECT_THAT(Column(messages, "duration"), ElementsAre("42", "0", "", "", ""));
  EXPECT_THAT(Column(messages, "message"), ElementsAre("", "", R"({"duration": 1})", "joined", ""));
  EXPECT_THAT(Column(messages, "inviterUserName"), ElementsAre("", "", "", "Me", ""));
  EXPECT_EQ(messages[3]["joinMembersUserNames"], "Ann,22,");
  EXPECT_EQ(messages[4]["leaveMembersUserNames"], "22");
}

TEST_F(KakaoTalk, LocatesMediaInTheBackup) {
  const auto messages = Decode({
      {2, R"({"k": "dn/a/b.c.jpg", "thumbnailWidth": 120, "thumbnailHeight": "90"})"},
      {2, R"({"k": "plain.jpg"})"},
      {3, R"({"tk": "dn/v.mp4", "k": "dn/unused", "s": 1000, "d": 12})"},
      {4, R"({"url": "dn/c.vcf", "name": "Card", "nickName": "Unused"})"},
      {5, R"({"k": "dn/a.m4a", "d": 3})"},
      {18, R"({"k": "abc/Report.PDF", "name": "Report.PDF", "size": 77})"},
      {18, R"({"k": "abc/a.unknown"})"},
      {18, R"({"k": "abc/README"})"},
      {1, R"({"k": "dn/x/y"})"},
      {-1, R"({"k": "dn/x"})"},
      {27,
       R"({"kl": ["dn/1.png", "skipped", "dn/bare", "dn/4.png"], "thumbnailWidths": [1, 2, 3, 4], "thumbnailHeights": [5]})"},
      {27, R"({"kl": ["dn/1.png"], "thumbnailWidths": [1]})"},
  });

  EXPECT_EQ(messages, WithBackups(R"([
      {"media_path": "~/chat/500/_talkm_a_b.c.jpg", "media_thumb_path": "~/chat/500/_th_talkm_a_b.c_120x90.jpeg"},
      {"media_path": "500/plain.jpg", "media_thumb_path": ""},
      {"media_path": "~/chatVideo/500/_talkv_v.mp4", "media_thumb_path": "~/chatVideo/500/_talkv_v.mp4-thumbnail",
       "file_size": 1000, "duration": 12},
      {"media_path": "~/chatContact/500/_talkm_c.vcf", "nickName": "Card"},
      {"media_path": "~/chatAudio/500/_talka_a.m4a", "duration": 3},
      {"media_path": "~/DownloadFiles/_talkf_Report.PDF", "media_type": 4, "file_name": "Report.PDF", "file_size": "77"},
      {"media_path": "~/DownloadFiles/_talkf_a.unknown", "media_type": -1},
      {"media_path": "~/DownloadFiles/_talkf_README"},
      {"media_path": "500/x_y"},
      {},
      {"media_paths": ["~/chat/500/_talkm_1.png", "~/chat/500/_talkm_bare", "~/chat/500/_talkm_4.png"],
       "media_thumb_paths": ["~/chat/500/_th_talkm_1_1x5.jpeg", "", "~/chat/500/_th_talkm_4_4x.jpeg"]},
      {}])"));
}

TEST_F(KakaoTalk, AnOddAttachmentCostsOnlyItsOwnValue) {
  const auto messages = Decode({
      {3, R"({"s": 5000000000, "d": [1]})"},
      {5, R"({"s": 1e99, "d": "12"})"},
      {17, R"({"name": "Old", "nickName": "Bob", "userId": 3000000000})"},
      {52, R"({"type": "vr_bye", "duration": 9.5})"},
      {27, R"({"kl": {"a": "dn/1.png"}, "thumbnailWidths": 1, "thumbnailHeights": null})"},
      {18, "[1]"},
      {18, "{broken"},
  });

  EXPECT_EQ(messages, JsonOf(R"([{"file_size": 5000000000, "duration": 0}, {"file_size": 0, "duration": 12},
                                 {"nickName": "Bob", "Contact_Id": 3000000000}, {"live_type": "vr_bye", "duration": 9},
                                 {}, {}, {}])"));
  EXPECT_THAT(LogText(), HasSubstr("3 [IosKaokaoTalkDataPackage::DealDownloadMsgType] at "));
  EXPECT_THAT(LogText(), HasSubstr("3 [IosKaokaoTalkDataPackage::DealAttachmentInfo] at "));
}

TEST_F(KakaoTalk, AStopAmongMessagesDeliversOnlyTheFullFiles) {
  const auto request = RequestFor(kOneChat, Series(10005) + "INSERT INTO Message (type) SELECT 1 FROM n");
  StopAtRow("FROM SendingMessage WHERE", 10003);

  const Outcome outcome = RunNew(request);

  EXPECT_EQ(outcome.answer, QX_STOPPED);
  EXPECT_THAT(outcome.kinds, ElementsAre(kKind));
  EXPECT_THAT(FileNames(outcome.result["kakaotalk_chat"][0]["msg_file_list"]),
              ElementsAre("kakaotalk_messages_3_1.json"));
  EXPECT_THAT(LogText(), HasSubstr("1 IosKaokaoTalkDataPackage::GetMessageInfo stoped!"));
}

TEST_F(KakaoTalk, AStopBeforeTheChatsAreListedFails) {
  const auto request = RequestFor(kOneChat, "");
  StopAtRow("ZNICKNAME, ZPHONENUMBER FROM ZUSER");

  const auto outcome = RunNew(request);

  EXPECT_EQ(outcome.answer, QX_ANALYSE_ERROR);
  EXPECT_THAT(outcome.kinds, IsEmpty());
  EXPECT_THAT(LogText(), HasSubstr(" line,Get chat info error"));
}

TEST_F(KakaoTalk, TellsNoChatsFromTablesThatCannotBeRead) {
  const auto request = RequestFor("", "DROP TABLE SendingMessage");
  EXPECT_EQ(PackageNew(request, kKind), JsonOf(R"({"account_id": "7", "kakaotalk_chat": null})"));

  RunSql(SourcePath("Talk.sqlite"), kOneChat);
  const auto without_messages = RunNew(request);
  EXPECT_EQ(without_messages.answer, QX_SQL_PREPARE_ERROR);
  EXPECT_THAT(Column(without_messages.result["kakaotalk_chat"], "id"), ElementsAre("3"));

  RunSql(SourcePath("Talk.sqlite"), "DROP TABLE ZOPENLINK");
  const auto without_chats = RunNew(request);
  EXPECT_EQ(without_chats.answer, QX_ANALYSE_ERROR);
  EXPECT_THAT(without_chats.kinds, IsEmpty());
}

}  // namespace
}  // namespace qx::test
