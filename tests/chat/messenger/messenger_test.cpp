#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr int32_t kKind = 18;

constexpr const char* kTables = R"(
    CREATE TABLE _user_info (facebook_user_id INTEGER);
    CREATE TABLE contacts (id INTEGER PRIMARY KEY, name TEXT, profile_picture_url TEXT,
                           profile_picture_large_url TEXT, phone_number TEXT, email_address TEXT);
    CREATE TABLE threads (thread_key INTEGER, thread_type INTEGER, thread_name TEXT, snippet TEXT,
                          last_activity_timestamp_ms INTEGER, parent_thread_key INTEGER);
    CREATE TABLE _cached_participant_thread_info (thread_key INTEGER, thread_name TEXT,
                                                  other_participant_profile_picture_url TEXT);
    CREATE TABLE participants (thread_key INTEGER, contact_id INTEGER, nickname TEXT);
    CREATE TABLE messages (message_id TEXT, thread_key INTEGER, timestamp_ms INTEGER, sender_id INTEGER,
                           text TEXT, is_admin_message INTEGER, send_status INTEGER);
    CREATE TABLE attachments (message_id TEXT, attachment_type INTEGER, filename TEXT, filesize INTEGER,
                              playable_url TEXT, is_sharable INTEGER, title_text TEXT, subtitle_text TEXT,
                              image_url TEXT, default_cta_type TEXT, cta1_type TEXT, cta2_type TEXT);

    CREATE TABLE client_accounts (contact_pk INTEGER, is_root_account INTEGER);
    CREATE TABLE client_contacts (pk INTEGER PRIMARY KEY, displayed_name TEXT);
    CREATE TABLE fb_transport_contacts (client_contact_pk INTEGER, server_contact_id INTEGER);
    CREATE TABLE client_threads (pk INTEGER, is_group_thread INTEGER, thread_name TEXT, default_thread_name TEXT,
                                 default_thread_name_without_nickname TEXT, is_hidden INTEGER, snippet_v2 TEXT,
                                 last_activity_timestamp_ms INTEGER,
                                 default_other_participant_profile_picture_url_list TEXT);
    CREATE TABLE mi_act_mapping_table (client_thread_pk INTEGER, server_thread_key INTEGER);
    CREATE TABLE client_participants (thread_pk INTEGER, contact_pk INTEGER, nickname TEXT);
    CREATE TABLE client_messages (pk INTEGER PRIMARY KEY, thread_pk INTEGER, display_ts_ms INTEGER,
                                  sender_contact_pk INTEGER, message_content_type INTEGER, text TEXT,
                                  is_hidden INTEGER, send_status INTEGER);
    CREATE TABLE client_attachments (pk INTEGER PRIMARY KEY, message_pk INTEGER, attachment_type INTEGER,
                                     filename TEXT, content_token TEXT, preview_content_token TEXT);
    CREATE TABLE client_attachment_store_keys (content_token TEXT, persisted_path TEXT);
    CREATE TABLE client_xmas (attachment_pk INTEGER, target_type INTEGER, title_text TEXT, subtitle_text TEXT);

    INSERT INTO _user_info VALUES (700);
    INSERT INTO client_accounts VALUES (7, 1), (8, 0);)";

constexpr const char* kClientChat = "INSERT INTO client_threads (pk) VALUES (5);";
constexpr const char* kServerChat = R"(
    INSERT INTO threads (thread_key, thread_type) VALUES (5, 1);
    INSERT INTO _cached_participant_thread_info (thread_key) VALUES (5);)";

constexpr const char* kCollection = R"(
    CREATE TABLE "collection_index#messenger_contacts_ios:1" (primary_key TEXT, field_name TEXT, field_value TEXT);
    INSERT INTO "collection_index#messenger_contacts_ios:1" VALUES
      ('b', 'phone_number_tokens', '555'), ('a', 'rank', '1'), ('b', 'username', 'old'), ('b', 'username', 'bob'),
      ('b', 'phone_number_tokens', '444'), ('b', 'name_search_tokens', NULL);)";

