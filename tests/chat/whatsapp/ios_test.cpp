#include "common/backup.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr const char* kDomain = "AppDomainGroup-group.net.whatsapp.WhatsApp.shared";
constexpr const char* kBusinessDomain = "AppDomainGroup-group.net.whatsapp.WhatsAppSMB.shared";

constexpr const char* kTables = R"(
    CREATE TABLE ZWACHATSESSION (Z_PK INTEGER PRIMARY KEY, ZHIDDEN INTEGER, ZREMOVED INTEGER, ZSESSIONTYPE INTEGER,
      ZUNREADCOUNT INTEGER, ZGROUPINFO INTEGER, ZLASTMESSAGE INTEGER, ZLASTMESSAGEDATE TIMESTAMP,
      ZLOCATIONSHARINGENDDATE TIMESTAMP, ZCONTACTIDENTIFIER VARCHAR, ZCONTACTJID VARCHAR, ZPARTNERNAME VARCHAR);
    CREATE TABLE ZWAGROUPINFO (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, ZSTATE INTEGER,
      ZCHATSESSION INTEGER, ZLASTMESSAGEOWNER INTEGER, ZCREATIONDATE TIMESTAMP, ZSUBJECTTIMESTAMP TIMESTAMP,
      ZCREATORJID VARCHAR, ZOWNERJID VARCHAR, ZPICTUREID VARCHAR, ZPICTUREPATH VARCHAR, ZSOURCEJID VARCHAR,
      ZSUBJECTOWNERJID VARCHAR);
    CREATE TABLE ZWAGROUPMEMBER (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, ZCONTACTABID INTEGER,
      ZISACTIVE INTEGER, ZISADMIN INTEGER, ZSENDERKEYSENT INTEGER, ZCHATSESSION INTEGER, ZRECENTGROUPCHAT INTEGER,
      ZCONTACTIDENTIFIER VARCHAR, ZCONTACTNAME VARCHAR, ZFIRSTNAME VARCHAR, ZMEMBERJID VARCHAR);
    CREATE TABLE ZWAMESSAGE (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, ZFLAGS INTEGER,
      ZGROUPEVENTTYPE INTEGER, ZISFROMME INTEGER, ZMESSAGEERRORSTATUS INTEGER, ZMESSAGESTATUS INTEGER,
      ZMESSAGETYPE INTEGER, ZSTARRED INTEGER, ZCHATSESSION INTEGER, ZGROUPMEMBER INTEGER, ZLASTSESSION INTEGER,
      ZMEDIAITEM INTEGER, ZMESSAGEINFO INTEGER, ZPARENTMESSAGE INTEGER, ZMESSAGEDATE TIMESTAMP, ZFROMJID VARCHAR,
      ZMEDIASECTIONID VARCHAR, ZPHASH VARCHAR, ZPUSHNAME VARCHAR, ZSTANZAID VARCHAR, ZTEXT VARCHAR, ZTOJID VARCHAR);
    CREATE INDEX ZWAMESSAGE_ZCHATSESSION_INDEX ON ZWAMESSAGE (ZCHATSESSION);
    CREATE TABLE ZWAMEDIAITEM (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, ZCLOUDSTATUS INTEGER,
      ZFILESIZE INTEGER, ZMEDIAORIGIN INTEGER, ZMOVIEDURATION INTEGER, ZASPECTRATIO FLOAT, ZHACCURACY FLOAT,
      ZLATITUDE FLOAT, ZLONGITUDE FLOAT, ZMEDIAURLDATE TIMESTAMP, ZAUTHORNAME VARCHAR, ZCOLLECTIONNAME VARCHAR,
      ZMEDIALOCALPATH VARCHAR, ZMEDIAURL VARCHAR, ZTHUMBNAILLOCALPATH VARCHAR, ZTITLE VARCHAR, ZVCARDNAME VARCHAR,
      ZVCARDSTRING VARCHAR, ZXMPPTHUMBPATH VARCHAR, ZMETADATA BLOB);
    CREATE TABLE ZWAMESSAGEDATAITEM (Z_PK INTEGER PRIMARY KEY, ZINDEX INTEGER, ZMESSAGE INTEGER,
      ZMATCHEDTEXT VARCHAR, ZSUMMARY VARCHAR);
    CREATE TABLE ZWAMESSAGEINFO (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, ZMESSAGE INTEGER);
    CREATE TABLE ZWAPROFILEPICTUREITEM (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER,
      ZREQUESTDATE TIMESTAMP, ZJID VARCHAR, ZPATH VARCHAR, ZPICTUREID VARCHAR);
    CREATE TABLE ZWAPROFILEPUSHNAME (Z_PK INTEGER PRIMARY KEY, ZJID VARCHAR, ZPUSHNAME VARCHAR);
    CREATE TABLE ZWAVCARDMENTION (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, ZISFROMME INTEGER,
      ZTRUSTEDWHENINDEXED INTEGER, ZMEDIAITEM INTEGER, ZDATE TIMESTAMP, ZSENDERJID VARCHAR, ZWHATSAPPID VARCHAR);
    INSERT INTO ZWACHATSESSION (Z_PK, ZSESSIONTYPE, ZLASTMESSAGEDATE, ZCONTACTJID) VALUES (7, 1, 50, '1@g.us');)";

