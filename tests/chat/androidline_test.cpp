#include "common/json.h"
#include "common/text.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr int32_t kKind = 22;

constexpr const char* kSchema = R"(
    CREATE TABLE chat (chat_id TEXT, owner_mid TEXT, last_message TEXT, last_created_time TEXT,
        message_count INTEGER, read_message_count INTEGER, type INTEGER, is_notification INTEGER,
        last_message_display_time TEXT, is_archived INTEGER);
    CREATE TABLE chat_history (id INTEGER PRIMARY KEY, server_id TEXT, type INTEGER, chat_id TEXT, from_mid TEXT,
        content TEXT, created_time TEXT, attachement_image_height INTEGER, attachement_image_width INTEGER,
        attachement_type INTEGER, location_name TEXT, location_address TEXT, location_latitude INTEGER,
        location_longitude INTEGER, parameter TEXT);
    CREATE TABLE contacts (m_id TEXT PRIMARY KEY, name TEXT, picture_path TEXT);
    CREATE TABLE groups (id TEXT PRIMARY KEY, name TEXT, picture_status TEXT);
    CREATE TABLE membership (id TEXT, m_id TEXT);
    INSERT INTO contacts VALUES ('ume', 'Me', NULL), ('uann', 'Ann', '/ann'), ('ubob', 'Bob', ''),
                                ('u00000000000000000000000000000001', 'Cy', NULL),
                                ('u00000000000000000000000000000002', 'Di', NULL);)";

const std::string kCy = "u00000000000000000000000000000001";
const std::string kDi = "u00000000000000000000000000000002";
const std::string kMedia = "/sdcard/Android/data/jp.naver.line.android/files/chats/uann/messages/";

class AndroidLine : public HostTest {
 protected:
  Request LineRequest(const std::string& inserts) {
    const auto path = MakeDatabase(std::to_string(++databases_) + "/naver_line",
                                   std::string("BEGIN;") + kSchema + inserts + "; COMMIT");
    return NewRequest(30).Primary("line_file_path", path);
  }

  // A row in the chat with Ann. In `parameter`, "|" stands for a tab.
  struct Row {
    int type;
    int attachment;
    std::string parameter;
    std::string content = "stored";
    std::string server_id = "77";
  };

  Json::Value MessagesOf(const std::vector<Row>& rows) {
    std::string inserts = "INSERT INTO chat (chat_id) VALUES ('uann');";
    for (const Row& row : rows) {
      inserts +=
          "INSERT INTO chat_history (chat_id, type, attachement_type, parameter, content, server_id) " +
          ("VALUES ('uann', " + std::to_string(row.type)) + ", " + std::to_string(row.attachment) + ", " +
          SqlText(ReplaceString(row.parameter, "|", "\t")) + ", " + SqlText(row.content) + ", " +
          SqlText(row.server_id) + ");";
    }
    return ReadChunks(PackageNew(LineRequest(inserts), kKind)["line_chat_sessions"][0]["msg_file_list"]);
  }

  static std::string Texts(const std::string& chat, int count) {
    return Series(count) + "INSERT INTO chat_history (chat_id, type, content) SELECT '" + chat +
           "', 0, i FROM n;";
  }

 private:
  int databases_ = 0;
};

