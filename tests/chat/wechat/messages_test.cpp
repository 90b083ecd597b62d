#include "chat/wechat/wechatfixture.h"

namespace qx::test::wechat {
namespace {

struct Case {
  std::string body;
  std::string_view fields;  // with "..._path" as the file's folder and name
  int type = 1;
  int is_from_other = 1;
};

class WechatMessages : public WechatTest {
 protected:
  // Every case is message 7 of the chat.
  void ExpectFields(const std::string& user_name, const std::vector<Case>& cases) {
    std::vector<Row> rows;
    for (const Case& each : cases) rows.push_back({7, each.body, each.type, each.is_from_other});
    AddChat(user_name, rows);

    const Json::Value messages = Messages(User()["ChatSessions"][0]);

    ASSERT_EQ(messages.size(), cases.size());
    for (Json::ArrayIndex i = 0; i < messages.size(); ++i) {
      EXPECT_EQ(messages[i], Expected(user_name, cases[i])) << cases[i].body;
    }
  }

  static std::string App(const std::string& children) {
    return "<msg><appmsg>" + children + "</appmsg></msg>";
  }

 private:
  Json::Value Expected(const std::string& user_name, const Case& each) {
    Json::Value message =
        JsonOf(R"({"msg_local_id": "7", "MesLocalID": "7", "data_time": "01-01-1970 00:00:07",
                                     "send_state": "0"})");
    message["is_from_other"] = std::to_string(each.is_from_other);
    const Json::Value fields = JsonOf(each.fields);
    for (const std::string& key : fields.getMemberNames()) {
      message[key] = fields[key];
      if (!key.ends_with("_path")) continue;
      std::string file = fields[key].asString();
      const std::string path = InAccount("/" + file.insert(file.find('/'), "/" + Md5Hex(user_name)));
      message[key] = path;
      message[key.substr(0, key.rfind('_')) + "_backup"] = InBackup(kApp, path);
    }
    return message;
  }
};

// clang-format off
TEST_F(WechatMessages, ReadsTextsCallsAndMedia) {
  ExpectFields("wxid_ann", {
      {"ann:\n1 < 2", R"({"content_type": "0", "text": "ann:\n1 < 2"})"},
      {"recalled", R"({"content_type": "13", "text": "recalled"})", 10000},
      {R"({"msgContent":"Call ended","a":1})", R"({"content_type": "13", "text": "Call ended"})", 64},
      {R"("msgContent":"open)", R"({"content_type": "0", "text": "\"msgContent\":\"open"})"},
      {"<img src='a'>You opened <b>it</b>", R"({"content_type": "13", "text": "You opened it"})", 10000},
      {"<mmreader><category><newitem><title>A</title><digest/></newitem><newitem><digest>B</digest></newitem>"
       "</category></mmreader>", R"({"content_type": "0", "text": "A\nB\n", "is_from_other": "1"})", 1, 0},
      {"<voipinvitemsg><invitetype>1</invitetype></voipinvitemsg><voiplocalinfo><duration>42</duration>"
       "</voiplocalinfo>", R"({"content_type": "9", "duration": "42"})"},
      {"<voipinvitemsg/>", R"({"content_type": "10", "duration": ""})"},
      {"<msg><videomsg/><img/></msg>",
       R"({"content_type": "1", "media_path": "Img/7.pic", "thumb_path": "Img/7.pic_thum"})"},
      {"<msg><voicemsg voicelength='1500'/></msg>",
       R"({"content_type": "2", "duration": "1", "media_path": "Audio/7.aud"})"},
      {"<msg><voicemsg voicelength='1501'/></msg>",
       R"({"content_type": "2", "duration": "2", "media_path": "Audio/7.aud"})"},
      {"<msg><voicemsg/><videomsg playlength='9'/></msg>",
       R"({"content_type": "3", "duration": "9", "media_path": "Video/7.mp4", "thumb_path": "Video/7.video_thum",
           "other_media_path": "Video/7_tmp.mp4", "other_thumb_path": "Video/7_tmp.video_thum"})"},
      {"<msg><location label='Mill Lane' poiname='Mill'/></msg>",
       R"({"content_type": "7", "location_info": "Mill Lane", "poiname": "Mill"})"},
      {"<msg nickname='' fullpy='bob' alias='b' bigheadimgurl='big' smallheadimgurl='small'/>",
       R"({"content_type": "8", "contact_name": "bob", "alias": "b", "bigheadimgurl": "big",
           "smallheadimgurl": "small"})"},
  });
}