class Messenger : public HostTest {
 protected:
  Request RequestFor(const std::string& rows) {
    return NewRequest(23).Primary("fbomnistore_file_path", MakeDatabase("store.db", kTables + rows));
  }
  Json::Value Chats(const std::string& rows) { return PackageNew(RequestFor(rows), kKind)["chat_info"]; }
  Json::Value Messages(const std::string& chat, const std::string& rows) {
    return ReadChunks(Chats(chat + rows)[0]["msg_file_list"]);
  }
};

TEST_F(Messenger, ListsClientChatsBeforeServerChats) {
  const auto chats = Chats(R"(
      INSERT INTO contacts (id, name, profile_picture_url) VALUES (100, 'Ann Lee', 'ann.jpg');
      INSERT INTO threads VALUES (50, 2, NULL, 'Hello', 2000, -10), (60, 1, 'Pair', NULL, NULL, -1),
                                 (70, 15, NULL, NULL, NULL, -10);
      INSERT INTO _cached_participant_thread_info VALUES (50, 'Club', 'club.jpg'), (60, 'Unused', NULL), (70, 'No', NULL);
      INSERT INTO participants VALUES (50, 100, 'Annie'), (50, 200, NULL), (60, 100, NULL);
      INSERT INTO client_threads VALUES (1, 1, NULL, 'Hike', 'Unused', 0, 'Hi', 1000, 'hike.jpg');
      INSERT INTO client_threads (pk, default_thread_name_without_nickname) VALUES (2, 'Bob'), (NULL, 'Odd');
      INSERT INTO mi_act_mapping_table VALUES (1, 70);
      INSERT INTO client_contacts VALUES (10, 'Ann'), (20, 'Bob');
      INSERT INTO fb_transport_contacts VALUES (10, 100);
      INSERT INTO client_participants VALUES (1, 10, 'Annie'), (1, 20, NULL), (2, 20, NULL))");

  EXPECT_EQ(chats, JsonOf(R"([
      {"chat_id": 1, "chat_type": 1, "chat_name": "Hike", "is_hidden": 0, "picture_url": "hike.jpg", "timestamp": 1000,
       "server_thread_key": 70, "is_archived": 1, "snippet": "Hi", "is_group": 1, "group_members": [
         {"contact_id": 10, "nickname": "Annie", "name": "Ann Lee", "picture_url": "ann.jpg"},
         {"contact_id": 20, "name": "Bob"}]},
      {"chat_id": 2, "chat_type": 1, "chat_name": "Bob", "is_archived": 0, "is_group": 0},
      {"chat_type": 1, "chat_name": "Odd", "is_archived": 0},
      {"chat_id": 50, "chat_type": 0, "chat_name": "Club", "picture_url": "club.jpg", "thread_type": 2, "timestamp": 2000,
       "snippet": "Hello", "is_archived": 1, "is_group": 1, "group_members": [
         {"contact_id": 100, "nickname": "Annie", "name": "Ann Lee", "picture_url": "ann.jpg"}, {"contact_id": 200}]},
      {"chat_id": 60, "chat_type": 0, "chat_name": "Pair", "thread_type": 1, "is_archived": 0, "is_group": 0}])"));
}