class IosWhatsApp : public HostTest {
 protected:
  Request RequestFor(const std::string& rows, int type = 14) {
    const std::string name = std::to_string(++requests_);
    return NewRequest(type)
        .Primary("msg_file_path", MakeDatabase(name + ".sqlite", kTables + rows))
        .Primary("name_file_path", "")
        .Primary("owner_plist_file_path", MakeFile(name + ".plist", Plist(R"({"LastOwnJabberID": "me@x"})")))
        .Info("has_sub_dir", "1")
        .Param(backup());
  }
  std::string Contacts() {
    return MakeDatabase("ContactsV2.sqlite", R"(
        CREATE TABLE ZWAADDRESSBOOKCONTACT (ZPHONESTATUS INTEGER, ZSPOTLIGHTSTATUS INTEGER, ZFULLNAME VARCHAR,
                                            ZPHONENUMBER VARCHAR, ZWHATSAPPID VARCHAR);
        INSERT INTO ZWAADDRESSBOOKCONTACT VALUES
          (1, -5, 'Ann Lee', '+100', '100@s.whatsapp.net'), (2, 0, '', '+200', '200@s.whatsapp.net'),
          (1, 0, NULL, NULL, '300@lid'), (3, -5, 'Not on it', NULL, '400@s.whatsapp.net'), (1, 0, 'No id', NULL, NULL))");
  }
  static Json::Value MessagesOf(const Json::Value& result, int chat = 0) {
    return ReadChunks(result["whatsapp_chatsessions"][chat]["msg_file_list"], "messages");
  }
  Json::Value Messages(const std::string& rows) { return MessagesOf(Package(RequestFor(rows), 12)); }

 private:
  int requests_ = 0;
};

constexpr const char* kPeople = R"(
    INSERT INTO ZWACHATSESSION (Z_PK, ZSESSIONTYPE, ZLASTMESSAGEDATE, ZCONTACTJID, ZPARTNERNAME) VALUES
      (1, 0, 60.5, '100@s.whatsapp.net', 'Ann'), (2, 3, 70, '0@status', NULL), (3, 4, 40, 'c@g.us', NULL),
      (4, 0, 80, NULL, NULL), (5, NULL, 30, 'odd@x', NULL);
    INSERT INTO ZWAGROUPINFO (Z_ENT, ZCHATSESSION, ZCREATORJID, ZPICTUREID) VALUES (5, 7, 'me@x', 'p1'), (5, 1, 'no', 'no');
    INSERT INTO ZWAGROUPMEMBER (Z_PK, Z_ENT, ZCHATSESSION, ZISACTIVE, ZMEMBERJID) VALUES
      (1, 6, 7, 1, '100@s.whatsapp.net'), (2, 6, 7, 1, '200@s.whatsapp.net'), (3, 6, 7, 0, 'left@x'), (4, 6, 7, 1, NULL);
    INSERT INTO ZWAPROFILEPUSHNAME (ZJID, ZPUSHNAME) VALUES ('100@s.whatsapp.net', 'annie'), ('200@s.whatsapp.net', 'O''Bob');
    INSERT INTO ZWAPROFILEPICTUREITEM (Z_ENT, ZJID, ZPATH) VALUES (9, '100@s.whatsapp.net', 'Media/ann');)";

