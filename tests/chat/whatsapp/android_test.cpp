#include <array>
#include <filesystem>

#include "chat/whatsapp/javablobs.h"
#include "common/digest.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr const char* kAnn = "100@s.whatsapp.net";

constexpr const char* kOlderMessages = R"(
    CREATE TABLE messages (_id INTEGER PRIMARY KEY, key_remote_jid TEXT DEFAULT '100@s.whatsapp.net',
      key_from_me INTEGER, key_id TEXT, status INTEGER, data TEXT, timestamp INTEGER, media_wa_type TEXT,
      media_size INTEGER, media_name TEXT, media_caption TEXT, media_duration INTEGER, thumb_image TEXT,
      remote_resource TEXT, raw_data BLOB, quoted_row_id INTEGER);
    CREATE TABLE messages_quotes AS SELECT * FROM messages;
    CREATE TABLE message_thumbnails (thumbnail BLOB, key_remote_jid TEXT DEFAULT '100@s.whatsapp.net', key_id TEXT);)";

constexpr const char* kChatList = R"(
    CREATE TABLE chat_list (key_remote_jid TEXT, subject TEXT, sort_timestamp INTEGER);
    INSERT INTO chat_list VALUES ('100@s.whatsapp.net', NULL, 1);)";

constexpr const char* kNewerTables = R"(
    CREATE TABLE jid (_id INTEGER PRIMARY KEY, raw_string TEXT, type INTEGER DEFAULT 0);
    CREATE TABLE chat (_id INTEGER PRIMARY KEY, jid_row_id INTEGER, subject TEXT, sort_timestamp INTEGER,
      group_type INTEGER DEFAULT 0);
    CREATE TABLE message (_id INTEGER PRIMARY KEY, chat_row_id INTEGER DEFAULT 1, from_me INTEGER,
      key_id TEXT DEFAULT 'K', sender_jid_row_id INTEGER, status INTEGER, timestamp INTEGER,
      message_type INTEGER, text_data TEXT);
    CREATE TABLE message_system (message_row_id INTEGER PRIMARY KEY, action_type INTEGER);
    CREATE TABLE message_media (message_row_id INTEGER PRIMARY KEY, file_path TEXT, file_size INTEGER,
      media_name TEXT, media_duration INTEGER);
    CREATE TABLE message_thumbnail (message_row_id INTEGER PRIMARY KEY, thumbnail BLOB);
    INSERT INTO jid (_id, raw_string) VALUES (1, '100@s.whatsapp.net'), (2, '200@s.whatsapp.net'), (3, 'status_me');
    INSERT INTO chat (_id, jid_row_id, sort_timestamp) VALUES (1, 1, 1);)";

Bytes JavaText(const std::string& text) {
  return Bytes{'t', '\0', static_cast<char>(text.size())} + text;
}

Bytes JavaString(const std::string& text) {
  return "head" + JavaText(text);
}

Bytes JavaList(const std::vector<std::string>& texts) {
  Bytes list = Bytes(56, '\0') + static_cast<char>(texts.size());
  for (const std::string& text : texts) list += JavaText(text);
  return list;
}

Bytes WithLength(const std::string& text) {
  return static_cast<char>(text.size()) + text;
}

// The marker occurs twice, and only the position tells that the second is the file.
Bytes MediaDescription() {
  Bytes blob = WithLength("Media/WhatsApp first");
  blob.resize(794);
  blob += '\3';
  blob.resize(842);
  return blob + WithLength("Media/WhatsApp Video/v.mp4") + "x";
}

std::string Hash(const std::string& text) {
  return std::to_string(Fnv1a64(text));
}

Bytes FileOf(const Json::Value& record, const char* key) {
  return FileBytes(record[key].asString());
}

class AndroidWhatsApp : public HostTest {
 protected:
  std::string Older(const std::string& rows, const std::string& name = "older.db") {
    return MakeDatabase(name, std::string(kOlderMessages) + kChatList + rows);
  }
  std::string Newer(const std::string& rows, const std::string& name = "newer.db") {
    return MakeDatabase(name, kNewerTables + rows);
  }
  std::string Contacts(const std::string& name, const std::string& rows) {
    return MakeDatabase(name,
                        "CREATE TABLE wa_contacts (jid TEXT, display_name TEXT);"
                        "INSERT INTO wa_contacts VALUES " +
                            rows);
  }
  Request RequestFor(const std::string& database, int type = 0) {
    return NewRequest(type).Primary("msg_file_path", database);
  }
  Request WithNames(const std::string& database) {
    return RequestFor(database).Primary("wa_file_path", Contacts("wa.db", R"(
        ('100@s.whatsapp.net', ''), ('100@s.whatsapp.net', 'Ann'), ('100@s.whatsapp.net', 'Later'))"));
  }
  static Json::Value MessagesOf(const Json::Value& result, int chat = 0) {
    return ReadChunks(result["chat_sessions"][chat]["msg_file_list"], "messages");
  }
  Json::Value Messages(const std::string& database) { return MessagesOf(Package(WithNames(database), 20)); }
};

TEST_F(AndroidWhatsApp, ListsChatsByJidWithNamesMembersPicturesAndOwner) {
  const auto database = Newer(R"(
      INSERT INTO jid VALUES (4, '0-1@g.us', 1), (5, '5@broadcast', 3), (6, 'status@broadcast', 7),
                             (7, 'community@g.us', 1), (8, 'nobody', 0);
      INSERT INTO chat VALUES (2, 4, 'Hiking', 9, 0), (3, 5, NULL, 0, 0), (4, 6, NULL, 1, 0), (5, 7, NULL, 1, 1),
                              (6, 8, NULL, 1, 0), (7, 2, NULL, NULL, 0), (8, 4, 'Twin', 10, 0);
      CREATE TABLE group_participants (gjid TEXT, jid TEXT);
      INSERT INTO group_participants VALUES ('0-1@g.us', '200@s.whatsapp.net'), ('0-1@g.us', '');
      CREATE TABLE group_participant_user (group_jid_row_id INTEGER, user_jid_row_id INTEGER);
      INSERT INTO group_participant_user VALUES (4, 2), (4, 1), (4, 3), (1, 2);)");
  MakeFile("dump/apps/com.whatsapp/f/Avatars/100@s.whatsapp.net.j", "");
  MakeFile("dump/apps/com.whatsapp/f/me", Bytes(93, '\0') + JavaText("1") + JavaText("1999"));
  const Request request = WithNames(database).Param(SourcePath("dump"));

  Json::Value expected = JsonOf(R"({"size": 3, "my_phone_number": "1999", "my_jid": "1999@s.whatsapp.net",
    "chat_sessions": [
      {"jid": "0-1@g.us", "subject": "Hiking", "chat_row_id": 2, "session_type": 1, "msg_file_list": [],
       "members": [{"member_jid": "100@s.whatsapp.net", "member_name": "Ann"}, {"member_jid": "200@s.whatsapp.net"}]},
      {"jid": "100@s.whatsapp.net", "subject": "Ann", "chat_row_id": 1, "session_type": 0, "msg_file_list": []},
      {"jid": "5@broadcast", "chat_row_id": 3, "session_type": 2, "msg_file_list": []}]})");
  expected["chat_sessions"][1]["profile_image_path"] =
      JoinPath(SourcePath("dump"), "apps", "com.whatsapp", "f", "Avatars", "100@s.whatsapp.net.j");
  EXPECT_EQ(Package(request, 20), expected);

