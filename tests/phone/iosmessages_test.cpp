#include "phone/iossmstext.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr int32_t kKind = 2;

// The oldest schema, with the handles 1 to 3 and a way to add a message to a chat in one row.
constexpr const char* kSchema = R"(
    CREATE TABLE chat (ROWID INTEGER PRIMARY KEY, chat_identifier TEXT, room_name TEXT, display_name TEXT);
    CREATE TABLE handle (ROWID INTEGER PRIMARY KEY, id TEXT, service TEXT);
    CREATE TABLE message (ROWID INTEGER PRIMARY KEY, guid TEXT, text TEXT, handle_id INTEGER, subject TEXT,
        attributedBody BLOB, service TEXT, error INTEGER, date INTEGER, date_read INTEGER, is_from_me INTEGER,
        has_dd_results INTEGER, cache_roomnames TEXT, item_type INTEGER DEFAULT 0);
    CREATE TABLE attachment (ROWID INTEGER PRIMARY KEY, filename TEXT, mime_type TEXT, uti TEXT, guid TEXT,
        created_date INTEGER, start_date INTEGER, transfer_state INTEGER, is_outgoing INTEGER, user_info BLOB,
        transfer_name TEXT, total_bytes INTEGER);
    CREATE TABLE chat_handle_join (chat_id INTEGER, handle_id INTEGER);
    CREATE TABLE chat_message_join (chat_id INTEGER, message_id INTEGER);
    CREATE TABLE message_attachment_join (message_id INTEGER, attachment_id INTEGER);
    INSERT INTO handle VALUES (1, '+15550101', 'SMS'), (2, 'bob@example.org', 'iMessage'), (3, '333', 'SMS');
    CREATE TEMP VIEW said (chat, handle, date, text) AS SELECT 0, 0, 0, 0;
    CREATE TEMP TRIGGER say INSTEAD OF INSERT ON said BEGIN
      INSERT INTO message (handle_id, date, text) VALUES (NEW.handle, NEW.date, NEW.text);
      INSERT INTO chat_message_join SELECT NEW.chat, last_insert_rowid() WHERE NEW.chat IS NOT NULL;
    END;)";

Bytes AttributedBody(size_t marker_offset, const Bytes& length, const std::string& text) {
  return Bytes(marker_offset, '.') + "+" + length + text + Bytes(60, '.');
}

class IosMessages : public HostTest {
 protected:
  std::string MakeMessages(const std::string& folder, const std::string& script) {
    return MakeDatabase(folder + "/sms.db", kSchema + script);
  }

  Request RequestFor(const std::string& live) const {
    return NewRequest(12).Primary("sms_file_path", live).Param(backup());
  }

  static Json::Value SessionsOf(const Json::Value& result) {
    return ReadChunks(result["sms_file_path"], "chat_sessions");
  }
  Json::Value Sessions(const Request& request) const { return SessionsOf(Package(request, kKind)); }
  Json::Value Sessions(const std::string& script) {
    return Sessions(RequestFor(MakeMessages("live", script)));
  }

  static std::vector<std::string> Texts(const Json::Value& session) {
    return Column(session["messages"], "text");
  }
};

TEST_F(IosMessages, ReportsAChatWithItsOneMember) {
  const Json::Value sessions = Sessions(R"(
      INSERT INTO chat VALUES (1, '+15550101', NULL, '');
      INSERT INTO chat_handle_join VALUES (1, 1), (1, 2);
      INSERT INTO message VALUES
        (1, 'G', char(65532) || '  Hello ', 1, 'Re', X'0102', 'SMS', 4, 600000000000000000, 9, 0, 1, NULL, 0);
      ALTER TABLE message ADD COLUMN destination_caller_id TEXT DEFAULT '+15550199';
      INSERT INTO message (ROWID, date, item_type, destination_caller_id) VALUES (2, 400000000, 0, NULL), (3, 1, 2, NULL);
      INSERT INTO chat_message_join VALUES (1, 1), (1, 2), (1, 3), (1, 99);)");

  EXPECT_EQ(sessions, JsonOf(R"([{
      "chat_id": 1, "chat_identifier": "+15550101", "display_name": "", "is_deleted": 0,
      "members": [{"handle_id": 1, "phone_number": "+15550101", "service": "SMS"}],
      "messages": [
        {"ROWID": 2, "date": 400000000, "send_date": "09-04-2013 15:06:40", "text": "", "is_deleted": 0},
        {"ROWID": 1, "guid": "G", "text": "Hello ", "handle_id": 1, "subject": "Re", "attributedBody": "AQI=",
         "service": "SMS", "send_status": 4, "date": 600000000000000000, "send_date": "01-06-2020 10:40:00",
         "date_read": 9, "is_from_me": 0, "has_dd_results": 1, "belong_number": "+15550199", "is_deleted": 0}]}])"));
}

