#include "chat/wechat/wechatfixture.h"

namespace qx::test::wechat {
namespace {

class WechatAccount : public WechatTest {
 protected:
  Json::Value WithPicture(const std::string& user_name, std::string_view json) {
    Json::Value object = JsonOf(json);
    const std::string path = "share/" + kAccount + "/session/headImg/" + Md5Hex(user_name) + ".pic";
    object["head_img"] = path;
    object["head_backup"] = InBackup("AppDomainGroup-group.com.tencent.xin", path);
    return object;
  }

  Json::Value WithFile(const std::string& user_name, Json::Value chat) {
    chat["msg_file_list"].append(
        TempPath("messages_" + kAccount.substr(0, 3) + "_" + Md5Hex(user_name) + ".json"));
    return chat;
  }

  Json::Value ExpectedChat(const std::string& user_name, std::string_view json) {
    return WithFile(user_name, WithPicture(user_name, json));
  }

  static Bytes Setting(const std::string& key, const std::string& text) {
    const Bytes value = Varint(text.size()) + text;
    return Varint(key.size()) + key + Varint(value.size()) + value;
  }
  void AddSettings(const std::string& user_name, const Bytes& settings) {
    AddBackupFile(kApp, "Documents/MMappedKV/mmsetting.archive." + user_name,
                  "size" + Varint(999) + settings);
  }
};

TEST_F(WechatAccount, ListsEachChatOnceFromTheFirstSourceThatKnowsIt) {
  AddContact("wxid_ann", 3, ProtoBytes(1, "Ann Lee") + ProtoBytes(2, "annlee") + ProtoBytes(3, "Ann"));
  AddSession("wxid_ann");
  AddBackupDatabase(kApp, InAccount("/DB/message_1.sqlite"),
                    "PRAGMA journal_mode = WAL;" + ChatTable("wxid_ann", {{1, "live", 1, 0}}));
  AddSessionFile("wxid_ann", Contact("wxid_ann", "Ann Lee") + Message(1, "wxid_owner", "live"));
  AddSessionFile("wxid_bob", Contact("wxid_bob", "Bob", ProtoBytes(2, "bobray") + ProtoBytes(6, "Bobby")) +
                                 Message(4, "wxid_bob", "from a file"));
  AddBackupFile(kApp, InAccount("/session/data/ab/cdef.bak"), Contact("wxid_nobody", "Nobody"));
  AddLevel(0, Cell("wxid_ann", Contact("wxid_ann", "Ann Lee") + Message(2, "wxid_ann", "recovered")) +
                  Cell("wxid_cy", Contact("wxid_cy", "Cy") + Message(5, "wxid_cy", "from the store")));
  Sql("index", R"(INSERT INTO fts_username_id VALUES ('wxid_ann', 1), ('wxid_cy', 2), ('wxid_dee', 3);
      INSERT INTO fts_message_table_0 VALUES (1, 1, 1, 'live'), (1, 2, 2, 'recovered'), (1, 1, 3, 'indexed'),
                                             (3, 10, 7, 'later'), (3, 9, 6, 'earlier'), (3, 11, NULL, ''))");
  const auto settings =
      MakeFile("settings", Plist(R"({"$objects": ["$null", {}, "wxid_owner", "Olive", "", "555"]})"));

  const Json::Value result = Package(WechatRequest().Primary("user_file_path", settings), kKind);

  Json::Value expected = JsonOf(R"({"size": 1, "is_exist": true, "wechat_users": [
      {"wx_id": "wxid_owner", "wx_name": "Olive", "phone": "555", "chatsession_size": 4}]})");
  Json::Value& user = expected["wechat_users"][0];
  user["user_md5"] = kAccount;
  user["friend_list_file"] = TempPath(kAccount + "_friend_list.json");
  Json::Value& chats = user["ChatSessions"];
  chats.append(ExpectedChat("wxid_ann", R"({"id": "wxid_ann", "is_group": "0", "name": "Ann"})"));
  chats.append(
      ExpectedChat("wxid_bob", R"({"id": "wxid_bob", "is_group": "0", "name": "Bobby", "tag": "deleted"})"));
  chats.append(
      ExpectedChat("wxid_cy", R"({"id": "wxid_cy", "is_group": "0", "name": "Cy", "tag": "deleted"})"));
  chats.append(ExpectedChat("wxid_dee", R"({"id": "wxid_dee", "is_group": "0", "tag": "deleted"})"));
  ASSERT_EQ(result, expected);