  Request business = request;
  business.json["package_type"] = 25;
  const Json::Value result = Package(business, 21);
  EXPECT_THAT(result.getMemberNames(), ElementsAre("chat_sessions", "size"));
  EXPECT_THAT(result["chat_sessions"][1].getMemberNames(),
              ElementsAre("chat_row_id", "jid", "msg_file_list", "session_type"));
}

// Many phones keep no profile pictures, and a dump may hold none of the app's files: that is no error.
TEST_F(AndroidWhatsApp, WarnsOfNoPicturesWithoutAnError) {
  std::filesystem::create_directories(NativePath(SourcePath("bare/apps/com.whatsapp/f")));
  MakeFile("plain/apps/com.whatsapp/f/Avatars/100@s.whatsapp.net.jpg", "");
  const auto database = Newer("");

  for (const char* dump : {"bare", "plain"}) {
    EXPECT_EQ(Package(RequestFor(database).Param(SourcePath(dump)), 20)["size"], 1) << dump;
  }

  const std::vector<std::string> lines = LogLines();
  EXPECT_THAT(lines, testing::Contains(testing::StartsWith("2 error code ")).Times(2));
  EXPECT_THAT(lines, testing::Contains(HasSubstr("profile file search fail")).Times(2));
  EXPECT_THAT(lines, testing::Each(Not(testing::StartsWith("3 "))));
}

TEST_F(AndroidWhatsApp, ReadsMessagesThatHaveNotMovedToTheNewerTables) {
  const auto database = Newer(kOlderMessages + std::string(R"(
      ALTER TABLE chat DROP COLUMN group_type;
      UPDATE chat SET sort_timestamp = NULL, subject = 'Current';
      INSERT INTO chat VALUES (2, 2, 'Never used', NULL);
      CREATE TABLE chat_list (key_remote_jid TEXT, subject TEXT, sort_timestamp INTEGER);
      INSERT INTO chat_list VALUES ('100@s.whatsapp.net', 'Stale', 1), ('3@g.us', 'Listed', 1), ('9@g.us', 'Gone', 1);
      INSERT INTO message (chat_row_id, key_id) VALUES (-1, '-1');
      INSERT INTO messages (key_remote_jid, data) VALUES
        ('-1', NULL), ('100@s.whatsapp.net', 'a'), ('3@g.us', 'b'), ('4@g.us', 'c');)"));

  const Json::Value result = Package(RequestFor(database), 20);

  EXPECT_THAT(Column(result["chat_sessions"], "jid"), ElementsAre(kAnn, "3@g.us", "4@g.us"));
  EXPECT_THAT(Column(result["chat_sessions"], "subject"), ElementsAre("Current", "Listed", ""));
  EXPECT_THAT(Column(MessagesOf(result, 2), "content"), ElementsAre("c"));

  const auto moved =
      Newer(kOlderMessages + std::string("INSERT INTO message (text_data) VALUES ('moved')"), "moved.db");
  EXPECT_THAT(Column(Messages(moved), "content"), ElementsAre("moved"));
}

TEST_F(AndroidWhatsApp, ListsTheChatsOfNewerTablesFromBeforeGroupTypes) {
  // The status feed is still left out by its JID's type.
  const auto database = Newer(R"(
      ALTER TABLE chat DROP COLUMN group_type;
      INSERT INTO jid VALUES (4, '0-1@g.us', 1), (5, 'status@broadcast', 7);
      INSERT INTO chat VALUES (2, 4, 'Hiking', 2), (3, 5, NULL, 3);
      CREATE TABLE group_participant_user (group_jid_row_id INTEGER, user_jid_row_id INTEGER);
      INSERT INTO group_participant_user VALUES (4, 1), (4, 2);
      INSERT INTO message (chat_row_id, key_id, text_data) VALUES (2, 'a', 'hello');)");

  Json::Value result = Package(WithNames(database), 20);

  EXPECT_THAT(Column(MessagesOf(result), "content"), ElementsAre("hello"));
  result["chat_sessions"][0].removeMember("msg_file_list");
  EXPECT_EQ(result, JsonOf(R"({"size": 2, "chat_sessions": [
      {"jid": "0-1@g.us", "subject": "Hiking", "chat_row_id": 2, "session_type": 1,
       "members": [{"member_jid": "100@s.whatsapp.net", "member_name": "Ann"}, {"member_jid": "200@s.whatsapp.net"}]},
      {"jid": "100@s.whatsapp.net", "subject": "Ann", "chat_row_id": 1, "session_type": 0, "msg_file_list": []}]})"));
}

TEST_F(AndroidWhatsApp, ReadsBothTablesWhileTheAppIsMovingItsMessages) {
  // A message is known by its chat's JID, the side that sent it and its key. Those that are not in the newer
  // table yet come as the older layout gives them, in the chat of their JID, also where the JID or the key is
  // stored as bytes.
  for (const std::string jids : {"", "UPDATE messages SET key_remote_jid = CAST(key_remote_jid AS BLOB);",
                                 "UPDATE messages SET key_id = CAST(key_id AS BLOB);",
                                 "UPDATE message SET key_id = CAST(key_id AS BLOB) WHERE chat_row_id = 1;"}) {
    const auto database = Newer(kOlderMessages +
                                    std::string(R"(
      INSERT INTO chat VALUES (2, 2, NULL, NULL, 0);
      INSERT INTO message (chat_row_id, from_me, key_id, message_type, text_data) VALUES
        (-1, 0, '-1', NULL, NULL), (1, 0, 'a', 0, 'moved');
      INSERT INTO messages (key_remote_jid, key_from_me, key_id, timestamp, media_wa_type, media_size, data, thumb_image) VALUES
        ('-1', 0, '-1', 0, NULL, NULL, NULL, NULL),
        ('100@s.whatsapp.net', 0, 'a', 1, '0', 0, 'moved', NULL),
        ('100@s.whatsapp.net', 0, 'b', 3, '0', 1, NULL, )" +
                                                SqlBlob(JavaString("Old name")) + R"(),
        ('100@s.whatsapp.net', 1, 'a', 2, '0', 0, 'mine', NULL),
        ('200@s.whatsapp.net', 0, 'a', 1, '0', 0, 'same key, other chat', NULL),
        ('9@g.us', 0, 'c', 1, '0', 0, 'chat row gone', NULL);)") +
                                    jids,
                                "moving" + std::to_string(jids.size()) + ".db");

    const Json::Value result = Package(RequestFor(database), 20);

    EXPECT_THAT(Column(result["chat_sessions"], "jid"), ElementsAre(kAnn, "200@s.whatsapp.net", "9@g.us"));
    EXPECT_THAT(Column(result["chat_sessions"], "chat_row_id"), ElementsAre("1", "2", ""));
    EXPECT_THAT(Column(result["chat_sessions"], "tag"), ElementsAre("", "", "deleted"));
    // Those still waiting to move are older than any that the app has written since it began.
    const Json::Value ann = MessagesOf(result);
    EXPECT_THAT(Column(ann, "content"), ElementsAre("mine", "", "moved"));
    EXPECT_THAT(Column(ann, "universal_type"), ElementsAre("0", "20", "0"));
    EXPECT_EQ(ann[1]["sys_info"], "Old name;");
    EXPECT_EQ(ann[0]["type"], "0");
    EXPECT_EQ(ann[2]["type"], 0);
    EXPECT_THAT(Column(MessagesOf(result, 1), "content"), ElementsAre("same key, other chat"));
    EXPECT_THAT(Column(MessagesOf(result, 2), "content"), ElementsAre("chat row gone"));
  }
}