TEST_F(IosMessages, NamesTheSendersOfAGroup) {
  const auto live = MakeMessages("live", R"(
      INSERT INTO chat VALUES (1, 'chat7', 'chat7', 'Family');
      INSERT INTO chat_handle_join VALUES (1, 1), (1, 2);
      INSERT INTO said VALUES (1, 1, 1, 'known'), (1, 2, 2, 'unknown'), (1, 3, 3, 'left'), (1, 1, 4, 'mine');
      UPDATE message SET is_from_me = (text = 'mine');)");
  const auto book = MakeDatabase("book", R"(
      CREATE TABLE ABPerson AS SELECT 'Ann' AS First, 'Lee' AS Last, NULL AS Middle;
      CREATE TABLE ABMultiValue AS SELECT 1 AS record_id, 3 AS property, '555-0101' AS value;)");

  const Json::Value group = Sessions(RequestFor(live)
                                         .Primary("contact_file_path", book)
                                         .Primary("contact_image_file_path", SourcePath("missing")))[0];

  EXPECT_EQ(group["is_group"], 1);
  EXPECT_EQ(group["room_name"], "Family");
  EXPECT_FALSE(group.isMember("display_name"));
  EXPECT_THAT(Column(group["members"], "first"), ElementsAre("Ann", ""));
  EXPECT_THAT(Column(group["messages"], "sender_name"), ElementsAre("AnnLee", "bob@example.org", "", ""));
}

TEST_F(IosMessages, JoinsChatsOfOneIdentifierAndPutsTheLatestSessionFirst) {
  const auto live = MakeMessages("live", R"(
      INSERT INTO chat (chat_identifier) VALUES ('silent'), ('ann'), ('bob'), ('ann');
      INSERT INTO said VALUES (2, 1, 4, 'b'), (3, 2, 9, 'x'), (4, 1, 5, 'c'), (4, 1, 3, 'a');)");

  const Json::Value sessions = Sessions(RequestFor(live));
  EXPECT_THAT(Column(sessions, "chat_id"), ElementsAre("3", "2", "1"));
  EXPECT_THAT(Texts(sessions[1]), ElementsAre("a", "b", "c"));
  EXPECT_EQ(sessions[2], JsonOf(R"({"chat_id": 1, "chat_identifier": "silent", "is_deleted": 0})"));

  // Where the links are dated, the chat that was used later stands for both.
  RunSql(live, R"(ALTER TABLE chat_message_join ADD COLUMN message_date INTEGER;
                  UPDATE chat_message_join SET message_date = message_id)");
  EXPECT_THAT(Column(Sessions(RequestFor(live)), "chat_id"), ElementsAre("3", "4", "1"));
}

TEST_F(IosMessages, WritesTenSessionsToAFile) {
  EXPECT_EQ(Package(RequestFor(MakeMessages("empty", "")), kKind), JsonOf(R"({"sms_session_size": 0})"));

  const auto live = MakeMessages("live", Series(11) + "INSERT INTO chat (chat_identifier) SELECT i FROM n");
  const Json::Value result = Package(RequestFor(live), kKind);

  EXPECT_EQ(result["sms_session_size"], 11);
  ASSERT_THAT(FileNames(result["sms_file_path"]),
              ElementsAre("QXDataPackage_SMS_1.json", "QXDataPackage_SMS_2.json"));
  EXPECT_EQ(ReadJsonFile(result["sms_file_path"][1])["chat_sessions"].size(), 1);
}