  EXPECT_EQ(Messages(chats[0]), JsonOf(R"([
      {"msg_local_id": "1", "MesLocalID": "1", "data_time": "01-01-1970 00:00:01", "is_from_other": "0",
       "content_type": "0", "text": "live", "send_state": "0"},
      {"msg_local_id": "2", "MesLocalID": "2", "data_time": "01-01-1970 00:00:02", "is_from_other": "1",
       "content_type": "0", "text": "recovered", "send_state": "0", "tag": "deleted"},
      {"msg_local_id": "1", "data_time": "01-01-1970 00:00:03", "is_from_other": "1",
       "content_type": "0", "text": "indexed", "raw_text": "indexed", "tag": "deleted"}])"));
  EXPECT_THAT(Column(Messages(chats[1]), "text"), ElementsAre("from a file"));
  EXPECT_THAT(Column(Messages(chats[2]), "text"), ElementsAre("from the store"));
  EXPECT_THAT(Column(Messages(chats[3]), "text"), ElementsAre("earlier", "later"));

  Json::Value friends;
  friends.append(WithPicture("wxid_ann", R"({"id": "annlee", "name": "Ann", "alias_name": "Ann Lee"})"));
  friends.append(
      WithPicture("wxid_bob", R"({"id": "bobray", "name": "Bob", "alias_name": "Bobby", "tag": "deleted"})"));
  friends.append(WithPicture("wxid_cy", R"({"id": "wxid_cy", "name": "Cy", "tag": "deleted"})"));
  friends.append(JsonOf(R"({"id": "wxid_dee", "tag": "deleted"})"));
  EXPECT_EQ(Friends(user), friends);
}

TEST_F(WechatAccount, ReportsAnEmptyAccountAndRemovesAnEarlierRecovery) {
  const std::string leftover = TempPath("lsm_data_" + kAccount + ".db");
  WriteFile(leftover, "old");

  Json::Value user = User();

  EXPECT_EQ(FileBytes(user["friend_list_file"].asString()), "null");
  user.removeMember("friend_list_file");
  user.removeMember("user_md5");
  EXPECT_EQ(
      user,
      JsonOf(R"({"wx_id": "", "wx_name": "", "phone": "", "ChatSessions": null, "chatsession_size": 0})"));
  EXPECT_FALSE(PathExists(leftover));
}

TEST_F(WechatAccount, FindsTheOwnerInTheBackupAndNamesTheirOwnChat) {
  AddSession("wxid_owner");
  AddSettings("wxid_other", Setting("86", "wxid_other"));
  const Bytes settings = Setting("12", "x") + Setting("86", "wxid_owner") + Setting("88", "Olive");
  AddSettings("wxid_owner", settings + Setting("91", "555") + Setting("88", "too late"));

  const Json::Value user = User();
  EXPECT_EQ(user["phone"], "555");
  EXPECT_EQ(user["ChatSessions"][0]["name"], "Olive");

  AddSettings("wxid_owner", settings + "\x80");
  EXPECT_EQ(User()["wx_name"], "Olive");
  EXPECT_THAT(LogText(), HasSubstr("2 fali parse mmseting.archive.{wxid} file "));

  EXPECT_EQ(User(WechatRequest().Primary("user_file_path", MakeFile("unreadable", "x")))["wx_id"], "");
}