TEST_F(AndroidWhatsApp, MessagesThatNameNoJidArriveOnceInTheChatWithoutOne) {
  // The app leaves the JID of a message empty, or NULL, where it has lost track of the chat.
  const std::string older_rows = R"(
      INSERT INTO messages (key_remote_jid, key_from_me, key_id, timestamp, data) VALUES
        ('-1', 0, '-1', 0, NULL), ('100@s.whatsapp.net', 0, 'a', 1, 'named'), ('', 0, 'b', 2, 'empty'),
        (NULL, 0, 'c', 3, 'null'), ('', 1, 'd', 4, 'moved, was empty'), (NULL, 1, 'e', 5, 'moved, was null');)";
  const std::string placeholder = "INSERT INTO message (chat_row_id, key_id) VALUES (-1, '-1');";
  const std::string moved = R"(
      INSERT INTO message (chat_row_id, from_me, key_id, text_data) VALUES
        (1, 0, 'a', 'named'), (NULL, 1, 'd', 'moved, was empty'), (NULL, 1, 'e', 'moved, was null'),
        (NULL, 0, 'f', 'only newer');)";
  struct Case {
    const char* layout;
    std::string database;
    int unnamed_chat;
    std::vector<std::string> unnamed;
  };
  const std::vector<Case> cases = {
      {"older", Older(older_rows), 0, {"empty", "null", "moved, was empty", "moved, was null"}},
      {"transitional",
       Newer(kOlderMessages + older_rows + placeholder, "transitional.db"),
       0,
       {"empty", "null", "moved, was empty", "moved, was null"}},
      // While messages move, the older table's join those of the newer that name no chat, ahead of them.
      {"moving",
       Newer(kOlderMessages + older_rows + placeholder + moved, "moving.db"),
       1,
       {"empty", "null", "moved, was empty", "moved, was null", "only newer"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.layout);
    const Json::Value result = Package(RequestFor(test.database), 20);

    ASSERT_EQ(result["size"], 2);
    EXPECT_EQ(result["chat_sessions"][test.unnamed_chat]["tag"], "deleted");
    EXPECT_FALSE(result["chat_sessions"][test.unnamed_chat].isMember("jid"));
    EXPECT_THAT(FileNames(result["chat_sessions"][test.unnamed_chat]["msg_file_list"]),
                ElementsAre("messages_.json"));
    EXPECT_THAT(Column(MessagesOf(result, test.unnamed_chat), "content"),
                testing::ElementsAreArray(test.unnamed));
    EXPECT_THAT(Column(MessagesOf(result, 1 - test.unnamed_chat), "content"), ElementsAre("named"));
  }

  // Also where those are the only ones left to move.
  const Json::Value last = Package(RequestFor(Newer(kOlderMessages + placeholder + R"(
      INSERT INTO message (chat_row_id, key_id, text_data) VALUES (1, 'a', 'moved');
      INSERT INTO messages (key_remote_jid, key_id, data) VALUES ('-1', '-1', NULL), ('', 'b', 'left');)",
                                                    "last.db")),
                                   20);
  ASSERT_EQ(last["size"], 2);
  EXPECT_THAT(Column(MessagesOf(last, 0), "content"), ElementsAre("moved"));
  EXPECT_THAT(Column(MessagesOf(last, 1), "content"), ElementsAre("left"));
}

TEST_F(AndroidWhatsApp, AMovedMessageWhoseChatIsGoneArrivesOnce) {
  // The copies in the newer table can no longer tell their JID: chat 5 is gone, and chat 2 names a JID row
  // that is gone. The app's placeholder chat -1 copies nothing. A message sent to a broadcast list has its
  // key in the list's chat and in each recipient's; a copy that cannot tell which it is stands for none.
  const auto database = Newer(kOlderMessages + std::string(R"(
      INSERT INTO chat VALUES (2, 99, NULL, 1, 0);
      INSERT INTO message (chat_row_id, from_me, key_id, text_data) VALUES
        (-1, 0, '-1', NULL), (1, 0, 'a', 'moved'), (5, 0, 'b', 'chat gone'), (2, 0, 'c', 'jid gone'),
        (-1, 0, 'd', NULL), (5, 1, 'e', 'copy of a list message');
      INSERT INTO messages (key_remote_jid, key_from_me, key_id, timestamp, data) VALUES
        ('100@s.whatsapp.net', 0, 'a', 1, 'moved'), ('200@s.whatsapp.net', 0, 'b', 2, 'chat gone'),
        ('300@s.whatsapp.net', 0, 'c', 3, 'jid gone'), ('100@s.whatsapp.net', 0, 'd', 4, 'beside the placeholder'),
        ('100@s.whatsapp.net', 1, 'b', 5, 'from the other side'), ('100@s.whatsapp.net', 1, 'e', 6, 'to a list'),
        ('5@broadcast', 1, 'e', 6, 'the list');)"));

  const Json::Value result = Package(RequestFor(database), 20);

  EXPECT_THAT(Column(result["chat_sessions"], "jid"), ElementsAre(kAnn, "5@broadcast", "", ""));
  EXPECT_THAT(Column(result["chat_sessions"], "chat_row_id"), ElementsAre("1", "", "2", "5"));
  EXPECT_THAT(Column(MessagesOf(result, 0), "content"),
              ElementsAre("beside the placeholder", "from the other side", "to a list", "moved"));
  EXPECT_THAT(Column(MessagesOf(result, 1), "content"), ElementsAre("the list"));
  EXPECT_THAT(Column(MessagesOf(result, 2), "content"), ElementsAre("jid gone"));
  EXPECT_THAT(Column(MessagesOf(result, 3), "content"), ElementsAre("chat gone", "copy of a list message"));
}

TEST_F(AndroidWhatsApp, ASecondCopyOfTheNewerLayoutDoesNotHideMessagesThatHaveNotMoved) {
  Configure("android", "whatsapp", "message", {"_id:rowid", "chat_row_id", "key_id:unique"});
  const auto second = Newer("INSERT INTO message (key_id) VALUES ('recovered')", "second.db");
  const auto keys = [&](const std::string& row, const std::string& name) {
    const auto primary =
        Newer(kOlderMessages + ("INSERT INTO messages (key_remote_jid, key_id) VALUES " + row), name);
    return Column(MessagesOf(Package(RequestFor(primary).Seconds("msg_files_path", {second}), 20)), "key_id");
  };

  EXPECT_THAT(keys("('100@s.whatsapp.net', 'live')", "unmoved.db"), ElementsAre("live"));
  EXPECT_THAT(keys("('-1', '-1')", "emptied.db"), ElementsAre("recovered"));
}

TEST_F(AndroidWhatsApp, TagsWhatOnlySecondCopiesHold) {
  Configure("android", "whatsapp", "messages", {"_id:rowid", "key_remote_jid", "key_id:unique"});
  Configure("android", "whatsapp", "chat_list", {"key_remote_jid:unique", "sort_timestamp"});
  Configure("android", "whatsapp", "wa_contacts", {"jid:unique", "display_name"});
  Request request = RequestFor(Older("INSERT INTO messages (key_id) VALUES ('live')"));
  request.Seconds("msg_files_path", {Older(R"(INSERT INTO messages (key_id) VALUES ('gone'), ('live');
                                              INSERT INTO chat_list VALUES ('2@g.us', NULL, 2))",
                                           "second.db")});
  request.Seconds("wa_files_path", {Contacts("wa2.db", "('100@s.whatsapp.net', 'Ann')")});

  // Without a primary copy of the contacts that is a database, nothing can take their second copies: the
  // messages still arrive, and packaging fails so that the host does not believe the copies' contacts are in.
  const std::pair<std::string, const char*> contacts[] = {
      {"", "wa_file_path names no file."},
      {MakeFile("wa.txt", std::string(200, 'x')), "wa_file_path is no database."},
  };
  for (const auto& [primary, complaint] : contacts) {
    if (!primary.empty()) request.Primary("wa_file_path", primary);
    const Outcome outcome = Run(request);
    EXPECT_EQ(outcome.answer, QX_PACKAGE_ERROR) << complaint;
    EXPECT_THAT(LogText(), HasSubstr("wa2.db is not merged: " + std::string(complaint)));
    EXPECT_THAT(outcome.kinds, ElementsAre(20)) << complaint;
    const Json::Value& result = outcome.result;
    EXPECT_THAT(Column(result["chat_sessions"], "tag"), ElementsAre("", "deleted"));
    EXPECT_THAT(Column(MessagesOf(result), "key_id"), ElementsAre("live", "gone"));
    EXPECT_THAT(Column(MessagesOf(result), "tag"), ElementsAre("", "deleted"));
  }

  request.Primary("wa_file_path", Contacts("wa.db", "('9@s.whatsapp.net', 'Other')"));
  EXPECT_EQ(Package(request, 20)["chat_sessions"][0]["subject"], "Ann");
}