// The app may store the JID of a picture as bytes; the picture is found all the same.
TEST_F(IosWhatsApp, ListsChatsMembersAndFriends) {
  const auto expected_people = [&] {
    Json::Value expected = JsonOf(R"({"is_exist": true, "owner_jid": "me@x", "size": 2,
      "user_info": [{"name": "Ann Lee", "phone_number": "+100"}, {"name": "200", "phone_number": "200"}, {"name": null}],
      "whatsapp_chatsessions": [
        {"jid": "100@s.whatsapp.net", "name": "Ann", "session_type": 0, "ZLASTMESSAGEDATE": 60.5, "profile_ent": 9,
         "ZPATH": "Media/ann"},
        {"jid": "1@g.us", "session_type": 1, "ZLASTMESSAGEDATE": 50, "group_info_ent": 5, "ZCREATORJID": "me@x",
         "group_picture_id": "p1", "members": [
           {"member_jid": "100@s.whatsapp.net", "member_name": "Ann Lee", "Z_ENT": 6, "ZISACTIVE": 1, "profile_ent": 9,
            "ZPATH": "Media/ann"},
           {"member_jid": "200@s.whatsapp.net", "member_name": "O'Bob", "Z_ENT": 6, "ZISACTIVE": 1},
           {"member_jid": null, "Z_ENT": 6, "ZISACTIVE": 1}]}]})");
    Json::Value& chats = expected["whatsapp_chatsessions"];
    for (Json::Value* ann : {&expected["user_info"][0], &chats[0], &chats[1]["members"][0]}) {
      (*ann)["profile_path"] = "Media/ann.jpg";
      (*ann)["profile_backup_path"] = BackupPath(kDomain, "Media/ann.jpg");
      (*ann)["profile_thumb_path"] = "Media/ann.thumb";
      (*ann)["profile_thumb_backup_path"] = BackupPath(kDomain, "Media/ann.thumb");
    }
    return expected;
  };
  const std::string contacts = Contacts();
  for (const std::string pictures : {"", "UPDATE ZWAPROFILEPICTUREITEM SET ZJID = CAST(ZJID AS BLOB);"}) {
    const Json::Value result =
        Package(RequestFor(kPeople + pictures).Primary("name_file_path", contacts), 12);
    EXPECT_EQ(result, expected_people()) << pictures;
  }
}

TEST_F(IosWhatsApp, BusinessHasItsOwnChatsDomainAndFiles) {
  const std::string rows = kPeople + Series(10001) +
                           "INSERT INTO ZWAMESSAGE (ZCHATSESSION) SELECT 1 FROM n;" +
                           "INSERT INTO ZWAMESSAGE (ZCHATSESSION) VALUES (7)";

  const Json::Value result = Package(RequestFor(rows, 24).Info("has_sub_dir", "0"), 19);

  EXPECT_THAT(result.getMemberNames(),
              ElementsAre("is_exist", "owner_jid", "size", "whatsappBusiness_chatsessions"));
  const Json::Value& chats = result["whatsappBusiness_chatsessions"];
  EXPECT_THAT(Column(chats, "jid"), ElementsAre("100@s.whatsapp.net", "1@g.us", "c@g.us", "odd@x"));
  EXPECT_EQ(chats[0]["profile_backup_path"],
            JoinPath(backup(), GetBackupFileId(kBusinessDomain, "Media/ann.jpg")));
  EXPECT_THAT(FileNames(chats[0]["msg_file_list"]),
              ElementsAre("whatsappBusinessmessages_1_1.json", "whatsappBusinessmessages_1_2.json"));
  EXPECT_THAT(FileNames(chats[1]["msg_file_list"]), ElementsAre("whatsappBusinessmessages_7.json"));
  EXPECT_EQ(chats[1]["members"][0]["member_name"], "annie");
  EXPECT_TRUE(chats[3].isMember("session_type"));
}

