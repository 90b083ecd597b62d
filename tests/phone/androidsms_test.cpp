#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr int32_t kKind = 0;

class AndroidSms : public HostTest {
 protected:
  std::string MakeMessages(const std::string& folder, const std::string& script) {
    return MakeDatabase(folder + "/mmssms.db", R"(
        CREATE TABLE canonical_addresses (_id INTEGER PRIMARY KEY, address TEXT);
        CREATE TABLE threads (_id INTEGER PRIMARY KEY, recipient_ids TEXT);
        CREATE TABLE sms (thread_id INTEGER, address TEXT, date INTEGER, type INTEGER, body TEXT);
        CREATE TABLE pdu (_id INTEGER PRIMARY KEY, thread_id INTEGER, date INTEGER, msg_box INTEGER, sub TEXT);
        CREATE TABLE part (mid INTEGER, ct TEXT, _data TEXT, text TEXT);)" +
                                                   script);
  }

  Request RequestFor(const std::string& live) const { return NewRequest(4).Primary("sms_file_path", live); }
};

TEST_F(AndroidSms, GroupsTextsByTheirCleanedAddress) {
  const auto live = MakeMessages("live", R"(
      INSERT INTO sms VALUES (1, '+1 (555) 010-2000', 1688493909123, 1, 'Hi'), (1, '+15550102000', NULL, 7, NULL),
                             (2, '5550102000', NULL, 6, 'Zoë'), (3, '(-) ', 1, 1, 'x'), (3, NULL, 1, 3, 'y'))");

  EXPECT_EQ(Package(RequestFor(live), kKind), JsonOf(R"({"sessions": [
      {"address": "+15550102000", "messages": [
          {"message_type": "sms", "date": "07 - 04 - 2023 18:05 : 09", "type": "inbox", "body": "Hi"},
          {"message_type": "sms", "date": "", "type": "unknow", "body": ""}]},
      {"address": "5550102000", "messages": [
          {"message_type": "sms", "date": "", "type": "queued", "body": "Zoë"}]},
      {"address": "", "messages": [
          {"message_type": "sms", "date": "01 - 01 - 1970 00:00 : 01", "type": "inbox", "body": "x"},
          {"message_type": "sms", "date": "01 - 01 - 1970 00:00 : 01", "type": "draft", "body": "y"}]}]})"));
}

TEST_F(AndroidSms, BuildsAnMmsFromItsPartsForEveryAddressOfItsThread) {
  const auto live = MakeMessages("live", R"(
      INSERT INTO canonical_addresses VALUES (3, '10086'), (5, '(021) 555');
      INSERT INTO threads VALUES (1, ' 3  5 8');
      INSERT INTO sms VALUES (1, '777', NULL, 2, 'first');
      INSERT INTO pdu VALUES (1, 1, 1688493909, 5, 'Trip'), (3, 99, 1, 1, 'no thread');
      INSERT INTO part VALUES (1, 'application/smil', '/smil', 'x'), (1, 'text/plain', NULL, 'hi'),
                              (1, 'image/png', '/old', NULL), (1, 'image/jpeg', '/new', NULL),
                              (1, 'text/x-vCard', '/card', NULL), (1, 'text/html', '/page', 'x'),
                              (1, 'video/mp4', '', NULL), (1, 'odd', '/odd', NULL),
                              (1, CAST(X'E92F78' AS TEXT), '/latin', NULL),
                              (2, 'text/plain', NULL, 'no header'), (3, 'text/plain', NULL, 'x'))");
  const std::string mms = R"(
      {"message_type": "mms", "date": "07 - 04 - 2023 18:05 : 09", "type": "unknow", "subject": "Trip",
       "text": "hi", "image": "/new", "image_list": ["/old", "/new"], "vcard": "/card", "\ufffd": "/latin"})";

  const Json::Value sessions = Package(RequestFor(live), kKind)["sessions"];

  ASSERT_THAT(Column(sessions, "address"), ElementsAre("021555", "10086", "777", ""));
  EXPECT_EQ(sessions[0]["messages"], JsonOf("[" + mms + "]"));
  EXPECT_EQ(sessions[1]["messages"], sessions[0]["messages"]);
  EXPECT_THAT(Column(sessions[2]["messages"], "message_type"), ElementsAre("sms", "mms"));
  EXPECT_THAT(Column(sessions[3]["messages"], "subject"), ElementsAre("no thread"));
}