// In a group two senders may give the same key, which the app's own unique index tells apart by the sender.
TEST_F(AndroidWhatsApp, TheSampleConfigurationMergesEitherLayoutByTheAppsOwnKey) {
  UseSampleConfiguration();
  const auto keys_and_tags = [&](const std::string& primary, const std::string& second) {
    const Json::Value messages =
        MessagesOf(Package(RequestFor(primary).Seconds("msg_files_path", {second}), 20));
    return std::pair(Column(messages, "key_id"), Column(messages, "tag"));
  };

  EXPECT_THAT(
      keys_and_tags(
          Older("INSERT INTO messages (key_from_me, key_id) VALUES (0, 'live')"),
          Older("INSERT INTO messages (key_from_me, key_id) VALUES (0, 'gone'), (0, 'live')", "older2.db")),
      testing::Pair(ElementsAre("live", "gone"), ElementsAre("", "deleted")));
  EXPECT_THAT(
      keys_and_tags(
          Newer("INSERT INTO message (from_me, key_id, sender_jid_row_id) VALUES (0, 'K', 1)"),
          Newer("INSERT INTO message (from_me, key_id, sender_jid_row_id) VALUES (0, 'K', 1), (0, 'K', 2)",
                "newer2.db")),
      testing::Pair(ElementsAre("K", "K"), ElementsAre("", "deleted")));
}

TEST_F(AndroidWhatsApp, ListsEveryChatThatHoldsMessagesHoweverTheAppFilesIt) {
  const auto database = Newer(R"(
      INSERT INTO jid VALUES (4, 'status@broadcast', 7), (5, 'community@g.us', 1), (6, 'quiet@g.us', 1);
      INSERT INTO chat VALUES (2, 2, 'Unsorted', NULL, 0), (3, 4, NULL, 1, 0), (4, 5, NULL, 1, 1), (5, 6, NULL, 1, 1),
                              (6, 99, 'No JID', 1, 0);
      INSERT INTO message (chat_row_id, key_id, text_data) VALUES
        (-1, '-1', NULL), (2, 'a', 'unsorted'), (3, 'b', 'status'), (4, 'c', 'community'), (6, 'd', 'no jid');)");

  const Json::Value result = Package(RequestFor(database), 20);

  EXPECT_THAT(Column(result["chat_sessions"], "jid"),
              ElementsAre(kAnn, "200@s.whatsapp.net", "community@g.us", "status@broadcast", ""));
  EXPECT_THAT(Column(result["chat_sessions"], "subject"), ElementsAre("", "Unsorted", "", "", "No JID"));
  EXPECT_THAT(Column(result["chat_sessions"], "tag"), ElementsAre("", "", "", "", ""));
  EXPECT_THAT(Column(MessagesOf(result, 2), "content"), ElementsAre("community"));
  EXPECT_THAT(Column(MessagesOf(result, 3), "content"), ElementsAre("status"));
  EXPECT_THAT(Column(MessagesOf(result, 4), "content"), ElementsAre("no jid"));
  EXPECT_EQ(result["chat_sessions"][4]["chat_row_id"], 6);
}

TEST_F(AndroidWhatsApp, MessagesWhoseChatIsGoneArriveInAChatTaggedDeleted) {
  // Newer layout: the messages of a chat that the phone has since deleted come back from an older copy.
  Configure("android", "whatsapp", "message",
            {"_id:rowid", "chat_row_id:unique", "from_me:unique", "key_id:unique", "text_data"});
  const auto primary = Newer("INSERT INTO message (from_me, key_id, text_data) VALUES (0, 'live', 'kept')");
  const auto older = Newer(R"(
      INSERT INTO chat VALUES (2, 2, NULL, 5, 0);
      INSERT INTO message (chat_row_id, from_me, key_id, text_data) VALUES (1, 0, 'live', 'kept'), (2, 0, 'x', 'gone'), (2, 1, 'y', 'too');)",
                           "copy.db");
  const Json::Value newer = Package(RequestFor(primary).Seconds("msg_files_path", {older}), 20);

  ASSERT_EQ(newer["size"], 2);
  Json::Value gone = newer["chat_sessions"][1];
  const Json::Value gone_messages = ReadChunks(gone["msg_file_list"], "messages");
  EXPECT_THAT(FileNames(gone["msg_file_list"]), ElementsAre("messages_" + Hash("2") + ".json"));
  gone.removeMember("msg_file_list");
  EXPECT_EQ(gone, JsonOf(R"({"chat_row_id": 2, "tag": "deleted"})"));
  EXPECT_THAT(Column(gone_messages, "content"), ElementsAre("gone", "too"));
  EXPECT_THAT(Column(gone_messages, "tag"), ElementsAre("deleted", "deleted"));
  EXPECT_THAT(Column(MessagesOf(newer), "tag"), ElementsAre(""));

  // Older layout: a chat made from the JID that the messages name, with the names known for it.
  const Json::Value older_layout = Package(WithNames(Older(R"(
      DELETE FROM chat_list;
      INSERT INTO chat_list VALUES ('5@g.us', 'Listed', 1), ('7', 'Empty', 1), ('8', 'Odd', 1);
      ALTER TABLE messages ADD COLUMN is_deleted INTEGER DEFAULT 0;
      INSERT INTO messages (key_remote_jid, key_id, data, is_deleted) VALUES
        ('-1', '-1', NULL, 0), ('100@s.whatsapp.net', 'a', 'hello', 0), ('100@s.whatsapp.net', 'b', 'bye', 1),
        ('8', 'c', 'odd one', 0), ('9', 'd', 'stray', 0);)")),
                                           20);
  // Only a JID without "@" that no message names is no chat.
  EXPECT_THAT(Column(older_layout["chat_sessions"], "jid"), ElementsAre(kAnn, "5@g.us", "8", "9"));
  EXPECT_THAT(Column(older_layout["chat_sessions"], "tag"), ElementsAre("deleted", "", "", "deleted"));
  const Json::Value ann = older_layout["chat_sessions"][0];
  EXPECT_EQ(ann["subject"], "Ann");
  EXPECT_EQ(ann["session_type"], 0);
  EXPECT_THAT(Column(MessagesOf(older_layout), "tag"), ElementsAre("", "deleted"));
  EXPECT_THAT(Column(MessagesOf(older_layout, 2), "content"), ElementsAre("odd one"));
  EXPECT_THAT(Column(MessagesOf(older_layout, 3), "content"), ElementsAre("stray"));

  // Transitional layout: a JID that only messages name.
  const Json::Value transitional = Package(RequestFor(Newer(kOlderMessages + std::string(R"(
      INSERT INTO messages (key_remote_jid, data) VALUES ('-1', NULL), ('4@g.us', 'c');)"),
                                                            "transitional.db")),
                                           20);
  EXPECT_THAT(Column(transitional["chat_sessions"], "jid"), ElementsAre(kAnn, "4@g.us"));
  EXPECT_THAT(Column(transitional["chat_sessions"], "tag"), ElementsAre("", "deleted"));
  EXPECT_THAT(Column(MessagesOf(transitional, 1), "content"), ElementsAre("c"));
}