TEST_F(WechatAccount, ListsOnlyPeopleAsFriends) {
  for (const auto& [name, type] : {std::pair("friend", 3),
                                   {"removed", 4},
                                   {"stranger", 2},
                                   {"filehelper", 3},
                                   {"Filehelper", 3},
                                   {"gh_news", 3},
                                   {"12@chatroom", 3}}) {
    AddContact(name, type, "");
  }
  const Json::Value friends = Friends(User());
  EXPECT_THAT(Column(friends, "id"), ElementsAre("Filehelper", "friend", "removed"));
  EXPECT_THAT(Column(friends, "tag"), ElementsAre("", "", "deleted"));
}

TEST_F(WechatAccount, ListsOfficialAccountsOnlyWithTheirDatabaseAndSubscriptionsAlways) {
  for (const char* name : {"gh_news", "qqmail", "brandsessionholder", ""}) AddSession(name);
  AddContact("gh_news", 3, ProtoBytes(1, "News"));
  Sql("subscriptions", R"(INSERT INTO SessionTable VALUES ('gh_news'), ('gh_quiet');
      INSERT INTO BrandTimeline VALUES ('gh_news', 1, '<msg><appmsg><mmreader><category><item><title>T</title>
        <digest>D</digest></item></category></mmreader></appmsg></msg>'),
        ('gh_news', NULL, '<a>open'), ('gh_news', NULL, '<other/>'))");
  EXPECT_TRUE(User()["ChatSessions"].isNull());

  const Json::Value user =
      User(WechatRequest().Primary("brandmsg_file_path", Sql("official", ChatTable("gh_news", {{1, "hi"}}))));

  ASSERT_EQ(user["chatsession_size"], 1);
  EXPECT_EQ(user["ChatSessions"][0],
            WithFile("gh_news", JsonOf(R"({"id": "gh_news", "is_group": "0", "name": "News"})")));
  EXPECT_EQ(user["SubscribeSessions"], JsonOf(R"([
      {"sessionId": "gh_news", "name": "News", "contents": [
        {"date_time": "01-01-1970 00:00:01", "text": "T\nD\n", "content_type": "0", "is_from_other": "1"},
        {"text": "<a>open", "content_type": "0", "is_from_other": "1"},
        {"content_type": "0", "is_from_other": "1"}]},
      {"sessionId": "gh_quiet", "contents": null}])"));
}

TEST_F(WechatAccount, RecoversOfficialAccountsWhoseDatabaseIsEmpty) {
  AddLevel(0, Cell("gh_news", Contact("gh_news", "News") + Message(1, "gh_news", "kept")));

  const Json::Value user = User(WechatRequest().Primary("brandmsg_file_path", MakeFile("official", "")));

  ASSERT_THAT(Column(user["ChatSessions"], "name"), ElementsAre("News"));
  EXPECT_THAT(Column(Messages(user["ChatSessions"][0]), "text"), ElementsAre("kept"));
}

TEST_F(WechatAccount, TakesTheKeyOfALiveChatFromItsSessionPath) {
  Sql("sessions", "INSERT INTO SessionAbstract VALUES ('wxid_new', '/session/data/" +
                      Md5Hex("wxid_old").insert(2, "/") + "')");
  Sql("messages", ChatTable("wxid_old", {{1, "hi"}}));
  AddSessionFile("wxid_old", Contact("wxid_old", "Old"));

  const Json::Value chats = User()["ChatSessions"];

  ASSERT_THAT(Column(chats, "id"), ElementsAre("wxid_new"));
  EXPECT_THAT(Column(Messages(chats[0]), "text"), ElementsAre("hi"));
}

TEST_F(WechatAccount, StoredKeysAndTheAccountIdSteerNeitherSqlNorPaths) {
  Sql("sessions",
      R"(INSERT INTO SessionAbstract VALUES ('wxid_ann', '/session/data/../\..\a`''b'), ('wxid_bob', '/x'))");
  Sql("messages", R"(CREATE TABLE "Chat_..\..\a`'b" AS
      SELECT 1 MesLocalID, 1 CreateTime, 'odd' Message, 1 Type, NULL Des, 5 Status;)" +
                      ChatTable("wxid_bob", {{1, "hi"}}));
  AddLevel(0, Cell("wxid_cy", Contact("wxid_cy", "Cy")));

  for (const char* account : {"%", "../x' OR ''='"}) {
    const Json::Value user = User(WechatRequest().Info("wechat_account_id", account));
    ASSERT_THAT(Column(user["ChatSessions"], "id"), ElementsAre("wxid_ann", "wxid_bob"));
    const Json::Value& chat = user["ChatSessions"][0];
    EXPECT_EQ(Messages(chat)[0]["is_from_other"], "");
    EXPECT_EQ(Messages(chat)[0]["send_state"], "1");
    EXPECT_EQ(Messages(user["ChatSessions"][1])[0]["text"], "hi");
    for (const Json::Value& path : {chat["msg_file_list"][0], user["friend_list_file"]}) {
      EXPECT_EQ(NativePath(path.asString()).parent_path(), NativePath(temp()));
    }
  }
}

TEST_F(WechatAccount, CountsAllSourcesTowardsAFullFile) {
  AddChat("wxid_ann", {});
  Sql("messages",
      Series(9999) + "INSERT INTO Chat_" + Md5Hex("wxid_ann") + " SELECT i, i, 'x', 1, 1, 2 FROM n");
  AddLevel(0, Cell("wxid_ann", Message(10000, "", "last")) + Cell("wxid_ann", Message(10001, "", "over")));

  const Json::Value files = User()["ChatSessions"][0]["msg_file_list"];

  const std::string stem = "messages_" + kAccount.substr(0, 3) + "_" + Md5Hex("wxid_ann");
  ASSERT_THAT(FileNames(files), ElementsAre(stem + "_1.json", stem + "_2.json"));
  EXPECT_THAT(Column(ReadJsonFile(files[1])["content"], "text"), ElementsAre("over"));
}

TEST_F(WechatAccount, RefusesARequestThatLacksAnInput) {
  for (const auto& [object, key] : {std::pair("primary_file_object", "msg_file_path"),
                                    {"primary_file_object", "fts_file_path"},
                                    {"second_file_objects", "fts_file_path"},
                                    {"primary_file_object", "sub_content_file"},
                                    {"primary_file_object", "manifest_file_path"},
                                    {"other_info", "wechat_account_id"}}) {
    Request request = WechatRequest();
    request.json[object].removeMember(key);
    const Outcome outcome = RunHandler(request);
    EXPECT_EQ(outcome.answer, QX_PARAM_ERROR) << key;
    EXPECT_THAT(outcome.kinds, IsEmpty());
  }
}

TEST_F(WechatAccount, DeliversOnlyWhereTheChatsCanDoWithoutASource) {
  AddChat("wxid_ann", {{1, "hi"}});
  const std::string other = Sql("other", "CREATE TABLE other (a)");
  const std::string text = MakeFile("text", std::string(200, 'x'));
  const struct {
    const char* key;
    std::string source;
    int32_t answer;
    bool delivers;
  } cases[] = {
      {"session_file_path", other, QX_SQL_PREPARE_ERROR, false},
      {"contact_file_path", other, QX_SQL_PREPARE_ERROR, false},
      {"fts_file_path", other, QX_SQL_PREPARE_ERROR, false},
      {"manifest_file_path", other, QX_SQL_PREPARE_ERROR, false},
      {"msg_file_path", text, QX_OPEN_DB_ERROR, false},
      {"manifest_file_path", SourcePath("missing"), QX_OK, true},
      {"sub_session_file", other, QX_SQL_PREPARE_ERROR, true},
      {"brandmsg_file_path", text, QX_SQL_PREPARE_ERROR, true},
  };
  for (const auto& [key, source, answer, delivers] : cases) {
    const Outcome outcome = RunHandler(WechatRequest().Primary(key, source));
    EXPECT_EQ(outcome.answer, answer) << key;
    EXPECT_EQ(outcome.result["wechat_users"][0]["chatsession_size"] == 1, delivers) << key;
  }

  // The search index's messages: the only copy of those that the app deleted.
  const Outcome outcome = RunHandler(WechatRequest().Seconds("fts_file_path", {text}));
  EXPECT_EQ(outcome.answer, QX_OPEN_DB_ERROR);
  EXPECT_THAT(outcome.kinds, IsEmpty());
  EXPECT_THAT(LogText(), HasSubstr("ERROR CODE : 1105, fail Open "));
}

TEST_F(WechatAccount, GoesOnAfterAChatThatCannotBeReadAndFails) {
  AddSession("wxid_odd");
  Sql("messages", "CREATE TABLE Chat_" + Md5Hex("wxid_odd") + " (a)");
  AddChat("wxid_ann", {{1, "hi"}});

  const Outcome outcome = RunHandler(WechatRequest());

  EXPECT_EQ(outcome.answer, QX_SQL_PREPARE_ERROR);
  EXPECT_THAT(Column(outcome.result["wechat_users"][0]["ChatSessions"], "id"), ElementsAre("wxid_ann"));
  EXPECT_THAT(LogText(), HasSubstr("ERROR CODE : 1106"));
}

TEST_F(WechatAccount, TellsAMissingMessageDatabaseFromAnUnreadableOne) {
  const std::string path = AddBackupFile(kApp, InAccount("/DB/message_2.sqlite"), std::string(200, 'x'));
  EXPECT_EQ(RunHandler(WechatRequest()).answer, QX_SQL_PREPARE_ERROR);

  RemoveFile(path);
  EXPECT_EQ(RunHandler(WechatRequest()).answer, QX_OK);
}

TEST_F(WechatAccount, DamagedContactsCostNamesButNoMessages) {
  Sql("contacts", "CREATE INDEX by_name ON Friend (userName);" + Series(2000) +
                      "INSERT INTO Friend (userName, type) SELECT 'wxid_' || i, 3 FROM n");
  DamageLastRows(SourcePath("contacts"), "Friend");
  AddChat("wxid_2000", {{1, "hi"}});
  AddChat("1@chatroom", {{1, "wxid_2000:\nhello"}});

  const Outcome outcome = RunHandler(WechatRequest());

  EXPECT_EQ(outcome.answer, QX_SQL_STEP_ERROR);
  const Json::Value& chats = outcome.result["wechat_users"][0]["ChatSessions"];
  EXPECT_THAT(Column(Messages(chats[0]), "text"), ElementsAre("hi"));
  EXPECT_THAT(Column(Messages(chats[1]), "from_id"), ElementsAre("wxid_2000"));
}

TEST_F(WechatAccount, DeliversNothingAfterAStopDuringRecovery) {
  AddLevel(0, Cell("wxid_cy", Contact("wxid_cy", "Cy") + Message(1, "wxid_cy", "hi")));
  const Request request = WechatRequest();
  StopAtRow("FROM Files");

  const Outcome outcome = Run(request);

  EXPECT_EQ(outcome.answer, QX_STOPPED);
  EXPECT_THAT(outcome.kinds, IsEmpty());
  EXPECT_THAT(LogLines(), testing::Contains("1 ParseLsmData stoped!"));
  EXPECT_EQ(LogLines().back(), "1 IOSWechatDataPackage stoped!");
  EXPECT_FALSE(PathExists(TempPath(kAccount + "_friend_list.json")));
}

}  // namespace
}  // namespace qx::test::wechat