TEST_F(AndroidSms, PutsATextWithoutAddressIntoTheSessionsOfItsThreadOrIntoOneWithout) {
  const auto live = MakeMessages("live", R"(
      INSERT INTO canonical_addresses VALUES (3, '10086'), (5, '(021) 555');
      INSERT INTO threads VALUES (1, '3 5'), (2, '');
      INSERT INTO sms VALUES (1, NULL, NULL, 3, 'draft'), (1, '10086', NULL, 1, 'hello'), (1, '', NULL, 3, 'also'),
                             (2, NULL, NULL, 3, 'nobody'), (NULL, NULL, NULL, 3, 'no thread'),
                             (9, NULL, NULL, 3, 'thread gone');
      INSERT INTO pdu VALUES (1, 1, NULL, 3, NULL), (2, 2, NULL, 3, 'to nobody'), (3, 9, NULL, 3, 'gone');
      INSERT INTO part VALUES (3, 'text/plain', NULL, 'x'), (1, 'text/plain', NULL, 'mms draft'),
                              (2, 'text/plain', NULL, 'y'))");

  const Json::Value sessions = Package(RequestFor(live), kKind)["sessions"];

  ASSERT_THAT(Column(sessions, "address"), ElementsAre("021555", "10086", ""));
  EXPECT_THAT(Column(sessions[2]["messages"], "body"),
              ElementsAre("nobody", "no thread", "thread gone", "", ""));
  EXPECT_THAT(Column(sessions[2]["messages"], "subject"), ElementsAre("", "", "", "to nobody", "gone"));
  EXPECT_THAT(Column(sessions[0]["messages"], "body"), ElementsAre("draft", "also", ""));
  EXPECT_THAT(Column(sessions[1]["messages"], "body"), ElementsAre("draft", "hello", "also", ""));
  EXPECT_EQ(sessions[1]["messages"][0],
            JsonOf(R"({"message_type": "sms", "date": "", "type": "draft", "body": "draft"})"));
  EXPECT_EQ(sessions[1]["messages"][3]["text"], "mms draft");
}

// Each case is one MMS, with `_id` 1, in a thread of one address; its parts are rows of `part`.
TEST_F(AndroidSms, ReportsEveryMmsWithEveryPart) {
  struct Case {
    const char* name;
    const char* m_type;
    const char* parts;
    const char* members;  // beside the header's; null when the row is no message
  };
  const Case cases[] = {
      {"two pictures", "132", "(1, 'image/png', '/a', NULL), (1, 'image/jpeg', '/b', NULL)",
       R"({"image": "/b", "image_list": ["/a", "/b"]})"},
      {"not yet downloaded", "130", "", "{}"},
      {"sent, without parts", "128", "", "{}"},
      {"a document and its layout", "132",
       "(1, 'application/smil', '/smil', NULL), (1, 'application/pdf', '/d', '')",
       R"({"application": "/d"})"},
      {"a card in lower case", "132", "(1, 'text/x-vcard', '/card', NULL)", R"({"vcard": "/card"})"},
      {"types in capitals", "128",
       "(1, 'Text/Plain', NULL, 'hi'), (1, 'APPLICATION/SMIL', '/smil', NULL), "
       "(1, 'TEXT/X-VCARD', '/c', NULL)",
       R"({"text": "hi", "vcard": "/c"})"},
      {"several of some kinds", "132",
       "(1, 'text/plain', NULL, 'a'), (1, 'text/x-vCard', '/c1', NULL), (1, 'text/plain', NULL, ''), "
       "(1, 'image/gif', '/g', NULL), (1, 'text/plain', NULL, 'b'), (1, 'text/x-vCard', '/c2', NULL)",
       R"({"text": "b", "text_list": ["a", "b"], "vcard": "/c2", "vcard_list": ["/c1", "/c2"], "image": "/g"})"},
      {"a kind named like a list", "132",
       "(1, 'image_list/x', '/l', NULL), (1, 'image/png', '/a', NULL), (1, 'image/png', '/b', NULL)",
       R"({"image": "/b", "image_list": ["/a", "/b"]})"},
      {"delivery report", "134", "", nullptr},
      {"read report", "136", "", nullptr},
      {"a report with a part", "136", "(1, 'text/plain', NULL, 'x')", R"({"text": "x"})"},
  };
  for (const Case& test : cases) {
    const std::string parts = *test.parts == '\0' ? "" : std::string("INSERT INTO part VALUES ") + test.parts;
    const auto live = MakeMessages(test.name, R"(
        ALTER TABLE pdu ADD COLUMN m_type INTEGER;
        INSERT INTO canonical_addresses VALUES (3, '10086');
        INSERT INTO threads VALUES (1, '3');
        INSERT INTO pdu VALUES (1, 1, NULL, 1, NULL, )" +
                                                  std::string(test.m_type) + ");" + parts);
    Json::Value expected = JsonOf("[]");
    if (test.members != nullptr) {
      Json::Value message = JsonOf(test.members);
      message["message_type"] = "mms";
      message["date"] = "";
      message["type"] = "inbox";
      expected.append(JsonOf(R"({"address": "10086", "messages": []})"))["messages"].append(message);
    }

    EXPECT_EQ(Package(RequestFor(live), kKind)["sessions"], expected) << test.name;
  }
}