TEST_F(WechatMessages, ReadsWhatIsShared) {
  const auto transfer = [](const std::string& subtype) {
    return App("<type>2000</type><wcpayinfo><feedesc>5.00</feedesc><pay_memo><![CDATA[tea]]></pay_memo>"
               "<paysubtype>" + subtype + "</paysubtype></wcpayinfo>");
  };
  const auto payment = [](const std::string& more) {
    return App("<wcpayinfo><receivertitle>RT</receivertitle><receiverdes>RD</receiverdes>"
               "<sendertitle>ST</sendertitle><senderdes>SD</senderdes>" + more + "</wcpayinfo>");
  };
  const auto link = [](const std::string& title) {
    return App("<type>5</type><title>T</title><des>D</des><url>U</url><mmreader><category><item><title>" + title +
               "</title></item></category></mmreader>");
  };
  const auto program = [](const std::string& more) {
    return "<msg><appmsg><title>T</title><weappinfo><appid>wx1</appid></weappinfo>" + more +
           "</appmsg><appinfo><appname>App</appname></appinfo></msg>";
  };
  const auto program_fields = [](const std::string& title) {
    return R"({"content_type": "30", "text": "https://mp.weixin.qq.com/mp/waerrpage?appid=wx1", "summary": "T",
               "title": ")" + title + "\"}";
  };
  ExpectFields("wxid_ann", {
      {transfer("3"), R"({"content_type": "12", "money": "5.00", "text": "tea", "wcpay_status": 0})"},
      {transfer("10"), R"({"content_type": "12", "money": "5.00", "text": "tea", "wcpay_status": 1})"},
      {transfer("9"), R"({"content_type": "12", "money": "5.00", "text": "tea", "wcpay_status": 3})"},
      {payment(""), R"({"content_type": "11", "title": "RT", "text": "RD", "wcpay_status": 0})"},
      {payment("<paysubtype>0</paysubtype>"),
       R"({"content_type": "11", "title": "ST", "text": "SD", "wcpay_status": 1})", 49, 0},
      {App("<type>6</type><carditem/>"), R"({"content_type": "16"})"},
      {App("<type>6</type><title>a.b.PDF</title><appattach><totallen>12</totallen></appattach>"),
       R"({"content_type": "4", "title": "a.b.PDF", "file_size": "12", "media_type": "4",
           "media_path": "OpenData/7.PDF"})"},
      {App("<type>6</type><title>report</title>"),
       R"({"content_type": "4", "title": "report", "media_type": "-1", "media_path": "OpenData/7.dat"})"},
      {link(""), R"({"content_type": "30", "title": "T", "summary": "D", "text": "U"})"},
      {link("Article"), R"({"content_type": "0", "text": "Article\n"})"},
      {App("<type>53</type><title>T</title><weappinfo/>"), R"({"content_type": "0", "text": "T"})"},
      {program("<des>D</des><sourcedisplayname>S</sourcedisplayname>"), program_fields("D")},
      {program("<sourcedisplayname/>"), program_fields("")},
      {program(""), program_fields("App")},
      {App("<type>99</type>"), R"({"content_type": "-1"})"},
  });
}

TEST_F(WechatMessages, RendersNotices) {
  const auto notice = [](const std::string& pattern) {
    return "<sysmsg><sysmsgtemplate><content_template><template>" + pattern + R"(</template><link_list>
        <link name="username"><memberlist><member><nickname>Ann</nickname></member></memberlist></link>
        <link name="names"><separator>, </separator><memberlist><member><nickname>Bob</nickname></member>
                                                    <member><nickname>Cy</nickname></member></memberlist></link>
        <link name="adder"><memberlist><member><nickname>Dee</nickname></member></memberlist></link>
        <link name="others"><plain>all</plain></link><link name="others"><plain>none</plain></link>
        <link name="revoke"><title>Undo</title></link>
        </link_list></content_template></sysmsgtemplate></sysmsg>)";
  };
  AddContact("wxid_ann", 3, ProtoBytes(3, "Ann"));
  ExpectFields("wxid_ann", {
      {notice("$username$ invited $names$."), R"({"content_type": "13", "text": "Ann invited Bob, Cy."})"},
      {notice("$adder$|$others$|$revoke$|$names"), R"({"content_type": "13", "text": "|all|Undo|"})"},
      {"<sysmsg/>", R"({"content_type": "13"})"},
      {App("<patMsg><records><record><templete>${wxid_ann} patted ${me}</templete></record></records></patMsg>"),
       R"({"content_type": "13", "text": "Ann patted ${me}\n"})"},
  });
}