TEST_F(AndroidLine, NamesEachKindOfChat) {
  SetTimeZone("JST-9");
  const auto request = LineRequest(R"(
      INSERT INTO chat VALUES ('ume', 'ume', NULL, 1688493999000, 0, 0, 1, 0, NULL, 0),
                              ('uann', NULL, 'Hi', 1688493909000, 5, 3, 1, 1, 1688493840000, 1),
                              ('uann', NULL, 'again', 1600000005000, 0, 0, 1, 0, NULL, 0);
      INSERT INTO chat (chat_id, last_created_time) VALUES ('cclub', 1600000004000), ('rempty', 1600000003000),
                                                           ('rroom', 1600000002000), ('x', 1600000001000);
      INSERT INTO groups VALUES ('cclub', 'Club', 'logo');
      INSERT INTO membership VALUES ('cclub', 'ubob'), ('cclub', 'ustranger'), ('cclub', 'uann');
      INSERT INTO chat_history (chat_id, type, content) VALUES
          ('rroom', 9, replace('3|uzed|Zed||ubob|||uann|Annie||ugone|Gone|', '|', char(10))),
          ('rroom', 3, replace('2|ugone|||uann', '|', char(10))),
          ('rroom', 9, replace('2|uzed|Zedd||uann|Anna||unameless', '|', char(10))))");

  const Json::Value result = PackageNew(request, kKind);

  const Json::Value& chats = result["line_chat_sessions"];
  EXPECT_EQ(result["account_id"], "ume");
  EXPECT_EQ(result["my_name"], "Me");
  EXPECT_EQ(result["chat_count"], 4);
  EXPECT_THAT(Column(chats, "id"), ElementsAre("4", "6", "2", "7"));
  EXPECT_THAT(Column(chats, "session_name"), ElementsAre("Club", "Anna,Bob,Zed", "Ann", ""));
  EXPECT_EQ(chats[0]["session_picture_url"], "https://profile.line-scdn.net/logo");
  EXPECT_EQ(chats[0]["group_member"], JsonOf(R"(["Bob", "Ann"])"));
  EXPECT_THAT(FileNames(chats[1]["msg_file_list"]), ElementsAre("DataAnalysis_Line_0.json"));
  EXPECT_EQ(chats[2], JsonOf(R"({"id": 2, "mid": "uann", "session_name": "Ann", "unread": 2, "type": 1,
      "is_notification": 1, "is_archived": 1, "session_picture_url": "https://profile.line-scdn.net/ann",
      "last_message": "Hi", "last_created_time": "2023-07-05 03:05", "last_message_time": "2023-07-05 03:04"})"));
}

TEST_F(AndroidLine, FindsTheAccountByEachFallback) {
  const std::string owned = "INSERT INTO chat (chat_id, owner_mid, type) VALUES ('ubob', 'ume', 1);";
  const std::string own_chat = "INSERT INTO chat_history (chat_id, type) VALUES ('uann', 33)";

  EXPECT_EQ(PackageNew(LineRequest(owned + own_chat), kKind)["my_name"], "Ann");
  EXPECT_EQ(PackageNew(LineRequest(owned), kKind)["my_name"], "Me");
  EXPECT_EQ(PackageNew(LineRequest(""), kKind),
            JsonOf(R"({"account_id": "", "chat_count": 0, "my_name": ""})"));
}

TEST_F(AndroidLine, ReportsAMessageWithItsSenderAndDelivery) {
  const auto request = LineRequest(R"(
      INSERT INTO chat (chat_id, owner_mid) VALUES ('ume', 'ume'), ('uann', NULL);
      INSERT INTO chat_history VALUES
          (1, '71', 1, 'uann', 'uann', 'x', 1688493909123, 30, 40, 15, 'Pier', '1 Quay', 35681236, -139.7, NULL);
      INSERT INTO chat_history (chat_id, server_id, type, from_mid, created_time) VALUES
          ('uann', NULL, 0, NULL, 1), ('uann', '73', 0, 'ume', 9223372036854775807),
          ('uann', NULL, 3, 'ustranger', 1))");

  const auto messages = ReadChunks(PackageNew(request, kKind)["line_chat_sessions"][0]["msg_file_list"]);

  EXPECT_EQ(messages[0], JsonOf(R"({"type": 7, "content": "Pier", "subtopic": "1 Quay", "sender": "Ann",
      "is_from_me": false, "is_fail_to_send": false, "latitude": 35681236, "longtitude": -139, "image_height": 30,
      "image_width": 40, "file_size": 0, "duration": 0, "create_time": "2023-07-04 18:05:09",
      "original_time": "1688493909123", "uri": "", "rely_server_id": "", "vCard_file": "", "vCard_name": "",
      "download_url": "", "thumb_path": "", "attachment_path": ""})"));
  EXPECT_THAT(Column(messages, "is_from_me"), ElementsAre("false", "true", "true", "false"));
  EXPECT_THAT(Column(messages, "sender"), ElementsAre("Ann", "", "", ""));
  EXPECT_THAT(Column(messages, "is_fail_to_send"), ElementsAre("false", "true", "true", "false"));
}