TEST_F(IosWhatsApp, ListsEveryChatThatHoldsMessagesAndMakesOneForThoseWhoseChatIsGone) {
  const Json::Value result = Package(RequestFor(kPeople + std::string(R"(
      INSERT INTO ZWAGROUPMEMBER (Z_PK, ZCHATSESSION, ZISACTIVE, ZMEMBERJID) VALUES (10, 9, 1, '300@s.whatsapp.net');
      INSERT INTO ZWAMESSAGE (ZCHATSESSION, ZTEXT, ZFROMJID, ZGROUPMEMBER) VALUES
        (2, 'status', NULL, NULL), (3, 'community', NULL, NULL), (4, 'no jid', NULL, NULL),
        (9, 'gone', '9@g.us', 10), (9, 'too', NULL, NULL), (8, 'also gone', NULL, NULL);)")),
                                     12);

  const Json::Value& chats = result["whatsapp_chatsessions"];
  EXPECT_EQ(result["size"], 7);
  EXPECT_THAT(Column(chats, "jid"),
              ElementsAre("", "0@status", "100@s.whatsapp.net", "1@g.us", "c@g.us", "", ""));
  EXPECT_THAT(Column(chats, "tag"), ElementsAre("", "", "", "", "", "deleted", "deleted"));
  EXPECT_THAT(Column(MessagesOf(result, 0), "text"), ElementsAre("no jid"));
  EXPECT_THAT(Column(MessagesOf(result, 1), "text"), ElementsAre("status"));
  EXPECT_THAT(Column(MessagesOf(result, 4), "text"), ElementsAre("community"));

  Json::Value gone = chats[6];
  EXPECT_THAT(FileNames(gone["msg_file_list"]), ElementsAre("whatsappmessages_9.json"));
  const Json::Value messages = ReadChunks(gone["msg_file_list"], "messages");
  EXPECT_THAT(Column(messages, "text"), ElementsAre("gone", "too"));
  EXPECT_THAT(Column(messages, "from_id"), ElementsAre("300@s.whatsapp.net", ""));
  EXPECT_THAT(Column(messages, "tag"), ElementsAre("", ""));
  gone.removeMember("msg_file_list");
  EXPECT_EQ(
      gone,
      JsonOf(R"({"tag": "deleted", "members": [{"member_jid": "300@s.whatsapp.net", "ZISACTIVE": 1}]})"));
  EXPECT_THAT(FileNames(chats[5]["msg_file_list"]), ElementsAre("whatsappmessages_8.json"));
}

TEST_F(IosWhatsApp, MessagesThatNameNoChatArriveInOneChatTaggedDeleted) {
  // Core Data empties the message's session when the session is deleted. A key stored as bytes names the
  // session whose number its text is, and one that is no number names none.
  const std::string rows = R"(
      INSERT INTO ZWAGROUPMEMBER (Z_PK, ZCHATSESSION, ZISACTIVE, ZMEMBERJID) VALUES (10, NULL, 1, '300@s.whatsapp.net');
      INSERT INTO ZWAMESSAGE (ZCHATSESSION, ZMESSAGEDATE, ZTEXT, ZFROMJID, ZGROUPMEMBER) VALUES
        (7, 1, 'kept', NULL, NULL), (NULL, 3, 'later', '9@g.us', 10), (NULL, 2, 'lost', NULL, NULL),
        (8, 1, 'gone', NULL, NULL), (CAST('7' AS BLOB), 1.5, 'as bytes', NULL, NULL), ('odd', 4, 'odd', NULL, NULL);)";

  for (const auto& [type, kind, list, file] :
       {std::tuple(14, 12, "whatsapp_chatsessions", "whatsappmessages_.json"),
        std::tuple(24, 19, "whatsappBusiness_chatsessions", "whatsappBusinessmessages_.json")}) {
    const Json::Value result = Package(RequestFor(rows, type), kind);

    const Json::Value& chats = result[list];
    EXPECT_EQ(result["size"], 3);
    ASSERT_EQ(chats.size(), 3U);
    Json::Value unnamed = chats[2];
    EXPECT_THAT(FileNames(unnamed["msg_file_list"]), ElementsAre(file));
    const Json::Value messages = ReadChunks(unnamed["msg_file_list"], "messages");
    EXPECT_THAT(Column(messages, "text"), ElementsAre("lost", "later", "odd"));
    EXPECT_THAT(Column(messages, "name_id"), ElementsAre("", "300@s.whatsapp.net", ""));
    unnamed.removeMember("msg_file_list");
    EXPECT_EQ(unnamed, JsonOf(R"({"tag": "deleted"})"));
    EXPECT_THAT(Column(ReadChunks(chats[0]["msg_file_list"], "messages"), "text"),
                ElementsAre("kept", "as bytes"));
    EXPECT_THAT(Column(ReadChunks(chats[1]["msg_file_list"], "messages"), "text"), ElementsAre("gone"));
  }
}

