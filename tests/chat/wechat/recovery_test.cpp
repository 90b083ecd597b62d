#include "chat/wechat/contactblobs.h"
#include "chat/wechat/contactrecord.h"
#include "chat/wechat/wechatfixture.h"

namespace qx::test::wechat {
namespace {

using namespace qx::wechat;

class WechatRecovery : public WechatTest {
 protected:
  std::string RecoveredPath() const { return TempPath("lsm_data_" + kAccount + ".db"); }
  std::vector<std::string> Recovered(const std::string& user_name,
                                     const std::string& columns = "Message") const {
    return SqlRows(RecoveredPath(),
                   "SELECT " + columns + " FROM Chat_" + Md5Hex(user_name) + " ORDER BY rowid");
  }
};

TEST_F(WechatRecovery, KeepsTheFirstRecordOfAMessageAndNamesARoomsSender) {
  const std::string room = "1@chatroom";
  const Bytes from_ann = ProtoBytes(10, "ann");
  AddSessionFile(room,
                 Contact(room, "Room") + Message(1, room, "first", from_ann + ProtoNumber(12, 1ULL << 40)));
  AddLevel(0, Cell(room, Message(1, room, "second")) + Cell(room, Message(2, room, "ann:\nnamed", from_ann)) +
                  Cell(room, Message(3, "wxid_owner", "own", from_ann)) + Cell(room, Message(4, room, "")) +
                  Cell("wxid_silent", Contact("wxid_silent", "S")) + Cell("wxid_void", ""));

  const Json::Value chats = User()["ChatSessions"];

  EXPECT_THAT(Recovered(room, "*"),
              ElementsAre("1|1|0|1|ann:\nfirst|1099511627776|0|1|1", "2|1|0|2|ann:\nnamed|NULL|0|1|1",
                          "3|0|0|3|own|NULL|0|1|1", "4|1|0|4||NULL|0|1|1"));
  EXPECT_THAT(Column(Messages(chats[0]), "text"), ElementsAre("first", "named", "own"));
  EXPECT_THAT(Recovered("wxid_silent"), IsEmpty());
  EXPECT_THAT(SqlRows(RecoveredPath(), "SELECT count(*) FROM sqlite_master WHERE type = 'table'"),
              ElementsAre("2"));
}

TEST_F(WechatRecovery, KeepsWhatComesBeforeDamageAndReadsTheNextFile) {
  const auto cell = [](int id, uint32_t stamp = 2446968) {
    return Cell("wxid_ann", Message(id, "wxid_ann", std::to_string(id)), stamp);
  };
  AddLevel(0, cell(1) + cell(90, 2211435769) + cell(91));
  AddLevel(1, cell(2, 2211435768) + cell(92).replace(44, 4, LittleEndian(0xFFFFFFF0)));
  AddLevel(2, cell(3) + cell(93).substr(0, 20));
  AddLevel(3, Cell("wxid_ann", Message(94, "", "unknown key", ProtoNumber(14, 1))) +
                  Cell("wxid_ann", ProtoBytes(2, ProtoNumber(2, 95) + "\x5A" + Varint(1ULL << 40))) +
                  cell(4));

  User();

  EXPECT_THAT(Recovered("wxid_ann"), UnorderedElementsAre("1", "2", "3", "4"));
  EXPECT_THAT(LogLines(), testing::Contains(HasSubstr("2 fali parse lsm data file ")).Times(2));
  EXPECT_THAT(LogLines(), testing::Contains(HasSubstr("3 ParseLsmData exception: ")).Times(1));
  EXPECT_THAT(LogLines(), testing::Contains(HasSubstr("0 fali parse lsm content, cell key : 77,")).Times(2));
}

TEST_F(WechatRecovery, KeepsAMessageThatIsCutAfterItsText) {
  AddLevel(0, Cell("wxid_ann", Message(1, "wxid_ann", "whole", ProtoNumber(12, 1ULL << 40).substr(0, 3))));

  User();

  EXPECT_THAT(Recovered("wxid_ann", "Message, MesSvrID"), ElementsAre("whole|NULL"));
}

TEST_F(WechatRecovery, RebuildsAChatUntilACellNamesIt) {
  AddContact("wxid_ann", 3, ProtoBytes(1, "Ann Lee"));
  AddContact("wxid_bob", 3, ProtoBytes(1, "Bobby") + ProtoBytes(3, "Bob"));
  Bytes cells;
  for (const char* name : {"", "wxid_ann", "Ann", "Too late"})
    cells += Cell("wxid_ann", Contact("wxid_ann", name));
  AddLevel(0, cells + Cell("wxid_bob", Contact("wxid_bob", "Robert")) +
                  Cell("wxid_wiped", Contact("wxid_wiped", "Wiped", Bytes(2, '\0'))));

  const Json::Value user = User();

  EXPECT_THAT(Column(user["ChatSessions"], "name"), UnorderedElementsAre("Ann", "Bobby"));
  EXPECT_THAT(Column(Friends(user), "name"), ElementsAre("Ann", "Bob"));
  EXPECT_THAT(Column(Friends(user), "tag"), ElementsAre("", ""));  // Only their chats were deleted.
}

TEST_F(WechatRecovery, TakesMembersFromTheRecordOnlyWhenTheContactsHaveNone) {
  const std::string xml = R"(<RoomData><Member UserName="ann"><DisplayName>Annie</DisplayName></Member>
                             <Member UserName="bob"/><Member UserName="cy"/></RoomData>)";
  AddContact("bob", 3, ProtoBytes(1, "Bob"));
  AddContact("3@chatroom", 2, ProtoBytes(1, "Known"),
             ProtoBytes(2, "x") + ProtoBytes(1, "bob;dee") + ProtoNumber(3, 0));
  AddSessionFile("1@chatroom", Contact("1@chatroom", "File", "", xml));
  AddLevel(0, Cell("2@chatroom", Contact("2@chatroom", "Store", "", xml)) +
                  Cell("3@chatroom", Contact("3@chatroom", "", "", xml)));