TEST_F(AndroidWhatsApp, MessagesThatNameNoChatArriveInOneChatTaggedDeleted) {
  const auto database = Newer(R"(
      INSERT INTO message (chat_row_id, key_id, text_data) VALUES
        (-1, '-1', NULL), (1, 'a', 'kept'), (NULL, 'b', 'lost'), (2, 'c', 'gone'), (NULL, 'd', 'also lost'),
        (NULL, NULL, 'no key');
      INSERT INTO message (_id, chat_row_id, key_id, message_type, text_data) VALUES (9, NULL, 'e', 0, NULL);
      INSERT INTO message_system VALUES (9, 19);)");

  for (const int type : {0, 25}) {
    const Json::Value result = Package(RequestFor(database, type), type == 0 ? 20 : 21);

    ASSERT_EQ(result["size"], 3);
    Json::Value unnamed = result["chat_sessions"][2];
    const Json::Value messages = ReadChunks(unnamed["msg_file_list"], "messages");
    EXPECT_THAT(FileNames(unnamed["msg_file_list"]), ElementsAre("messages_.json"));
    unnamed.removeMember("msg_file_list");
    EXPECT_EQ(unnamed, JsonOf(R"({"tag": "deleted"})"));
    // The encryption notice heads the chat, as in any other.
    EXPECT_THAT(Column(messages, "key_id"), ElementsAre("e", "b", "d"));
    EXPECT_THAT(Column(messages, "content"), ElementsAre("", "lost", "also lost"));
    EXPECT_THAT(Column(MessagesOf(result, 0), "content"), ElementsAre("kept"));
    EXPECT_THAT(Column(MessagesOf(result, 1), "content"), ElementsAre("gone"));
  }
}