TEST_F(AndroidSms, PlacesAnMmsWithoutPartsLikeAnyOther) {
  const auto live = MakeMessages("live", R"(
      ALTER TABLE pdu ADD COLUMN m_type INTEGER;
      INSERT INTO sms VALUES (1, '10086', NULL, 1, 'hello');
      INSERT INTO pdu VALUES (4, 1, NULL, 1, 'four', 130), (2, 9, NULL, 1, 'gone', 130),
                             (3, 1, NULL, 2, 'three', 128), (1, 1, NULL, 1, 'report', 134),
                             (5, NULL, NULL, 1, 'five', 132);
      INSERT INTO part VALUES (3, 'text/plain', NULL, 'x'))");

  const Json::Value sessions = Package(RequestFor(live), kKind)["sessions"];

  ASSERT_THAT(Column(sessions, "address"), ElementsAre("10086", ""));
  EXPECT_THAT(Column(sessions[0]["messages"], "subject"), ElementsAre("", "three", "four"));
  EXPECT_THAT(Column(sessions[0]["messages"], "text"), ElementsAre("", "x", ""));
  EXPECT_THAT(Column(sessions[1]["messages"], "subject"), ElementsAre("gone", "five"));
}

// A text may name no thread and still have an address; that puts no one else into a thread.
TEST_F(AndroidSms, PlacesNoMessageByTheAddressOfATextWithoutThread) {
  const auto live = MakeMessages("live", R"(
      INSERT INTO sms VALUES (NULL, '999', NULL, 1, 'from 999'), (0, NULL, NULL, 3, 'thread 0');
      INSERT INTO pdu VALUES (1, NULL, NULL, 1, 'no thread');
      INSERT INTO part VALUES (1, 'text/plain', NULL, 'x'))");

  const Json::Value sessions = Package(RequestFor(live), kKind)["sessions"];

  ASSERT_THAT(Column(sessions, "address"), ElementsAre("999", ""));
  EXPECT_THAT(Column(sessions[0]["messages"], "body"), ElementsAre("from 999"));
  EXPECT_THAT(Column(sessions[1]["messages"], "body"), ElementsAre("thread 0", ""));
  EXPECT_THAT(Column(sessions[1]["messages"], "subject"), ElementsAre("", "no thread"));
}

TEST_F(AndroidSms, ReportsTextsThatOnlyAnOlderCopyHolds) {
  Configure("android", "sms", "sms", {"address", "body:unique"});
  const auto live = MakeMessages("live", "INSERT INTO sms (address, body) VALUES (1, 'kept')");
  const auto older = MakeMessages("older", "INSERT INTO sms (address, body) VALUES (1, 'gone'), (1, 'kept')");

  const Json::Value result = Package(RequestFor(live).Seconds("sms_files_path", {older}), kKind);

  EXPECT_THAT(Column(result["sessions"][0]["messages"], "body"), ElementsAre("kept", "gone"));
}

TEST_F(AndroidSms, TellsAMissingTableFromOneThatCannotBeRead) {
  const std::string rows =
      "INSERT INTO sms (address) VALUES (1); INSERT INTO part VALUES (1, 'a/b', 'c', '');";
  // Without threads, the texts that have an address can still be placed.
  for (const auto& [change, code] :
       {std::pair("DROP TABLE part", QX_OK), std::pair("ALTER TABLE sms DROP COLUMN thread_id", QX_OK),
        std::pair("ALTER TABLE part DROP COLUMN text", QX_SQL_PREPARE_ERROR),
        std::pair("ALTER TABLE pdu DROP COLUMN sub", QX_SQL_PREPARE_ERROR)}) {
    const auto outcome = RunHandler(RequestFor(MakeMessages(change, rows + change)));
    EXPECT_EQ(outcome.answer, code) << change;
    EXPECT_THAT(Column(outcome.result["sessions"], "address"), ElementsAre("1"));
  }
}

}  // namespace
}  // namespace qx::test