TEST_F(IosWhatsApp, ReadsTextsThatTheAppStoredAsBytes) {
  const Json::Value result = Package(RequestFor(R"(
      UPDATE ZWACHATSESSION SET ZPARTNERNAME = CAST('Hikers' AS BLOB);
      INSERT INTO ZWAMEDIAITEM (Z_PK, ZMEDIALOCALPATH, ZMETADATA) VALUES (1, CAST('Media/a.jpg' AS BLOB), x'00f5');
      INSERT INTO ZWAMESSAGE (ZCHATSESSION, ZMESSAGETYPE, ZTEXT, ZMEDIAITEM) VALUES
        (7, 0, CAST('plain text' AS BLOB), NULL), (7, 1, CAST('a caption' AS BLOB), 1);)"),
                                     12);

  EXPECT_EQ(result["whatsapp_chatsessions"][0]["name"], "Hikers");
  const Json::Value messages = MessagesOf(result);
  EXPECT_THAT(Column(messages, "text"), ElementsAre("plain text", "a caption"));
  EXPECT_EQ(messages[1]["media_path"], "Message/Media/a.jpg");
  EXPECT_EQ(messages[1]["type"], "1");
}

TEST_F(IosWhatsApp, NamesTheSenders) {
  const Json::Value messages = MessagesOf(Package(RequestFor(kPeople + std::string(R"(
      INSERT INTO ZWAMESSAGE (Z_PK, ZCHATSESSION, ZMESSAGEDATE, ZFROMJID, ZGROUPMEMBER, ZPUSHNAME) VALUES
        (1, 7, 4, NULL, NULL, NULL), (2, 7, 1, '1@g.us', 1, 'O''Bob'), (3, 7, 2, '1@g.us', 3, 'CLmX'), (4, 7, 3, '1@g.us', 99, NULL);
      INSERT INTO ZWAMESSAGEINFO (Z_ENT, ZMESSAGE) VALUES (8, 1);)")),
                                                  12),
                                          1);

  EXPECT_THAT(Column(messages, "from_id"), ElementsAre("100@s.whatsapp.net", "left@x", "", ""));
  EXPECT_THAT(Column(messages, "send_name"), ElementsAre("O'Bob", "", "", ""));
  EXPECT_THAT(Column(messages, "name_id"), ElementsAre("200@s.whatsapp.net", "left@x", "", ""));
  EXPECT_EQ(messages[3],
            JsonOf(R"({"type": "0", "from_id": null, "ZMESSAGETYPE": null, "ZGROUPEVENTTYPE": null,
      "send_date": 4, "ZMESSAGEDATE": 4, "has_msg_info": 1, "info_ent": 8})"));
}

TEST_F(IosWhatsApp, DescribesMedia) {
  const Json::Value messages = Messages(R"(
      INSERT INTO ZWAMEDIAITEM (Z_PK, ZMEDIALOCALPATH, ZAUTHORNAME, ZMETADATA) VALUES
        (1, 'Media/a.pdf', 'Plan.PDF', x'00f5'), (2, NULL, 'pdf', x'01'), (3, NULL, NULL, NULL);
      INSERT INTO ZWAMESSAGE (ZCHATSESSION, ZMESSAGETYPE, ZGROUPEVENTTYPE, ZMEDIAITEM) VALUES
        (7, 8, NULL, 1), (7, 8, 0, 2), (7, 4, 0, 3), (7, 7, 0, 3), (7, 28, 33, 1), (7, 28, 33, 2), (7, 28, 33, 3),
        (7, 28, 1, 1), (7, 10, 26, 3), (7, 10, 1, 3), (7, 2, 0, 3), (7, 3, 0, 3), (7, 99, 0, 3);
      INSERT INTO ZWAVCARDMENTION (Z_ENT, ZMEDIAITEM, ZWHATSAPPID) VALUES (4, 3, '100');
      INSERT INTO ZWAMESSAGEDATAITEM (ZMESSAGE, ZINDEX, ZMATCHEDTEXT, ZSUMMARY) VALUES
        (4, 2, 'http://b', 'no'), (4, 0, 'http://a', 'About a'), (4, 1, '', NULL);)");

  EXPECT_THAT(Column(messages, "type"),
              ElementsAre("4", "4", "8", "30", "47", "48", "-1", "-1", "0", "3", "2", "-1"));
  Json::Value document =
      JsonOf(R"({"type": "4", "media_type": "4", "from_id": null, "ZMESSAGETYPE": 8, "ZMEDIAITEM": 1,
      "ZMEDIALOCALPATH": "Media/a.pdf", "ZAUTHORNAME": "Plan.PDF", "media_path": "Message/Media/a.pdf",
      "media_thumb_path": "", "media_thumb_backup": ""})");
  document["media_backup"] = BackupPath(kDomain, "Message/Media/a.pdf");
  EXPECT_EQ(messages[0], document);
  EXPECT_EQ(messages[1]["media_type"], "-1");
  EXPECT_EQ(messages[2]["is_vcard"], 1);
  EXPECT_EQ(messages[2]["ZWHATSAPPID"], "100");
  EXPECT_EQ(messages[3]["url_links"], JsonOf(R"(["http://a", "http://b"])"));
  EXPECT_EQ(messages[3]["summary"], "About a");
}

TEST_F(IosWhatsApp, ReadsEventsAndKeepsThoseWhoseTextDoesNotParse) {
  const Json::Value messages = Messages(R"(
      INSERT INTO ZWAMESSAGE (ZCHATSESSION, ZMESSAGETYPE, ZGROUPEVENTTYPE, ZTEXT) VALUES
        (7, 6, 31, '{broken'), (7, 6, 41, '{broken'), (7, 6, 33, '["no object"]'), (7, 6, 27, NULL),
        (7, 6, 31, '{"b": "last", "a": "first"}'), (7, 6, 53, '{"author": "ann@x", "parent_group_name": "Club"}'),
        (7, 6, 12, '{"subject": "Hiking"}'), (7, 6, 12, 'Bare'), (7, 6, 5, 'no kind'), (7, 1, 0, 'no media'),
        (7, 0, 5, NULL), (7, 10, 1, NULL), (7, 10, 4, NULL);)");

  EXPECT_THAT(Column(messages, "type"),
              ElementsAre("67", "69", "75", "73", "67", "72", "25", "25", "0", "9", "10"));
  for (const int i : {0, 1, 2, 3}) {
    EXPECT_THAT(messages[i].getMemberNames(),
                ElementsAre("ZGROUPEVENTTYPE", "ZMESSAGETYPE", "from_id", "text", "type"));
  }
  EXPECT_EQ(messages[4]["subgroup_subject"], "last");
  EXPECT_EQ(messages[5]["author"], "ann@x");
  EXPECT_EQ(messages[5]["parent_group_name"], "Club");
  EXPECT_EQ(messages[6]["text"], "Hiking");
  EXPECT_EQ(messages[7]["text"], "Bare");
  EXPECT_THAT(LogLines(), testing::Contains(HasSubstr(" line,text parse error")).Times(2));
}

TEST_F(IosWhatsApp, AMissingSideTableCostsNoMessages) {
  Request request = RequestFor(R"(
      DROP TABLE ZWAMESSAGEINFO; DROP TABLE ZWAGROUPINFO; DROP TABLE ZWAGROUPMEMBER;
      INSERT INTO ZWAMESSAGE (ZCHATSESSION, ZGROUPMEMBER, ZTEXT) VALUES (7, 1, 'a'), (7, 1, 'b');)");

  const Json::Value result = Package(request.Primary("name_file_path", MakeFile("names", "no database")), 12);

  EXPECT_THAT(Column(MessagesOf(result), "text"), ElementsAre("a", "b"));
  EXPECT_TRUE(result.isMember("user_info") && result["user_info"].isNull());
  EXPECT_THAT(LogLines(), testing::Contains(HasSubstr("no such table: ZWAMESSAGEINFO")).Times(1));
}

TEST_F(IosWhatsApp, DamageInOneChatIsReportedAndSparesTheLaterOnes) {
  const auto database = MakeDatabase(
      "damaged.sqlite", kTables + std::string(R"(
      INSERT INTO ZWACHATSESSION (Z_PK, ZSESSIONTYPE, ZLASTMESSAGEDATE, ZCONTACTJID) VALUES (1, 0, 40, 'ann@x');
      INSERT INTO ZWAMESSAGE (ZCHATSESSION, ZTEXT) VALUES (1, 'spared');)") +
                            Series(2000) +
                            "INSERT INTO ZWAMESSAGE (ZCHATSESSION, ZTEXT) SELECT 7, 'Message ' || i FROM n");
  DamageLastRows(database, "ZWAMESSAGE");

  const Outcome outcome = RunHandler(RequestFor("").Primary("msg_file_path", database));

  EXPECT_EQ(outcome.answer, QX_SQL_STEP_ERROR);
  EXPECT_THAT(Column(MessagesOf(outcome.result, 1), "text"), ElementsAre("spared"));
  EXPECT_THAT(LogText(), HasSubstr("sqlite3_stmt step fail"));
}

TEST_F(IosWhatsApp, RefusesWhatItCannotRead) {
  for (const char* key :
       {"msg_file_path", "name_file_path", "owner_plist_file_path", "has_sub_dir", "addtional_param"}) {
    Request request = RequestFor("");
    for (Json::Value* holder :
         {&request.json, &request.json["primary_file_object"], &request.json["other_info"]}) {
      holder->removeMember(key);
    }
    EXPECT_EQ(RunHandler(request).answer, QX_PARAM_ERROR) << key;
  }

  EXPECT_EQ(RunHandler(RequestFor("").Primary("msg_file_path", MakeFile("text", "no database"))).answer,
            QX_OPEN_DB_ERROR);

  const Outcome no_chats = RunHandler(RequestFor("DROP TABLE ZWACHATSESSION"));
  EXPECT_EQ(no_chats.answer, QX_SQL_PREPARE_ERROR);
  EXPECT_THAT(no_chats.kinds, IsEmpty());

  const Outcome odd_messages = RunHandler(RequestFor("ALTER TABLE ZWAMESSAGE DROP COLUMN ZPHASH"));
  EXPECT_EQ(odd_messages.answer, QX_SQL_PREPARE_ERROR);
  EXPECT_EQ(odd_messages.result,
            JsonOf(R"({"is_exist": true, "owner_jid": "me@x", "size": 0, "user_info": null})"));
}

TEST_F(IosWhatsApp, AStopAmongTheFriendsStillDeliversTheChats) {
  const Request request = RequestFor("").Primary("name_file_path", Contacts());
  StopAtRow("AS phone_number", 2);

  const Outcome outcome = Run(request);

  EXPECT_EQ(outcome.result["size"], 1);
  EXPECT_THAT(Column(outcome.result["user_info"], "name"), ElementsAre("Ann Lee"));
  EXPECT_THAT(LogLines(), testing::Contains("1 GetWhatsAppFriend stoped!"));
}

}  // namespace
}  // namespace qx::test