TEST_F(Messenger, ReportsMessagesOfThreadsThatTheListLeavesOutOrHasLost) {
  const auto chats = Chats(std::string(kClientChat) + R"(
      INSERT INTO client_messages (thread_pk, display_ts_ms, text) VALUES (5, 1, 'Hi'), (6, 3, 'Gone'), (6, 2, 'Earlier');
      INSERT INTO threads (thread_key, thread_type) VALUES (50, 1), (60, 15), (80, 2), (90, 15);
      INSERT INTO _cached_participant_thread_info (thread_key) VALUES (50), (60), (70), (90);
      INSERT INTO participants VALUES (80, 100, 'Annie');
      INSERT INTO messages (message_id, thread_key, timestamp_ms, text)
      VALUES ('a', 60, 1, 'Other type'), ('b', 70, 2, 'No thread'), ('c', 80, 3, 'Uncached'), ('d', 95, 4, 'Gone'))");

  EXPECT_THAT(Column(chats, "chat_id"), ElementsAre("5", "6", "50", "60", "70", "80", "95"));
  EXPECT_THAT(Column(chats, "tag"), ElementsAre("", "deleted", "", "", "", "", "deleted"));
  EXPECT_THAT(Column(ReadChunks(chats[1]["msg_file_list"]), "text"), ElementsAre("Earlier", "Gone"));
  for (const int chat : {3, 4, 5, 6}) {
    EXPECT_THAT(ReadChunks(chats[chat]["msg_file_list"]), testing::SizeIs(1)) << chat;
  }
  EXPECT_EQ(chats[5]["group_members"], JsonOf(R"([{"contact_id": 100, "nickname": "Annie"}])"));
  Json::Value lost[] = {chats[1], chats[6]};
  for (Json::Value& chat : lost) {
    EXPECT_THAT(FileNames(chat["msg_file_list"]),
                ElementsAre("messenger_" + chat["chat_id"].asString() + ".json"));
    chat.removeMember("msg_file_list");
  }
  EXPECT_EQ(lost[0], JsonOf(R"({"chat_id": 6, "chat_type": 1, "is_archived": 0, "tag": "deleted"})"));
  EXPECT_EQ(lost[1], JsonOf(R"({"chat_id": 95, "chat_type": 0, "is_archived": 0, "tag": "deleted"})"));
}

TEST_F(Messenger, ReportsMessagesThatNameNoThreadInOneChatOfEachFamily) {
  const auto chats = Chats(std::string(kClientChat) + kServerChat + R"(
      INSERT INTO client_messages (thread_pk, display_ts_ms, text) VALUES (5, 1, 'Hi'), (NULL, 3, 'Late'), ('', 2, 'Blank');
      INSERT INTO messages (message_id, thread_key, timestamp_ms, text)
      VALUES ('a', 5, 1, 'Yo'), ('b', NULL, 2, 'None'), ('c', '', 1, 'Empty'))");

  EXPECT_THAT(Column(chats, "chat_id"), ElementsAre("5", "", "5", ""));
  EXPECT_THAT(Column(chats, "tag"), ElementsAre("", "deleted", "", "deleted"));
  EXPECT_THAT(Column(ReadChunks(chats[0]["msg_file_list"]), "text"), ElementsAre("Hi"));
  EXPECT_THAT(Column(ReadChunks(chats[2]["msg_file_list"]), "text"), ElementsAre("Yo"));
  const std::tuple<int, int32_t, const char*, std::vector<std::string>> unnamed[] = {
      {1, 1, "messenger_.json", {"Blank", "Late"}}, {3, 0, "messenger_(2).json", {"Empty", "None"}}};
  for (const auto& [index, chat_type, file, texts] : unnamed) {
    Json::Value chat = chats[index];
    EXPECT_THAT(FileNames(chat["msg_file_list"]), ElementsAre(file));
    EXPECT_EQ(Column(ReadChunks(chat["msg_file_list"]), "text"), texts);
    chat.removeMember("msg_file_list");
    Json::Value expected = JsonOf(R"({"is_archived": 0, "tag": "deleted"})");
    expected["chat_type"] = chat_type;
    EXPECT_EQ(chat, expected);
  }
}