TEST_F(AndroidLine, ReportsEveryChatThatHoldsMessages) {
  const auto request = LineRequest(R"(
      INSERT INTO chat (chat_id, owner_mid, last_created_time) VALUES
          ('ume', 'ume', 3), ('rempty', NULL, 2), ('rquiet', NULL, 1), ('uann', NULL, 0);
      INSERT INTO groups VALUES ('cclub', 'Club', 'logo');
      INSERT INTO membership VALUES ('cclub', 'uann');
      INSERT INTO chat_history (chat_id, type, content) VALUES
          ('ume', 0, 'memo'), ('cclub', 0, 'from a group'), ('rempty', 0, 'to a room');
      INSERT INTO chat_history (chat_id, type, attachement_type) VALUES ('ubob', 1, 1);
      INSERT INTO chat_history (chat_id, type, content) VALUES
          (NULL, 0, 'to nobody'), ('cclub', 0, 'again'), ('unknown', 0, 'to a stranger'))");

  const Json::Value result = PackageNew(request, kKind);

  const Json::Value& chats = result["line_chat_sessions"];
  EXPECT_EQ(result["chat_count"], 7);
  EXPECT_THAT(Column(chats, "mid"), ElementsAre("", "cclub", "rempty", "uann", "ubob", "ume", "unknown"));
  EXPECT_THAT(Column(chats, "tag"), ElementsAre("deleted", "deleted", "", "", "deleted", "", "deleted"));
  EXPECT_THAT(Column(chats, "session_name"), ElementsAre("", "Club", "", "Ann", "Bob", "Me", ""));
  Json::Value unnamed = JsonOf(R"({"tag": "deleted"})");
  unnamed["msg_file_list"] = JsonArray({TempPath("DataAnalysis_Line_0.json")});
  EXPECT_EQ(chats[0], unnamed);
  EXPECT_EQ(chats[1]["session_picture_url"], "https://profile.line-scdn.net/logo");
  EXPECT_EQ(chats[1]["group_member"], JsonOf(R"(["Ann"])"));
  EXPECT_FALSE(chats[1].isMember("id"));
  EXPECT_FALSE(chats[1].isMember("last_message"));
  EXPECT_EQ(chats[2]["id"], 2);
  EXPECT_FALSE(chats[4].isMember("session_picture_url"));
  EXPECT_THAT(Column(ReadChunks(chats[1]["msg_file_list"]), "content"), ElementsAre("from a group", "again"));
  EXPECT_THAT(Column(ReadChunks(chats[2]["msg_file_list"]), "content"), ElementsAre("to a room"));
  EXPECT_THAT(Column(ReadChunks(chats[4]["msg_file_list"]), "attachment_path"),
              ElementsAre("/sdcard/Android/data/jp.naver.line.android/files/chats/ubob/messages/4"));
  EXPECT_THAT(Column(ReadChunks(chats[5]["msg_file_list"]), "content"), ElementsAre("memo"));
  EXPECT_THAT(Column(ReadChunks(chats[6]["msg_file_list"]), "content"), ElementsAre("to a stranger"));
}

TEST_F(AndroidLine, KeepsMessagesThatNameNoChatOutOfTheChatWhoseIdIsEmpty) {
  const auto request = LineRequest(R"(
      INSERT INTO chat (chat_id, last_message) VALUES ('', 'blank');
      INSERT INTO chat_history (chat_id, content) VALUES ('', 'to the blank chat'), (NULL, 'to nobody'))");

  const Json::Value chats = PackageNew(request, kKind)["line_chat_sessions"];

  ASSERT_EQ(chats.size(), 2U);
  EXPECT_EQ(chats[0]["last_message"], "blank");
  EXPECT_THAT(Column(ReadChunks(chats[0]["msg_file_list"]), "content"), ElementsAre("to the blank chat"));
  EXPECT_EQ(chats[1]["tag"], "deleted");
  EXPECT_THAT(Column(ReadChunks(chats[1]["msg_file_list"]), "content"), ElementsAre("to nobody"));
}

TEST_F(AndroidLine, ReadsATextStoredAsBytes) {
  const auto request = LineRequest(R"(
      INSERT INTO chat (chat_id, last_message) VALUES ('uann', CAST('Grüß dich' AS BLOB));
      INSERT INTO chat_history (chat_id, server_id, content, location_latitude) VALUES
          (CAST('uann' AS BLOB), x'37', CAST('Grüß dich' AS BLOB), x'37'))");

  const Json::Value chats = PackageNew(request, kKind)["line_chat_sessions"];

  ASSERT_EQ(chats.size(), 1U);
  EXPECT_EQ(chats[0]["last_message"], "Grüß dich");
  const auto messages = ReadChunks(chats[0]["msg_file_list"]);
  EXPECT_EQ(messages[0]["content"], "Grüß dich");
  EXPECT_EQ(messages[0]["is_fail_to_send"], false);
  EXPECT_EQ(messages[0]["latitude"], 0);  // a number that came as bytes is none
}