TEST_F(IosMessages, FindsASessionForEveryMessageWithoutAChat) {
  const Json::Value sessions = Sessions(R"(
      INSERT INTO chat (chat_identifier) VALUES ('ann'), ('chat7');
      INSERT INTO chat_handle_join VALUES (1, 1);
      INSERT INTO handle VALUES (4, '333', 'iMessage');
      INSERT INTO said VALUES (NULL, 1, 9, 'member'), (NULL, 1, 8, 'chat7'), (NULL, 2, 7, 'chat9'),
                              (NULL, 3, 6, 'chat9'), (NULL, 2, 5, 'chat9'), (77, 3, 4, 'lost chat'),
                              (NULL, 4, 3, 'same number'), (NULL, 0, 2, 'no handle');
      UPDATE message SET cache_roomnames = text WHERE text LIKE 'chat_';)");

  ASSERT_THAT(Column(sessions, "chat_identifier"), ElementsAre("ann", "chat7", "chat9", "333", ""));
  EXPECT_THAT(Column(sessions, "is_group"), ElementsAre("", "", "1", "0", "0"));
  EXPECT_THAT(Texts(sessions[0]), ElementsAre("member"));
  EXPECT_THAT(Column(sessions[1]["messages"], "cache_roomnames"), ElementsAre("chat7"));
  EXPECT_THAT(Column(sessions[2]["members"], "handle_id"), ElementsAre("2", "3"));
  EXPECT_THAT(Texts(sessions[3]), ElementsAre("same number", "lost chat"));
}

TEST_F(IosMessages, TagsRecentlyDeletedMessagesAndFindsTheirText) {
  const Json::Value messages = Sessions(R"(
      INSERT INTO chat (chat_identifier) VALUES ('ann');
      INSERT INTO chat_handle_join VALUES (1, 1);
      INSERT INTO said VALUES (1, 1, 1, NULL), (1, 1, 2, 'own text'), (NULL, 1, 3, NULL), (1, 1, 4, char(65532));
      CREATE TABLE chat_recoverable_message_join (chat_id INTEGER, message_id INTEGER);
      INSERT INTO chat_recoverable_message_join VALUES (1, 1), (8, 2), (8, 3);
      INSERT INTO attachment (ROWID) VALUES (1);
      INSERT INTO message_attachment_join VALUES (4, 1);
      UPDATE message SET attributedBody = )" +
                                        SqlBlob(AttributedBody(72, "\x04", "body")))[0]["messages"];

  EXPECT_THAT(Column(messages, "tag"), ElementsAre("deleted", "", "deleted", ""));
  EXPECT_THAT(Column(messages, "text"), ElementsAre("body", "own text", "body", ""));
}

// SQLite keeps whatever type was written, and the app has written texts as bytes.
TEST_F(IosMessages, ReadsTextsStoredAsBytesButKeepsBinaryColumnsInBase64) {
  const std::string picture = AddBackupFile("MediaDomain", "Library/SMS/a.jpg");
  const Json::Value sessions = Sessions(R"(
      INSERT INTO chat VALUES (1, CAST('+15550104' AS BLOB), NULL, CAST('Dan' AS BLOB));
      INSERT INTO handle VALUES (4, CAST('+15550104' AS BLOB), CAST('SMS' AS BLOB));
      INSERT INTO chat_handle_join VALUES (1, 4);
      INSERT INTO message (ROWID, guid, text, handle_id, subject, attributedBody, service, date, cache_roomnames)
      VALUES (1, CAST('G' AS BLOB), CAST(char(65532) || 'caf' || char(233) AS BLOB), 4, CAST('Re' AS BLOB),
              X'0102', CAST('SMS' AS BLOB), 1, NULL),
             (2, NULL, CAST('lost' AS BLOB), 4, NULL, NULL, NULL, 2, CAST('chat9' AS BLOB));
      INSERT INTO chat_message_join VALUES (1, 1);
      INSERT INTO attachment (ROWID, filename, mime_type, user_info)
      VALUES (1, CAST('~/Library/SMS/a.jpg' AS BLOB), CAST('image/jpeg' AS BLOB), X'01');
      INSERT INTO message_attachment_join VALUES (1, 1);)");

  ASSERT_THAT(Column(sessions, "chat_identifier"), ElementsAre("chat9", "+15550104"));
  EXPECT_EQ(sessions[0]["messages"], JsonOf(R"([{"ROWID": 2, "handle_id": 4, "date": 2, "text": "lost",
      "cache_roomnames": "chat9", "send_date": "01-01-2001 00:00:02", "is_deleted": 0}])"));
  const Json::Value& chat = sessions[1];
  EXPECT_EQ(chat["display_name"], "Dan");
  EXPECT_EQ(chat["members"], JsonOf(R"([{"handle_id": 4, "phone_number": "+15550104", "service": "SMS"}])"));
  Json::Value message =
      JsonOf(R"({"ROWID": 1, "guid": "G", "text": "caf\u00e9", "handle_id": 4, "subject": "Re",
      "attributedBody": "AQI=", "service": "SMS", "date": 1, "send_date": "01-01-2001 00:00:01", "is_deleted": 0,
      "media_info": [{"filename": "~/Library/SMS/a.jpg", "media_path": "~/Library/SMS/a.jpg",
                      "mime_type": "image/jpeg", "user_info": "AQ==", "is_deleted": 0, "type": 1}]})");
  message["media_info"][0]["media_backup_path"] = picture;
  EXPECT_EQ(chat["messages"][0], message);
}