TEST_F(AndroidWhatsApp, ReadsTextsThatTheAppStoredAsBytes) {
  const Json::Value older = Messages(Older(R"(
      INSERT INTO messages (media_wa_type, key_id, data, media_caption) VALUES
        (0, 'a', CAST('older text' AS BLOB), NULL), (1, 'b', NULL, CAST('a caption' AS BLOB)),
        (0, 'c', x'486168EDA0BD', NULL), (0, 'd', CAST(x'486168EDA0BD' AS TEXT), NULL);)"));
  // Bytes that are no UTF-8 fare as they would in a text.
  ASSERT_EQ(older.size(), 4U);
  EXPECT_EQ(older[0]["content"], "older text");
  EXPECT_EQ(older[1]["media_caption"], "a caption");
  EXPECT_TRUE(older[3].isMember("content"));
  EXPECT_EQ(older[2]["content"], older[3]["content"]);

  const Json::Value result = Package(RequestFor(Newer(R"(
      CREATE TABLE message_quoted (message_row_id INTEGER, message_type INTEGER, key_id TEXT,
                                   sender_jid_row_id INTEGER, text_data TEXT);
      UPDATE chat SET subject = CAST('Ann''s chat' AS BLOB);
      INSERT INTO message (_id, message_type, text_data) VALUES (1, 0, CAST('newer text' AS BLOB)),
                                                                 (2, 1, CAST('a caption' AS BLOB));
      INSERT INTO message_media VALUES (2, CAST('Media/WhatsApp Images/p.jpg' AS BLOB), 1, CAST('p.jpg' AS BLOB), 0);
      INSERT INTO message_quoted VALUES (1, 0, CAST('Q' AS BLOB), NULL, CAST('quoted' AS BLOB));)")),
                                     20);
  EXPECT_EQ(result["chat_sessions"][0]["subject"], "Ann's chat");
  const Json::Value newer = MessagesOf(result);
  EXPECT_THAT(Column(newer, "content"), ElementsAre("newer text", "a caption"));
  EXPECT_EQ(newer[0]["quote_content"]["q_key_id"], "Q");
  EXPECT_EQ(newer[0]["quote_content"]["content"], "quoted");
  EXPECT_EQ(newer[1]["media_path"], "/sdcard/WhatsApp/Media/WhatsApp Images/p.jpg");
  EXPECT_EQ(newer[1]["media_name"], "p.jpg");
}

TEST_F(AndroidWhatsApp, OlderLayoutPlacesMessagesAndPicturesWhoseKeysAreStoredAsBytes) {
  const Json::Value result = Package(WithNames(Older(R"(
      UPDATE chat_list SET key_remote_jid = CAST(key_remote_jid AS BLOB);
      INSERT INTO message_thumbnails VALUES (CAST('small' AS BLOB), CAST('100@s.whatsapp.net' AS BLOB), CAST('T' AS BLOB));
      INSERT INTO messages (key_remote_jid, media_wa_type, key_id, data) VALUES
        ('-1', 0, 'placeholder', NULL), (CAST('-1' AS BLOB), 0, 'placeholder', NULL),
        (CAST('100@s.whatsapp.net' AS BLOB), 0, 'A', 'as bytes'), ('100@s.whatsapp.net', 0, 'B', 'as text'),
        (CAST('100@s.whatsapp.net' AS BLOB), 1, 'T', NULL);)")),
                                     20);

  const Json::Value& chats = result["chat_sessions"];
  ASSERT_EQ(chats.size(), 1U);
  EXPECT_FALSE(chats[0].isMember("tag"));
  const Json::Value messages = MessagesOf(result);
  EXPECT_THAT(Column(messages, "content"), ElementsAre("as bytes", "as text", ""));
  EXPECT_EQ(FileOf(messages[2], "thumbnail_file"), "small");
}

TEST_F(AndroidWhatsApp, OlderLayoutReportsTextsLinksAndTheNoticeFirst) {
  const Json::Value messages = Messages(Older(R"(
      INSERT INTO messages (_id, timestamp, media_wa_type, media_size, key_id, data, media_caption, media_name, thumb_image)
      VALUES (1, 1688493909999, 0, 0, 'L', 'httpx https://a.org/x' || char(9) || 'and http://b', 'Title', 'Summary', zeroblob(156)),
             (2, 1688493908000, 0, NULL, NULL, 'plain', NULL, NULL, NULL),
             (3, 1688493999000, 0, 19, 'N', NULL, NULL, NULL, NULL),
             (4, 1688493999000, 0, 0, 'S', 'http://c', NULL, NULL, zeroblob(155));)"));

  Json::Value expected = JsonOf(R"([
      {"row_id": 3, "send_date": "07 - 04 - 2023 18:06 : 39", "type": "0", "size": 19, "key_id": "N", "send_status": 0,
       "universal_type": 40},
      {"row_id": 2, "send_date": "07 - 04 - 2023 18:05 : 08", "type": "0", "content": "plain", "key_id": "",
       "send_status": 0, "universal_type": 0},
      {"row_id": 1, "send_date": "07 - 04 - 2023 18:05 : 09", "type": "0", "size": 0, "key_id": "L", "send_status": 0,
       "content": "httpx https://a.org/x\tand http://b", "url_links": ["https://a.org/x", "http://b"],
       "media_caption": "Title", "url_title": "Title", "url_summary": "Summary", "universal_type": 30},
      {"row_id": 4, "send_date": "07 - 04 - 2023 18:06 : 39", "type": "0", "size": 0, "key_id": "S", "send_status": 0,
       "content": "http://c", "url_links": ["http://c"], "universal_type": 30}])");
  expected[2]["url_thumb_image_file"] = TempPath(Hash(kAnn + std::string("L")) + ".thumb");
  EXPECT_EQ(messages, expected);
  EXPECT_EQ(FileOf(messages[2], "url_thumb_image_file").size(), 129U);
}

TEST_F(AndroidWhatsApp, OlderLayoutFindsMediaPaths) {
  const std::string description = SqlBlob(MediaDescription());
  const auto database = Older(R"(
      ALTER TABLE messages ADD COLUMN is_deleted INTEGER;
      INSERT INTO messages (media_wa_type, key_from_me, is_deleted, media_name, thumb_image) VALUES
        (3, 0, 0, 'n', )" + description +
                              "), (3, 0, 1, 'n', " + description + R"(),
        (1, 1, 0, 'a.jpg', x'00'), (2, 0, 0, 'b.opus', x'00'), (20, 0, 0, 'Media/WhatsApp Stickers/s', x'00'),
        (20, 0, 0, 's', x'00'), (5, 0, 0, 'n', )" +
                              description + ")");

  const Json::Value messages = MessagesOf(Package(RequestFor(database, 25), 21));

  EXPECT_THAT(Column(messages, "media_relative_path"),
              ElementsAre("Media/WhatsApp Video/v.mp4", "Media/WhatsApp first",
                          "Media/WhatsApp Business Images/Sent/a.jpg",
                          "Media/WhatsApp Business Voice Notes/b.opus", "Media/WhatsApp Stickers/s", "", ""));
  EXPECT_EQ(messages[0]["media_path"], "/sdcard/WhatsApp Business/Media/WhatsApp Video/v.mp4");
  EXPECT_TRUE(messages[5].isMember("media_relative_path") && !messages[5].isMember("media_path"));
  EXPECT_FALSE(messages[6].isMember("media_relative_path"));
}

TEST_F(AndroidWhatsApp, OlderLayoutExtractsPicturesCardsAndQuotes) {
  BlockOutput(Hash(kAnn + std::string("blocked")) + ".vcf");
  const Json::Value messages = Messages(Older(R"(
      INSERT INTO message_thumbnails (key_id, thumbnail) VALUES
        ('T', CAST('table' AS BLOB)), ('R', CAST('replaced' AS BLOB)), ('orphan', CAST('left' AS BLOB));
      INSERT INTO messages_quotes (_id, media_wa_type, key_id, data, remote_resource, media_name, thumb_image) VALUES
        (1, 0, 'Q', 'said', 'bob@x', NULL, NULL), (2, 4, 'C', NULL, NULL, NULL, NULL), (3, 1, 'T', NULL, NULL, 'a.jpg', x'00');
      INSERT INTO messages (media_wa_type, key_id, data, quoted_row_id, raw_data) VALUES
        (1, 'T', NULL, 1, NULL), (1, 'R', NULL, 2, CAST('raw' AS BLOB)), (4, 'C', 'card', 3, NULL),
        (14, 'L', NULL, 99, )" + SqlBlob(JavaList({"one", "two"})) +
                                              "), (4, 'blocked', 'kept', 0, NULL)"));

  EXPECT_EQ(FileOf(messages[0], "thumbnail_file"), "table");
  EXPECT_EQ(messages[1]["thumbnail_file"], TempPath(Hash(kAnn + std::string("R")) + ".thumb"));
  EXPECT_EQ(FileOf(messages[1], "thumbnail_file"), "raw");
  EXPECT_EQ(FileBytes(TempPath(Hash(kAnn + std::string("orphan")) + ".thumb")), "left");
  EXPECT_EQ(FileOf(messages[2], "vCard_file"), "card");
  EXPECT_EQ(FileOf(messages[3], "vCard_file"), "one\ntwo\n");
  EXPECT_THAT(Column(messages, "content"), ElementsAre("", "", "", "", "kept"));
  EXPECT_FALSE(messages[4].isMember("vCard_file"));

  EXPECT_EQ(messages[0]["quote_content"],
            JsonOf(R"({"q_type": "0", "q_key_id": "Q", "quote_sender_id": "bob@x", "content": "said"})"));
  EXPECT_EQ(messages[1]["quote_content"]["vCard_file"], messages[2]["vCard_file"]);
  EXPECT_EQ(messages[2]["quote_content"]["media_path"], "/sdcard/WhatsApp/Media/WhatsApp Images/a.jpg");
  EXPECT_EQ(messages[2]["quote_content"]["thumbnail_file"], messages[0]["thumbnail_file"]);
  EXPECT_FALSE(messages[3].isMember("quote_content"));
}

TEST_F(AndroidWhatsApp, OlderLayoutExplainsSystemMessages) {
  const std::string list = SqlBlob(JavaList({kAnn, "200@s.whatsapp.net"}));
  const Json::Value messages = Messages(Older(R"(
      CREATE TABLE message_ephemeral_setting (message_row_id INTEGER, setting_duration INTEGER);
      INSERT INTO message_ephemeral_setting VALUES (7, 86400), (8, 0), (10, 60);
      INSERT INTO messages (media_wa_type, media_size, remote_resource, thumb_image) VALUES
        (0, 1, NULL, )" + SqlBlob(JavaString("Old name")) +
                                              "), (0, 5, '200@x', NULL), (0, 14, 'a', " + list +
                                              "), (0, 12, 'a', " + list + "), (0, 12, NULL, " + list +
                                              "), (0, 28, 'a', " + SqlBlob(JavaList({"7@x"})) + R"(),
        (0, 56, NULL, NULL), (0, 56, NULL, NULL), (0, 56, NULL, NULL), (36, 0, NULL, NULL);
      INSERT INTO messages (media_wa_type, media_size, data) VALUES (0, 6, 'picture id');)"));

  const std::string both = "100@s.whatsapp.net;200@s.whatsapp.net;";
  EXPECT_THAT(Column(messages, "universal_type"),
              ElementsAre("20", "23", "32", "21", "26", "37", "47", "48", "-1", "-1", "29"));
  EXPECT_THAT(Column(messages, "sys_info"), ElementsAre("Old name;", "200@x;", both, both, both,
                                                        "100@s.whatsapp.net;7@x;", "", "", "", "", ""));
  EXPECT_EQ(messages[2]["system_info"], JsonOf(R"(["Ann", "200"])"));
  EXPECT_EQ(messages[4]["size"], 4);
  EXPECT_EQ(messages[9]["setting_duration"], 60);
  EXPECT_FALSE(messages[10].isMember("content"));
}

TEST_F(AndroidWhatsApp, NewerLayoutReportsMediaLinksCardsAndQuotes) {
  const auto database = Newer(R"(
      CREATE TABLE message_link (message_row_id INTEGER);
      CREATE TABLE message_vcard (message_row_id INTEGER, vcard TEXT);
      CREATE TABLE message_quoted (message_row_id INTEGER, message_type INTEGER, key_id TEXT,
                                   sender_jid_row_id INTEGER, text_data TEXT);
      ALTER TABLE message ADD COLUMN is_deleted INTEGER;
      INSERT INTO message VALUES (1, 1, 1, 'M', 2, 13, 1688493909000, 3, 'caption', 1);
      INSERT INTO message (_id, key_id, message_type, text_data, sender_jid_row_id) VALUES
        (2, 'A', 0, 'see http://a', 3), (3, 'B', 0, 'see http://b', NULL), (4, 'C', 14, NULL, NULL),
        (5, 'D', 0, NULL, NULL), (6, NULL, 0, 'no key', NULL), (7, 'N', 0, NULL, NULL);
      INSERT INTO message_system VALUES (7, 19);
      INSERT INTO message_link VALUES (2);
      INSERT INTO message_vcard VALUES (4, 'one'), (4, 'two');
      INSERT INTO message_media VALUES (1, '', 5000000000, 'v.mp4', 12), (5, NULL, 0, 'q.jpg', NULL);
      INSERT INTO message_thumbnail VALUES (1, 'still'), (5, 'quoted');
      INSERT INTO message_quoted VALUES (2, 0, 'Q', 2, NULL), (3, 4, 'V', 3, 'card'), (5, 1, 'P', NULL, NULL);)");

  const Json::Value messages = MessagesOf(Package(RequestFor(database, 25), 21));

  ASSERT_THAT(Column(messages, "key_id"), ElementsAre("N", "M", "A", "B", "C", "D"));
  Json::Value video =
      JsonOf(R"({"row_id": 1, "is_from_me": 1, "send_date": "07 - 04 - 2023 18:05 : 09", "type": 3,
      "send_status": 0, "content": "caption", "key_id": "M", "size": 5000000000, "sender_id": "200@s.whatsapp.net",
      "tag": "deleted", "media_relative_path": "Media/WhatsApp Video/Sent/v.mp4", "media_duration": 12,
      "media_path": "/sdcard/WhatsApp/Media/WhatsApp Video/Sent/v.mp4", "media_name": "v.mp4", "universal_type": 3})");
  video["thumbnail_file"] = TempPath(Hash(kAnn + std::string("M")) + ".thumb");
  EXPECT_EQ(messages[1], video);
  EXPECT_EQ(FileOf(video, "thumbnail_file"), "still");
  EXPECT_EQ(messages[2],
            JsonOf(R"({"row_id": 2, "type": 0, "send_status": 0, "content": "see http://a", "key_id": "A",
      "size": 0, "sender_id": "", "url_links": ["http://a"], "universal_type": 30,
      "quote_content": {"q_type": 0, "q_key_id": "Q", "quote_sender_id": "200@s.whatsapp.net", "content": ""}})"));
  EXPECT_EQ(messages[3]["universal_type"], 0);
  EXPECT_EQ(FileOf(messages[3]["quote_content"], "vCard_file"), "card");
  EXPECT_EQ(FileOf(messages[4], "vCard_file"), "one\ntwo\n");

  Json::Value quote =
      JsonOf(R"({"q_type": 1, "q_key_id": "P", "q_media_name": "q.jpg", "q_media_duration": null,
      "media_relative_path": "Media/WhatsApp Images/q.jpg", "media_path": "/sdcard/WhatsApp/Media/WhatsApp Images/q.jpg"})");
  quote["thumbnail_file"] = TempPath(Hash(kAnn + std::string("D")) + ".thumb");
  EXPECT_EQ(messages[5]["quote_content"], quote);
}

TEST_F(AndroidWhatsApp, NewerLayoutExplainsSystemMessages) {
  const Json::Value messages = Messages(Newer(R"(
      CREATE TABLE message_system_chat_participant (message_row_id INTEGER, user_jid_row_id INTEGER);
      CREATE TABLE message_system_sibling_group_link_change (message_row_id INTEGER, subgroup_subject TEXT);
      CREATE TABLE message_system_group_with_parent (message_row_id INTEGER, linked_parent_group_name TEXT);
      CREATE TABLE message_ephemeral_setting (message_row_id INTEGER, setting_duration INTEGER);
      INSERT INTO message_system VALUES (1, 4), (2, 12), (3, 28), (4, 14), (5, 81), (6, 77), (7, 87), (8, 56);
      INSERT INTO message (_id, message_type, sender_jid_row_id) SELECT message_row_id, 7, 1 FROM message_system;
      INSERT INTO message_system_chat_participant VALUES (2, 1), (2, 3), (3, 2), (4, 2);
      INSERT INTO message_system_sibling_group_link_change VALUES (6, 'x'), (6, 'y');
      INSERT INTO message_system_group_with_parent VALUES (7, 'first'), (7, 'last');
      INSERT INTO message_ephemeral_setting VALUES (8, 0);
      INSERT INTO message_thumbnail VALUES (4, )" +
                                              SqlBlob(JavaList({kAnn})) + ")"));

  EXPECT_THAT(Column(messages, "universal_type"),
              ElementsAre("26", "21", "37", "32", "68", "67", "69", "48"));
  EXPECT_THAT(Column(messages, "sys_info"),
              ElementsAre("100@s.whatsapp.net;", "100@s.whatsapp.net;;", "200@s.whatsapp.net;",
                          "100@s.whatsapp.net;", "", "", "", ""));
  EXPECT_EQ(messages[0]["system_info"], JsonOf(R"(["Ann"])"));
  EXPECT_EQ(messages[1]["system_info"], JsonOf(R"(["100", ""])"));
  EXPECT_EQ(messages[2]["system_info"], JsonOf(R"(["200", "Ann"])"));
  EXPECT_EQ(messages[3]["system_info"], JsonOf(R"(["200", "Ann"])"));
  EXPECT_TRUE(messages[4].isMember("sys_info"));
  EXPECT_EQ(messages[5]["subgroup_subject"], JsonOf(R"(["x", "y"])"));
  EXPECT_EQ(messages[6]["parent_group_name"], "last");
}

TEST_F(AndroidWhatsApp, MapsTypesAndSendStatesInAGroup) {
  // Type, status and whether the owner sent it; then the kind and the status that the host gets.
  const std::vector<std::array<std::string, 3>> cases = {
      {"42, 1, 0", "66", "1"},   {"43, 0, 1", "65", "1"},    {"42, 2, 0", "64", "0"},
      {"20, 2, 1", "6", "0"},    {"0, 0, 1", "0", "0"},      {"0, 7, 1", "0", "1"},
      {"13, 7, 1", "3", "7"},    {"11, 0, 1", "42", "0"},    {"9, 13, 1", "4", "0"},
      {"NULL, 2, 1", "-1", "1"}, {"'x', 'y', 1", "-1", "0"}, {"1 << 32, 5, 0", "-1", "0"}};
  std::string rows = R"(UPDATE jid SET raw_string = '1@g.us' WHERE _id = 1;
      CREATE TABLE message_view_once_media (message_row_id INTEGER, state INTEGER);
      INSERT INTO message_view_once_media VALUES (1, 1), (2, 0);)";
  for (const auto& row : cases)
    rows += "INSERT INTO message (message_type, status, from_me) VALUES (" + row[0] + ");";

  const Json::Value messages = Messages(Newer(rows));

  ASSERT_EQ(messages.size(), cases.size());
  for (Json::ArrayIndex i = 0; i < messages.size(); ++i) {
    EXPECT_EQ(messages[i]["universal_type"].asString(), cases[i][1]) << cases[i][0];
    EXPECT_EQ(messages[i]["send_status"].asString(), cases[i][2]) << cases[i][0];
  }
}

TEST_F(AndroidWhatsApp, SplitsLongChatsAndListsOnlyWhatItWrote) {
  const auto request =
      RequestFor(Newer(Series(10001) + "INSERT INTO message (message_type) SELECT 0 FROM n"));
  const std::string stem = "messages_" + Hash(kAnn);
  BlockOutput(stem + "_1.json");

  const Outcome outcome = RunHandler(request);

  EXPECT_EQ(outcome.answer, QX_ANALYSE_ERROR);
  EXPECT_THAT(FileNames(outcome.result["chat_sessions"][0]["msg_file_list"]), ElementsAre(stem + "_2.json"));
  EXPECT_THAT(Column(MessagesOf(outcome.result), "row_id"), ElementsAre("10001"));
  EXPECT_THAT(FileBytes(TempPath(stem + "_2.json")), Not(HasSubstr("\r")));
  EXPECT_THAT(LogText(), HasSubstr(stem + "_1.json, file open fail, "));
}

TEST_F(AndroidWhatsApp, TellsNoMessagesFromMessagesThatCannotBeRead) {
  const Outcome other = RunHandler(RequestFor(MakeDatabase("other.db", "CREATE TABLE other (a)")));
  EXPECT_EQ(other.answer, QX_SQL_PREPARE_ERROR);
  EXPECT_EQ(other.result, JsonOf(R"({"chat_sessions": [], "size": 0})"));
  EXPECT_THAT(LogText(), HasSubstr("3 [GetChatList]("));

  const std::pair<std::string, int32_t> cases[] = {
      {Newer("ALTER TABLE jid DROP COLUMN type", "a.db"), QX_OK},
      {Newer("ALTER TABLE chat DROP COLUMN subject", "b.db"), QX_SQL_PREPARE_ERROR},
      {Newer("ALTER TABLE message DROP COLUMN status", "c.db"), QX_SQL_PREPARE_ERROR},
      {Older("ALTER TABLE messages DROP COLUMN status", "d.db"), QX_SQL_PREPARE_ERROR}};
  for (const auto& [database, code] : cases) {
    const Outcome outcome = RunHandler(RequestFor(database));
    EXPECT_EQ(outcome.answer, code) << database;
    EXPECT_THAT(outcome.kinds, ElementsAre(20));
  }
}

TEST_F(AndroidWhatsApp, ReportsADatabaseThatIsDamagedOrEncrypted) {
  const auto database = Newer(Series(2000) +
                              "INSERT INTO message (text_data) SELECT 'Message ' || i FROM n;"
                              "CREATE INDEX message_chat_id_index ON message (chat_row_id, _id)");
  DamageLastRows(database, "message");
  const Outcome damaged = RunHandler(RequestFor(database));
  EXPECT_EQ(damaged.answer, QX_SQL_STEP_ERROR);
  EXPECT_EQ(MessagesOf(damaged.result)[0]["content"], "Message 1");

  const Outcome encrypted = RunHandler(RequestFor(MakeFile("msgstore.db.crypt14", Bytes(4096, 'x'))));
  EXPECT_EQ(encrypted.answer, QX_OPEN_DB_ERROR);
  EXPECT_THAT(encrypted.kinds, IsEmpty());
  EXPECT_THAT(LogLines(), testing::Contains("3 WhatsApp primary database open fail"));
}

TEST_F(AndroidWhatsApp, WritesNothingAfterAStop) {
  const auto request = RequestFor(Newer("INSERT INTO message (message_type) VALUES (0), (0)"), 25);
  StopAtRow("AS send_date", 2);

  const Outcome outcome = Run(request);

  EXPECT_EQ(outcome.answer, QX_STOPPED);
  EXPECT_THAT(outcome.kinds, IsEmpty());
  EXPECT_FALSE(PathExists(TempPath("messages_" + Hash(kAnn) + ".json")));
  EXPECT_EQ(LogLines().back(), "1 WhatsAppBusinessDataPackage stoped!");
}

TEST(WhatsAppJavaBlobs, GiveOnlyWhatIsWholeWhenCutShort) {
  const Bytes owner = Bytes(93, '\0') + JavaText("1") + JavaText(std::string(200, '7'));
  EXPECT_EQ(whatsapp::ParseOwnerFile(owner), std::string(200, '7'));
  for (size_t size = 0; size < owner.size(); ++size)
    EXPECT_EQ(whatsapp::ParseOwnerFile(owner.substr(0, size)), "");

  const Bytes media = MediaDescription();
  for (size_t size = 0; size < media.size(); ++size) {
    EXPECT_EQ(whatsapp::ExtractMediaPathFromThumbBlob(media.substr(0, size)), "");
  }
  EXPECT_EQ(whatsapp::ExtractMediaPath("\xFFMedia/WhatsApp cut"), "Media/WhatsApp cut");
  EXPECT_EQ(whatsapp::ExtractMediaPath("Media/WhatsApp"), "");

  std::vector<std::string> texts;
  const Bytes list = JavaList({"one", "two"});
  whatsapp::ParseJavaStringArray(list.substr(0, list.size() - 1), texts);
  whatsapp::ParseJavaString(Bytes("head|\1\0\0\0\0\0\0\4long", 17), texts);
  whatsapp::ParseJavaString("head|\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFFshort", texts);
  EXPECT_THAT(texts, ElementsAre("one", "long"));
}

}  // namespace
}  // namespace qx::test