TEST_F(AndroidLine, DecodesEachKindOfMessage) {
  const std::string poll =
      R"({"poll": 1, "body": {"contents": [0, {"contents": [{"action": {"uri": "l://p"}}]}]}})";
  const std::vector<std::pair<Row, std::string>> cases = {
      {{1, 1, "|x|AGENT_NAME|Cam|AGENT_NAME|Late|DOWNLOAD_URL|h://i|odd"},
       R"({"type": 1, "content": "Cam", "download_url": "h://i", "attachment_path": "@1", "thumb_path": "@1.thumb"})"},
      {{1, 2, "DURATION| 12s"},
       R"({"type": 3, "duration": 12, "attachment_path": "", "thumb_path": "@2.thumb"})"},
      {{1, 3, "DURATION|9999999999"}, R"({"type": 2, "duration": 0, "attachment_path": "@voice_3.aac"})"},
      {{1, 14, "FILE_NAME|a.pdf|FILE_SIZE|20"},
       R"({"type": 4, "content": "a.pdf", "file_size": 20, "attachment_path": "@4"})"},
      {{4, 6, "TYPE|A|RESULT|NORMAL|DURATION|5"}, R"({"type": 9, "content": "NORMAL", "duration": 5})"},
      {{4, 6, "GC_MEDIA_TYPE|AUDIO|RESULT|NORMAL|GC_EVT_TYPE|S"}, R"({"type": 9, "content": "S"})"},
      {{4, 6, ""}, R"({"type": 10, "content": ""})"},
      {{4, 0, ""}, R"({"type": 0, "content": "stored"})"},
      {{5, 7, ""}, R"({"type": 6})"},
      {{27, 0, ""}, R"({"type": 50})"},
      {{2, 1, ""}, R"({"type": 0})"},
      {{0, 16, "text|Posted"}, R"({"type": 61, "content": "Posted"})"},
      {{8, 22, "ALT_TEXT|Lunch?|INDEXABLE_TEXT|Soup|FLEX_JSON|" + poll},
       R"({"type": 58, "content": "Lunch?", "subtopic": "Soup", "uri": "l://p"})"},
      {{0, 22, R"(FLEX_JSON|{"body": {"contents": "poll"}})"},
       R"({"type": 58, "content": "stored", "uri": ""})"},
      {{1, 22, "FLEX_JSON|poll schedule|ALT_TEXT|When: May\nl://s\n\nPick"},
       R"({"type": 59, "content": " May", "uri": "l://s", "subtopic": "Pick"})"},
      {{1, 22, "FLEX_JSON|schedule|ALT_TEXT|two\nlines"}, R"({"type": 59, "content": "stored"})"},
      {{1, 22, "FLEX_JSON|other"}, R"({"type": -1})"},
      {{1, 4,
        R"(HTML_CONTENT|<p>no</p><div class="Md2Ttl"><p>Who</p><a href="n"><p>pays</p><a href="l://l">)"},
       R"({"type": 60, "content": "Who", "subtopic": "pays", "uri": "l://l"})"},
      {{1, 4, R"(HTML_CONTENT|<div class="Md2Ttl"><p>cut)"}, R"({"type": 60, "content": "stored"})"},
      {{13, 0, ""}, R"({"type": -1})"},
      {{13, 0, "LOC_KEY|C_MIX"}, R"({"type": 0})"},
      {{13, 0, "LOC_KEY|A_MC|LOC_ARGS|" + kCy + "," + kDi + ",uann"},
       R"({"type": 21, "system_info": ["Di", "Ann"]})"},
      {{13, 0, "LOC_KEY|C_MR", "2\nuzed\nZed\n\nubob\n\n", ""},
       R"({"type": 53, "system_info": ["Bob", "Zed"]})"},
      {{9, 0, "LOC_ARGS|," + kCy, "1\nuzed\nZed", ""}, R"({"type": 51, "system_info": ["Cy"]})"},
      {{3, 0, "LOC_ARGS|," + kCy}, R"({"type": 57, "system_info": null})"},
      {{13, 0, "LOC_KEY|C_PN|LOC_ARGS|" + kCy + ",Hikers"}, R"({"type": 52, "system_info": ["Hikers"]})"},
      {{13, 0, "LOC_KEY|C_PN|LOC_ARGS|" + kCy}, R"({"type": 52, "system_info": null})"},
      {{13, 0, "LOC_KEY|C_MA|LOC_ARGS|" + kDi}, R"({"type": 81, "content": "Di"})"},
  };
  std::vector<Row> rows;
  for (const auto& [row, expected] : cases) rows.push_back(row);

  const Json::Value messages = MessagesOf(rows);

  ASSERT_EQ(messages.size(), cases.size());
  for (Json::ArrayIndex i = 0; i < messages.size(); ++i) {
    const Json::Value expected = JsonOf(ReplaceString(cases[i].second, "@", kMedia));
    for (const std::string& key : expected.getMemberNames()) {
      EXPECT_EQ(messages[i][key], expected[key]) << key << " of " << cases[i].second;
    }
  }
}

TEST_F(AndroidLine, GivesEachContactCardAFileInTheTemporaryFolder) {
  BlockOutput("Eve.vcf");

  const Json::Value cards = MessagesOf({{1, 13, "displayName|Ann|vCard|first"},
                                        {1, 13, "displayName|Ann|vCard|second"},
                                        {1, 13, "displayName|../up"},
                                        {1, 13, "displayName|Eve|vCard|blocked"}});

  EXPECT_THAT(Column(cards, "vCard_name"), ElementsAre("Ann", "Ann", "../up", "Eve"));
  EXPECT_THAT(Column(cards, "vCard_file"),
              ElementsAre(TempPath("Ann.vcf"), TempPath("Ann(2).vcf"), TempPath(".._up.vcf"), ""));
  EXPECT_FALSE(cards[3].isMember("vCard_file"));  // a card that could not be written names no file
  EXPECT_EQ(FileBytes(TempPath("Ann.vcf")), "first\n");
  EXPECT_EQ(FileBytes(TempPath("Ann(2).vcf")), "second\n");
}

TEST_F(AndroidLine, NumbersFilesAcrossChatsInTheOrderWritten) {
  const auto request = LineRequest("INSERT INTO chat (chat_id) VALUES ('uann'), ('ubob');" +
                                   Texts("uann", 3) + Texts("ubob", 10001));

  const Json::Value chats = PackageNew(request, kKind)["line_chat_sessions"];

  EXPECT_THAT(FileNames(chats[0]["msg_file_list"]), ElementsAre("DataAnalysis_Line_1.json"));
  EXPECT_THAT(FileNames(chats[1]["msg_file_list"]),
              ElementsAre("DataAnalysis_Line_0.json", "DataAnalysis_Line_2.json"));
  EXPECT_THAT(Column(ReadJsonFile(chats[1]["msg_file_list"][1]), "content"), ElementsAre("10001"));
}

TEST_F(AndroidLine, NeedsItsMessagesButNotItsNames) {
  const std::string chat = "INSERT INTO chat (chat_id) VALUES ('uann');" + Texts("uann", 2000);
  EXPECT_EQ(PackageNew(LineRequest(chat + "DROP TABLE contacts; DROP TABLE groups"), kKind)["chat_count"], 1);
  EXPECT_THAT(LogText(), HasSubstr("3 [AndroidLineDataPackage::_GetGroupName]("));

  const auto without_messages = RunNew(LineRequest(chat + "DROP TABLE chat_history"));
  EXPECT_EQ(without_messages.answer, QX_SQL_PREPARE_ERROR);
  EXPECT_THAT(without_messages.kinds, IsEmpty());

  const auto request = LineRequest(chat);
  DamageLastRows(request.json["primary_file_object"]["line_file_path"].asString(), "chat_history");
  const auto damaged = RunNew(request);
  EXPECT_EQ(damaged.answer, QX_SQL_STEP_ERROR);
  EXPECT_GT(ReadChunks(damaged.result["line_chat_sessions"][0]["msg_file_list"]).size(), 1000U);
}

TEST_F(AndroidLine, DeliversNothingAfterAStop) {
  const auto request = LineRequest("INSERT INTO chat (chat_id) VALUES ('uann');" + Texts("uann", 3));
  StopAtRow("from_mid", 2);

  const auto outcome = RunNew(request);

  EXPECT_EQ(outcome.answer, QX_STOPPED);
  EXPECT_THAT(outcome.kinds, IsEmpty());
  EXPECT_THAT(LogText(), HasSubstr("1 AndroidLineDataPackage::_GetMessage stoped!\n3 Parse Chat ERROR"));

  AtEnd("from_mid", QXDataPackageStop);  // All is read, and the files are yet to be written.
  const auto writing = RunNew(request);
  EXPECT_EQ(writing.answer, QX_STOPPED);
  EXPECT_THAT(writing.kinds, IsEmpty());
  EXPECT_THAT(LogText(), HasSubstr("1 AndroidLineDataPackage::OutPut stoped!\n1 OutPut ERROR"));
}

}  // namespace
}  // namespace qx::test