// Bytes name the thread whose key their text is, and NULL none, not even a thread whose key is empty. A
// thread of another type keeps the kind that its row shows.
TEST_F(Messenger, PlacesEachMessageOnceWhateverTypeItsThreadKeyIsStoredAs) {
  const auto chats = Chats(R"(
      INSERT INTO client_threads (pk) VALUES (1), ('');
      INSERT INTO client_messages (thread_pk, display_ts_ms, text)
      VALUES (1, 1, 'One'), (CAST('1' AS BLOB), 2, 'Bytes'), (CAST('9' AS BLOB), 3, 'Gone'), (9, 4, 'Gone too'),
             (NULL, 5, 'None');
      INSERT INTO threads (thread_key, thread_type) VALUES (60, 2);
      INSERT INTO messages (message_id, thread_key, timestamp_ms, text)
      VALUES ('a', CAST('60' AS BLOB), 1, 'Other type'), ('b', 60, 2, 'Same'))");

  EXPECT_THAT(Column(chats, "chat_id"), ElementsAre("1", "", "9", "", "60"));
  std::vector<std::string> texts;
  for (const Json::Value& chat : chats) {
    for (const std::string& text : Column(ReadChunks(chat["msg_file_list"]), "text")) texts.push_back(text);
  }
  EXPECT_THAT(texts, ElementsAre("One", "Bytes", "Gone", "Gone too", "None", "Other type", "Same"));
  EXPECT_THAT(Column(chats, "is_group"), ElementsAre("0", "", "", "", "1"));
  EXPECT_THAT(Column(chats, "tag"), ElementsAre("", "", "deleted", "deleted", ""));
}

TEST_F(Messenger, ReadsTextsThatTheAppStoredAsBytes) {
  const auto chats = Chats(std::string(kServerChat) + R"(
      INSERT INTO client_threads (pk, thread_name) VALUES (5, CAST('Hike' AS BLOB));
      INSERT INTO client_messages (thread_pk, display_ts_ms, text) VALUES (5, 1, CAST('Hi' AS BLOB));
      UPDATE _cached_participant_thread_info SET thread_name = CAST('Pair' AS BLOB);
      INSERT INTO messages (message_id, thread_key, timestamp_ms, text) VALUES ('a', 5, 1, CAST('Yo' AS BLOB)))");

  EXPECT_THAT(Column(chats, "chat_name"), ElementsAre("Hike", "Pair"));
  EXPECT_THAT(Column(ReadChunks(chats[0]["msg_file_list"]), "text"), ElementsAre("Hi"));
  const Json::Value server_messages = ReadChunks(chats[1]["msg_file_list"]);
  EXPECT_THAT(Column(server_messages, "text"), ElementsAre("Yo"));
  EXPECT_THAT(Column(server_messages, "universal_type"), ElementsAre("0"));
}

TEST_F(Messenger, NamesMembersFromTheServerOnlyThroughAnUnambiguousLink) {
  const auto request = RequestFor(R"(
      INSERT INTO client_threads (pk, is_group_thread) VALUES (1, 1);
      INSERT INTO client_participants VALUES (1, 10, NULL);
      INSERT INTO client_contacts VALUES (10, 'Ann');
      INSERT INTO contacts (id, name) VALUES (100, 'Ann Lee'), (200, 'Bob Ray');
      DROP TABLE fb_transport_contacts;
      CREATE TABLE fb_transport_contacts (pk INTEGER, contact_pk INTEGER, fbid INTEGER);
      INSERT INTO fb_transport_contacts VALUES (9, 10, 100), (10, 20, 200))");
  const auto members = [&] { return PackageNew(request, kKind)["chat_info"][0]["group_members"]; };
  EXPECT_THAT(Column(members(), "name"), ElementsAre("Ann Lee"));

  RunSql(SourcePath("store.db"), "ALTER TABLE fb_transport_contacts RENAME contact_pk TO client_pk");
  EXPECT_EQ(members(), JsonOf(R"([{"contact_id": 10, "name": "Ann"}])"));
  EXPECT_THAT(LogText(), HasSubstr("2 [IosMessengerDataPackage::GetClientChatGroupMember]("));

  RunSql(SourcePath("store.db"), "DROP TABLE fb_transport_contacts");
  EXPECT_TRUE(members().isNull());
  EXPECT_THAT(LogText(), HasSubstr("3 [IosMessengerDataPackage::GetClientChatGroupMember]("));
}