TEST_F(WechatMessages, NamesTheSendersAndMembersOfAGroup) {
  AddContact("u1", 3, ProtoBytes(1, "Ann Lee") + ProtoBytes(3, "Ann"));
  AddContact("blank", 3, ProtoBytes(1, "") + ProtoBytes(3, "Unused"));
  AddContact("gh_news", 3, ProtoBytes(1, "News"));
  AddContact("1@chatroom", 2, "", ProtoBytes(2, "u1") + ProtoBytes(1, "u1;u2") + ProtoNumber(3, 0));
  AddContact("2@chatroom", 2, ProtoBytes(1, ""), ProtoBytes(1, "u1;" + std::string(200, 'x') + ";blank"));
  ExpectFields("1@chatroom", {
      {"u1:\n<msg><location/></msg>",
       R"({"content_type": "7", "location_info": "", "poiname": "", "from_id": "Ann Lee"})"},
      {"u2:\na:\nb", R"({"content_type": "0", "text": "a:\nb", "from_id": "u2"})"},
      {"blank:\nhi", R"({"content_type": "0", "text": "hi", "from_id": ""})"},
      {"gh_news:\nhi", R"({"content_type": "0", "text": "hi", "from_id": "gh_news"})"},
      {"2@chatroom:\nhi", R"({"content_type": "0", "text": "hi", "from_id": "Ann;Unused;"})"},
      {"To buy:\nmilk", R"({"content_type": "0", "text": "To buy:\nmilk"})", 1, 0},
      {App("<patMsg><records><recordNum>2</recordNum><record><templete>${u1} patted ${u2}</templete></record>"
           "<record><templete>${u1} and ${u1</templete></record></records></patMsg>"),
       R"({"content_type": "13", "text": "Ann patted u2\nAnn and ${u1"})"},
  });
}
// clang-format on

TEST_F(WechatMessages, LooksForTheAddressOfAnEmojiAndDropsOneWithout) {
  AddChat("wxid_ann", {{1, "<msg><emoji md5='a' cdnurl='cdn' thumburl='thumb'/></msg>"},
                       {2, "<msg><emoji md5='a' cdnurl='' thumburl='thumb'/></msg>"},
                       {3, "<msg><emoji md5='a'/></msg>"},
                       {4, "<msg><emoji md5='b'/></msg>"}});
  // Without the emoticon database, which the backup must not gain.
  EXPECT_THAT(Column(Messages(User()["ChatSessions"][0]), "url"), ElementsAre("cdn", "thumb"));

  AddBackupDatabase(kApp, InAccount("/Emoticon/DB/Emoticon.sqlite"), R"(
      CREATE TABLE Emoticon1 (MD5 TEXT, ConStrRes1 TEXT);
      INSERT INTO Emoticon1 VALUES ('a', NULL), ('a', '{"thumbUrl": "stored"}'), ('b', '[1]'))");
  const Json::Value messages = Messages(User()["ChatSessions"][0]);

  EXPECT_THAT(Column(messages, "url"), ElementsAre("cdn", "thumb", "stored"));
  EXPECT_EQ(messages[0]["content_type"], "17");
}

// SQLite keeps whatever type was written, and the app has written texts as bytes.
TEST_F(WechatMessages, ReadsTextsStoredAsBytes) {
  AddChat("wxid_ann", {});
  Sql("messages",
      "INSERT INTO Chat_" + Md5Hex("wxid_ann") + " VALUES (1, 1, CAST('<b>live</b>' AS BLOB), 1, 1, 2)");
  Sql("index", R"(INSERT INTO fts_username_id VALUES ('wxid_ann', 1);
      INSERT INTO fts_message_table_0 VALUES (1, 2, 2, CAST('indexed' AS BLOB)))");

  const Json::Value messages = Messages(User()["ChatSessions"][0]);

  EXPECT_THAT(Column(messages, "text"), ElementsAre("live", "indexed"));
  EXPECT_EQ(messages[1]["raw_text"], "indexed");
}

}  // namespace
}  // namespace qx::test::wechat