  const Json::Value user = User();

  std::map<std::string, Json::Value> members;
  for (const Json::Value& chat : user["ChatSessions"]) members[chat["name"].asString()] = chat["members"];
  EXPECT_EQ(members["File"], JsonOf(R"([{"id": "ann", "name": "Annie"}, {"id": "bob", "name": "Bob"},
                                        {"id": "cy", "name": null}])"));
  EXPECT_EQ(members["Store"], members["File"]);
  EXPECT_EQ(members["Known"], JsonOf(R"([{"id": "bob", "name": "Bob"}, {"id": "dee"}])"));
  EXPECT_THAT(Column(user["ChatSessions"], "is_group"), ElementsAre("1", "1", "1"));
  EXPECT_THAT(Column(Friends(user), "id"), ElementsAre("bob"));
}

TEST_F(WechatRecovery, AnUnreadableSessionFileStillLeadsToItsMessages) {
  AddSessionFile("wxid_ann", "too short");
  Sql("messages", ChatTable("wxid_ann", {{1, "hi"}}));

  const Json::Value chat = User()["ChatSessions"][0];

  EXPECT_FALSE(chat.isMember("id"));
  EXPECT_THAT(Column(Messages(chat), "tag"), ElementsAre("deleted"));
}

TEST_F(WechatRecovery, FailsWhenItsDatabaseCannotBeCreated) {
  AddLevel(0, Cell("wxid_ann", Message(1, "", "hi")));
  BlockOutput("lsm_data_" + kAccount + ".db");

  const Outcome outcome = RunHandler(WechatRequest());

  EXPECT_EQ(outcome.answer, QX_OPEN_DB_ERROR);
  EXPECT_THAT(outcome.kinds, IsEmpty());
  EXPECT_THAT(LogText(), HasSubstr("ERROR CODE : 1105, fali Create "));
}

TEST(WechatBlobs, ACutRecordGivesWholeFieldsOrNone) {
  const Bytes whole =
      Contact("wxid_ann", "Ann", ProtoBytes(20, "x") + ProtoNumber(17, 5) + ProtoBytes(6, "Annie"), "<a/>");
  EXPECT_EQ(ParseContactRecord(whole)->alias, "Annie");
  EXPECT_EQ(ParseContactRecord(whole)->room_xml, "<a/>");

  for (size_t size = 0; size < whole.size(); ++size) {
    const auto record = ParseContactRecord(whole.substr(0, size));
    ASSERT_EQ(record.has_value(), size >= 16) << size;
    if (!record) continue;
    EXPECT_THAT(record->alias, testing::AnyOf("", "Annie"));
    EXPECT_THAT(record->room_xml, testing::AnyOf("", "<a/>"));
  }
}

TEST(WechatBlobs, ARemarkFieldThatRunsPastTheEndIsEmpty) {
  const auto remark = ParseWechatContactRemark(ProtoBytes(1, "abc") + ProtoBytes(4, "\x1A\x01z") +
                                               ProtoBytes(2, "xy") + "\x1A\x09" + "z");
  EXPECT_EQ(remark.alias_text, "abc");
  EXPECT_EQ(remark.id_text, "xy");
  EXPECT_EQ(remark.name_text, "");
}

TEST(WechatBlobs, RoomMembersComeFromTheListOrElseFromTheXml) {
  const std::string xml = R"(<RoomData><M UserName="abc123"/><M UserName="five5"/><M UserName="abc123"/>
      <M UserName="a23456789012345678901"/><M UserName="with-dash"/></RoomData>)";
  const Bytes list = ProtoBytes(2, "owner") + ProtoBytes(1, "u1;u2");
  const std::pair<Bytes, std::vector<std::string>> cases[] = {
      {"", {}},
      {ProtoBytes(6, xml) + list + "more", {"u1", "u2"}},
      {"2" + Varint(9999) + xml + list + "more", {"u1", "u2"}},
      {ProtoBytes(6, xml) + list, {}},
      {ProtoBytes(6, xml), {"abc123", "abc123"}},
      {ProtoBytes(1, "u1") + xml + "UserName=\"unclosed", {"abc123", "abc123"}},
  };
  for (const auto& [blob, members] : cases) EXPECT_EQ(ParseChatRoomMembers(blob), members) << blob;
}

}  // namespace
}  // namespace qx::test::wechat