TEST_F(IosMessages, TagsWhatOnlyAnOlderCopyHolds) {
  Configure("ios", "sms", "chat", {"ROWID:unique", "chat_identifier"});
  Configure("ios", "sms", "message", {"ROWID:unique", "date", "text"});
  Configure("ios", "sms", "chat_handle_join", {"chat_id:unique", "handle_id:unique"});
  Configure("ios", "sms", "chat_message_join", {"chat_id", "message_id:unique"});
  Configure("ios", "sms", "message_attachment_join", {"message_id:unique", "attachment_id"});
  const std::string kept = R"(
      INSERT INTO chat (chat_identifier) VALUES ('ann');
      INSERT INTO attachment (ROWID) VALUES (1);
      INSERT INTO said VALUES (1, 1, 1, 'kept');)";
  const auto older = MakeMessages("older", kept + R"(
      INSERT INTO chat (chat_identifier) VALUES ('bob');
      INSERT INTO chat_handle_join VALUES (1, 3);
      INSERT INTO said VALUES (1, 1, 2, 'gone');
      INSERT INTO message_attachment_join VALUES (1, 1), (2, 1);)");

  const Json::Value sessions =
      Sessions(RequestFor(MakeMessages("live", kept)).Seconds("sms_files_path", {older}));

  EXPECT_THAT(Column(sessions, "tag"), ElementsAre("", "deleted"));
  EXPECT_FALSE(sessions[0].isMember("members"));
  const Json::Value& messages = sessions[0]["messages"];
  EXPECT_THAT(Column(messages, "tag"), ElementsAre("", "deleted"));
  EXPECT_FALSE(messages[0].isMember("media_info"));
  EXPECT_THAT(Column(messages[1]["media_info"], "tag"), ElementsAre("deleted"));
}

TEST_F(IosMessages, DescribesAttachmentsInEverySchema) {
  const std::string picture = AddBackupFile("MediaDomain", "Library/SMS/IMG_1.HEIC");
  const auto live = MakeMessages("live", R"(
      INSERT INTO said VALUES (NULL, 1, 1, '');
      INSERT INTO attachment VALUES (1, '~/Library/SMS/IMG_1.HEIC', 'image/heic', 'heic', 'G', 1, 2, 5, 0, X'01', 'N', 9);
      INSERT INTO attachment (filename, mime_type, uti) VALUES
        (NULL, '', 'com.apple.coreaudio-format'), ('a.jpg', 'video/mp4', ''), ('a/', 'text/vcard', ''),
        ('a.pdf', 'text/x-vlocation', ''), ('a.pdf', NULL, ''), ('jpg', 'VIDEO', '');
      INSERT INTO message_attachment_join SELECT 1, ROWID FROM attachment;)");
  const auto attachments_with = [&](const std::vector<std::string>& new_columns) {
    for (const auto& name : new_columns)
      RunSql(live, "ALTER TABLE attachment ADD COLUMN " + name + " DEFAULT 1");
    return Sessions(RequestFor(live))[0]["messages"][0]["media_info"];
  };
  Json::Value expected = JsonOf(R"({
      "filename": "~/Library/SMS/IMG_1.HEIC", "media_path": "~/Library/SMS/IMG_1.HEIC", "mime_type": "image/heic",
      "uti": "heic", "attach_guid": "G", "created_date": 1, "start_date": 2, "transfer_state": 5, "is_outgoing": 0,
      "user_info": "AQ==", "transfer_name": "N", "total_bytes": 9, "is_deleted": 0, "type": 1})");
  expected["media_backup_path"] = picture;

  const Json::Value oldest = attachments_with({});
  EXPECT_EQ(oldest[0], expected);
  EXPECT_EQ(oldest[1], JsonOf(R"({"uti": "com.apple.coreaudio-format", "mime_type": "audio/x-caf",
                                  "media_path": "", "is_deleted": 0, "type": 2})"));
  EXPECT_THAT(Column(oldest, "type"), ElementsAre("1", "2", "3", "8", "7", "4", "-1"));
  EXPECT_FALSE(oldest[3].isMember("media_backup_path"));

  const std::vector<std::string> stickers = {"hide_attachment", "is_sticker", "sticker_user_info",
                                             "attribution_info"};
  for (const auto& name : stickers) expected[name] = 1;
  EXPECT_EQ(attachments_with(stickers)[0], expected);

  const std::vector<std::string> cloud = {"ck_sync_state",
                                          "sr_ck_sync_state",
                                          "ck_record_id",
                                          "sr_ck_record_id",
                                          "ck_server_change_token_blob",
                                          "sr_ck_server_change_token_blob"};
  for (const auto& name : cloud) expected[name] = 1;
  RunSql(live, "ALTER TABLE attachment ADD COLUMN original_guid DEFAULT 'O'");
  expected["attach_original_guid"] = "O";
  EXPECT_EQ(attachments_with(cloud)[0], expected);
}