TEST_F(Messenger, EachAttachmentOfAClientMessageHasItsOwnFiles) {
  const auto messages = Messages(kClientChat, R"(
      INSERT INTO client_messages VALUES (1, 5, 20, 7, 2, NULL, 0, 4), (2, 5, 10, 8, 0, 'Hi', 1, 2);
      INSERT INTO client_attachments VALUES (11, 1, 2, 'a.jpg', 'a', 'small'), (12, 1, 6, 'b.pdf', 'b', 'blank'),
                                            (13, 2, 2, 'unused.jpg', 'a', NULL);
      INSERT INTO client_attachment_store_keys VALUES ('a', 'm/a.jpg'), ('a', 'later'), ('small', 'm/small.jpg'),
                                                      ('b', 'm/b.pdf'), ('blank', ''))");

  EXPECT_EQ(messages, JsonOf(R"([
      {"message_id": 2, "timestamp": 10, "sender_id": 8, "is_from_me": 0, "is_hidden": 1, "send_status": 1,
       "universal_type": 0, "text": "Hi", "attachment_pk": 13, "attachment_type": 2},
      {"message_id": 1, "timestamp": 20, "sender_id": 7, "is_from_me": 1, "is_hidden": 0, "send_status": 0,
       "universal_type": 1, "filename": "a.jpg", "media_path": "m/a.jpg", "preview_media_path": "m/small.jpg"},
      {"message_id": 1, "timestamp": 20, "sender_id": 7, "is_from_me": 1, "is_hidden": 0, "send_status": 0,
       "universal_type": 4, "filename": "b.pdf", "media_path": "m/b.pdf"}])"));
}

TEST_F(Messenger, GivesClientMessagesTheirKinds) {
  const auto messages = Messages(kClientChat, R"(
      INSERT INTO client_messages (pk, thread_pk, display_ts_ms, message_content_type)
      VALUES (1, 5, 1, 1), (2, 5, 2, NULL), (3, 5, 3, 9), (4, 5, 4, 2), (5, 5, 5, 3);
      INSERT INTO client_attachments (pk, message_pk, attachment_type) VALUES (1, 5, 1), (2, 5, 3), (3, 5, 4), (4, 5, 5), (5, 5, 99);
      INSERT INTO client_xmas (target_type) VALUES (3003), (3010), (4000), (4001), (4002), (4003), (4004), (4005), (5000);
      UPDATE client_xmas SET attachment_pk = target_type, title_text = 'Title', subtitle_text = 'Subtitle';
      INSERT INTO client_attachments (pk, message_pk, attachment_type) SELECT attachment_pk, 5, 7 FROM client_xmas)");

  EXPECT_THAT(Column(messages, "universal_type"), ElementsAre("13", "", "", "", "6", "1", "3", "2", "", "7",
                                                              "8", "9", "10", "9", "10", "9", "10", ""));
  EXPECT_THAT(Column(messages, "call_type"), testing::Contains("missed").Times(2));
  EXPECT_EQ(messages[13]["call_type"], "missed");
  EXPECT_EQ(messages[14], JsonOf(R"({"message_id": 5, "timestamp": 5, "is_from_me": 0, "send_status": 1,
      "universal_type": 10, "call_type": "missed", "target_type": 4003, "title_text": "Title", "subtitle_text": "Subtitle"})"));
}

TEST_F(Messenger, ReportsServerMessagesWithTheirAttachments) {
  const auto messages = Messages(kServerChat, R"(
      INSERT INTO messages VALUES ('b', 5, 20, 700, NULL, 0, 4), ('a', 5, 10, 7, 'Hi', NULL, NULL);
      INSERT INTO attachments VALUES ('b', 4, 'v.mp4', 99, 'play', 1, 'Title', 'Subtitle', 'still', NULL, NULL, 'open'))");

  EXPECT_EQ(messages, JsonOf(R"([
      {"message_id": "a", "timestamp": 10, "sender_id": 7, "is_from_me": 0, "send_status": 1, "universal_type": 0, "text": "Hi"},
      {"message_id": "b", "timestamp": 20, "sender_id": 700, "is_from_me": 1, "send_status": 0, "universal_type": 3,
       "is_admin_message": 0, "filename": "v.mp4", "filesize": 99, "playable_url": "play", "is_sharable": 1,
       "title_text": "Title", "subtitle_text": "Subtitle", "image_url": "still", "cta_type": "open"}])"));
}

TEST_F(Messenger, GivesServerMessagesTheirKinds) {
  const auto messages = Messages(kServerChat, R"(
      CREATE TABLE cases (text, is_admin, attachment_type, cta_type);
      INSERT INTO cases VALUES ('x', 0, 2, NULL), (NULL, 0, 2, NULL), ('x', 1, NULL, NULL), ('x', 1, 3, NULL),
        (NULL, 0, 1, NULL), (NULL, 0, 5, NULL), (NULL, 0, 6, NULL), (NULL, 0, 7, NULL), (NULL, 0, 7, 'other'),
        (NULL, 0, 7, 'xma_live_location_sharing'), (NULL, 0, 7, 'contact_sharing_profile'),
        (NULL, 0, 7, 'xma_rtc_ended_audio'), (NULL, 0, 7, 'xma_rtc_missed_group_video');
      INSERT INTO messages SELECT rowid, 5, rowid, 7, text, is_admin, 0 FROM cases;
      INSERT INTO attachments (message_id, attachment_type, cta1_type) SELECT rowid, attachment_type, cta_type FROM cases)");

  EXPECT_THAT(Column(messages, "universal_type"),
              ElementsAre("0", "1", "13", "1", "6", "2", "-1", "33", "-1", "7", "8", "9", "10"));
  EXPECT_THAT(Column(messages, "cta_type"), testing::Each(""));
  EXPECT_EQ(messages[11]["call_type"], "ended");
  EXPECT_EQ(messages[12]["call_type"], "missed");
}

TEST_F(Messenger, NumbersOnlyFullFilesAndKeepsChatsOfOneIdApart) {
  const auto chats = Chats(std::string(kClientChat) + kServerChat + Series(10001) + R"(
      INSERT INTO client_messages (thread_pk, display_ts_ms, text) SELECT 5, i, i FROM n;
      INSERT INTO messages (thread_key, text) VALUES (5, 'server'))");

  const Json::Value& client_files = chats[0]["msg_file_list"];
  EXPECT_THAT(FileNames(client_files), ElementsAre("messenger_5_1.json", "messenger_5.json"));
  EXPECT_THAT(Column(ReadJsonFile(client_files[1]), "text"), ElementsAre("10001"));
  EXPECT_THAT(FileBytes(client_files[1].asString()), Not(HasSubstr("\r")));
  EXPECT_THAT(Column(ReadChunks(chats[1]["msg_file_list"]), "text"), ElementsAre("server"));
}

TEST_F(Messenger, AStopKeepsTheMessagesBeforeIt) {
  const auto request =
      RequestFor(std::string(kClientChat) + kServerChat +
                 "INSERT INTO client_messages (thread_pk, display_ts_ms) VALUES (5, 1), (5, 2)");
  StopAtRow("FROM client_messages", 2);

  const Outcome outcome = RunNew(request);

  EXPECT_EQ(outcome.answer, QX_STOPPED);
  const Json::Value& chats = outcome.result["chat_info"];

  ASSERT_EQ(chats.size(), 1U);
  EXPECT_THAT(Column(ReadChunks(chats[0]["msg_file_list"]), "timestamp"), ElementsAre("1"));
  EXPECT_THAT(LogLines(), testing::IsSupersetOf({"1 IosMessengerDataPackage::AnalyseClientMessage stoped!",
                                                 "1 IosMessengerDataPackage::AnalyseServerChat stoped!"}));
}