TEST_F(IosMessages, DeliversWhatAnUnknownSchemaAllowsAndFails) {
  const std::string rows = R"(
      INSERT INTO chat (chat_identifier) VALUES ('ann');
      INSERT INTO said VALUES (1, 1, 2, 'in chat'), (NULL, 3, 1, 'orphan');)";
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"ALTER TABLE attachment DROP COLUMN uti", {"in chat", "orphan"}},
      {"ALTER TABLE message DROP COLUMN date_read", {"orphan"}},
      {"DROP TABLE chat_handle_join", {"orphan"}},
      {"ALTER TABLE message DROP COLUMN cache_roomnames", {"in chat"}}};

  for (const auto& [change, expected] : cases) {
    const auto outcome = RunHandler(RequestFor(MakeMessages(change, rows + change)));
    std::vector<std::string> texts;
    for (const Json::Value& session : SessionsOf(outcome.result)) texts.push_back(Texts(session).at(0));
    EXPECT_EQ(outcome.answer, QX_SQL_PREPARE_ERROR) << change;
    EXPECT_EQ(texts, expected) << change;
  }
}

TEST_F(IosMessages, DeliversTheMessagesBeforeDamageAndFails) {
  const auto live = MakeMessages("live", "INSERT INTO chat (chat_identifier) VALUES ('ann');" + Series(2000) +
                                             "INSERT INTO said SELECT 1, 1, i, 'text ' || i FROM n");
  CutShort(live, 0.8);

  const auto outcome = RunHandler(RequestFor(live));

  EXPECT_EQ(outcome.answer, QX_SQL_STEP_ERROR) << LogText();
  EXPECT_THAT(Texts(SessionsOf(outcome.result)[0]), testing::Contains("text 300"));
}

TEST(IosMessagesText, DecodesEveryFormOfLengthAtBothPlaces) {
  using iosmessages::DecodeAttributedBody;
  const std::pair<Bytes, size_t> lengths[] = {
      {"\x7F", 127}, {"\x81\x2C\x01", 300}, {Bytes("\x82\x70\x11\x01\0", 5), 70000}};
  for (const size_t offset : {72, 120}) {
    for (const auto& [length, size] : lengths) {
      const std::string text = "<" + std::string(size - 2, 'x') + ">";
      const Bytes body = AttributedBody(offset, length, text);
      EXPECT_EQ(DecodeAttributedBody(body), text) << offset << " " << size;
      EXPECT_EQ(DecodeAttributedBody(body.substr(0, body.size() - 60)), "") << offset << " " << size;
    }
    EXPECT_EQ(DecodeAttributedBody(AttributedBody(offset, "\x82\xFF\xFF\xFF\xFF", "x")), "");
  }
  EXPECT_EQ(DecodeAttributedBody(AttributedBody(72, "\x01", "x").substr(0, 125)), "");
  EXPECT_EQ(DecodeAttributedBody(AttributedBody(90, "\x01", "x")), "");
}

}  // namespace
}  // namespace qx::test