TEST_F(Messenger, FailsForUnreadableMessagesButNotForTheirDetails) {
  const auto request = RequestFor(kClientChat + std::string(R"(
      DROP TABLE _user_info; DROP TABLE client_xmas; DROP TABLE _cached_participant_thread_info;
      INSERT INTO client_messages (pk, thread_pk, sender_contact_pk, message_content_type) VALUES (1, 5, 7, 2);
      INSERT INTO client_attachments (message_pk, attachment_type) VALUES (1, 7))"));
  const auto chats = PackageNew(request, kKind)["chat_info"];
  EXPECT_THAT(Column(ReadChunks(chats[0]["msg_file_list"]), "is_from_me"), ElementsAre("0"));
  EXPECT_THAT(LogText(), HasSubstr("3 [IosMessengerDataPackage::DealClientCtaMessage]("));

  RunSql(SourcePath("store.db"), "DROP TABLE client_attachments");
  const auto outcome = RunNew(request);
  EXPECT_EQ(outcome.answer, QX_SQL_PREPARE_ERROR);
  EXPECT_THAT(Column(outcome.result["chat_info"], "chat_id"), ElementsAre("5"));
}

TEST_F(Messenger, AnswersNullAndFailsOnBothRoadsForAnotherDatabase) {
  const auto request =
      NewRequest(23).Primary("fbomnistore_file_path", MakeDatabase("other.db", "CREATE TABLE a (b)"));

  for (const auto& [outcome, code] :
       {std::pair(Run(request), QX_PACKAGE_ERROR), std::pair(RunNew(request), QX_SQL_PREPARE_ERROR)}) {
    EXPECT_EQ(outcome.answer, code);
    EXPECT_EQ(outcome.text, "null");
  }
}

TEST_F(Messenger, ListsTheContactsOfCollectionsBeforeThoseOfTheTable) {
  const auto request = RequestFor(kCollection + std::string(R"(
      CREATE TABLE 'collection_index#messenger_contacts_ios"`2' (primary_key, field_name, field_value);
      INSERT INTO 'collection_index#messenger_contacts_ios"`2' VALUES ('c', 'username', 'cat');
      INSERT INTO contacts VALUES (1, CAST('Ann' AS BLOB), 'small', 'large', '123', 'ann@example.com'))"));

  EXPECT_EQ(Package(request, kKind), JsonOf(R"({"contacts": [
      {"primary_key": "b", "username": "bob", "phone_number_tokens": ["555", "444"], "name_search_tokens": [""]},
      {"primary_key": "a"}, {"primary_key": "c", "username": "cat"},
      {"username": "Ann", "profile_picture_url": "small", "profile_picture_large_url": "large", "phone_number": "123",
       "email_address": "ann@example.com"}]})"));
}

TEST_F(Messenger, AnUnreadableCollectionEndsTheCollectionsAndFails) {
  const auto outcome = RunHandler(RequestFor(R"(
      CREATE TABLE "collection_index#messenger_contacts_ios:0" (other);
      INSERT INTO contacts (name) VALUES ('Ann');)" +
                                             std::string(kCollection)));

  EXPECT_EQ(outcome.answer, QX_SQL_PREPARE_ERROR);
  EXPECT_EQ(outcome.result, JsonOf(R"({"contacts": [{"username": "Ann"}]})"));
}

TEST_F(Messenger, DeliversNoContactsAfterAStop) {
  const auto request = RequestFor(kCollection);
  StopAtRow("SELECT field_name");

  const auto outcome = Run(request);

  EXPECT_EQ(outcome.answer, QX_STOPPED);
  EXPECT_THAT(outcome.kinds, IsEmpty());
  EXPECT_EQ(LogLines().back(), "1 IOSMessengerDataPackage stoped!");
}

}  // namespace
}  // namespace qx::test
