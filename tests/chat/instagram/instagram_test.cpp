#include "common/json.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr int32_t kKind = 28;

std::string Thread(const std::string& id, const std::string& archive) {
  return "INSERT INTO threads VALUES (" + SqlText(id) + ", " + SqlBlob(Archive(archive)) + ");";
}

std::string Message(const std::string& thread, const std::string& archive) {
  return "INSERT INTO messages VALUES ('m', " + SqlText(thread) + ", " + SqlBlob(Archive(archive)) +
         ", NULL);";
}

// Messages without an archive.
std::string Messages(const std::string& thread, int count) {
  return Series(count) + "INSERT INTO messages SELECT 'm' || i, " + SqlText(thread) + ", NULL, NULL FROM n;";
}

class Instagram : public HostTest {
 protected:
  Request RequestFor(const std::string& rows) {
    Request request = NewRequest(32).Primary("instagram_message_db_path", MakeDatabase("7.db", R"(
        CREATE TABLE threads (thread_id TEXT, metadata BLOB);
        CREATE TABLE messages (message_id TEXT, thread_id TEXT, archive BLOB, row_id INTEGER PRIMARY KEY);)" +
                                                                                                   rows));
    request.json["instagram_account_id"] = "7";
    return request;
  }

  Json::Value Chats(const std::string& rows) { return PackageNew(RequestFor(rows), kKind)["instagram_chat"]; }

  struct ContentCase {
    std::string content;
    std::string expected;
  };
  void ExpectContents(const std::vector<ContentCase>& cases) {
    std::string rows;
    for (const auto& each : cases) {
      rows += Message("t", R"({"IGDirectPublishedMessageContent*content": )" + each.content + "}");
    }
    Json::Value messages = ReadChunks(Chats(rows)[0]["msg_file_list"]);
    ASSERT_EQ(messages.size(), cases.size());
    for (Json::ArrayIndex i = 0; i < messages.size(); ++i) {
      messages[i].removeMember("message_id");
      messages[i].removeMember("row_id");
      EXPECT_EQ(messages[i], JsonOf(cases[i].expected)) << cases[i].content;
    }
  }
};

TEST_F(Instagram, DescribesChatsByTheirArchives) {
  const std::string users = R"("NSArray<IGUser *>*users": [
      {"fullName": "Ann", "pk": "1", "profilePicUrl": "http://ann", "unseen_count": {"$object": 2}}, 5, null,
      {"fullName": "Bob", "pk": "2", "unseen_count": {"$object": 3}}])";
  const std::string group = R"("id<IGDirectThreadGroupMetadataProviding>groupMetadata": {
      "NSString*customName": "Hike", "IGDirectThreadGroupPhotoIdentifier*groupPhotoIdentifier": {
        "IGDirectThreadGroupImageSpecifier*groupImageSpecifier": {
          "IGImageURL*remoteImageURL": {"url": {"NS.relative": "http://hike"}}}}})";
  const auto request = RequestFor(Thread("pair", "{" + users + "," + group + "}") +
                                  Thread("group", R"({"BOOLisGroup": true,)" + users + "," + group + "}") +
                                  Thread("bare", R"({"BOOLisGroup": true})") +
                                  "INSERT INTO threads VALUES ('broken', 'bplist00'), (NULL, NULL);");

  EXPECT_EQ(PackageNew(request, kKind), JsonOf(R"({"account_id": "7", "instagram_chat": [
      {"chat_id": "pair", "session_type": 0, "session_name": "Bob", "pk": "2", "profilePicUrl": "", "unseen_count": 3},
      {"chat_id": "group", "session_type": 1, "session_name": "Hike", "group_image_url": "http://hike",
       "unseen_count": 3, "group_members": [{"fullName": "Ann", "pk": "1", "profilePicUrl": "http://ann"},
                                            {"fullName": "Bob", "pk": "2", "profilePicUrl": ""}]},
      {"chat_id": "bare", "session_type": 1}, {"chat_id": "broken"}, {"chat_id": null}]})"));
}

TEST_F(Instagram, NamesTheSenderExceptInOneToOneChats) {
  SetTimeZone("JST-9");
  const auto from = [](const std::string& sender, const std::string& time) {
    return R"({"IGDirectPublishedMessageMetadata*metadata": {"NSString*senderPk": ")" + sender +
           R"(", "NSDate*serverTimestamp": )" + time + "}}";
  };
  const auto chats =
      Chats(Thread("pair", "{}") + Message("pair", from("7", R"({"NS.time": 86401.9})")) +
            Message("gone", from("8", "{}")) + Message("gone", from("7", R"({"NS.time": 1e300})")) +
            Message("gone", from("7", "null")) + Messages("gone", 1));

  EXPECT_EQ(ReadChunks(chats[0]["msg_file_list"]), JsonOf(R"([
      {"message_id": "m", "row_id": 1, "type": -1, "is_from_me": 1, "send_date": "2001-01-02 09:00:01"}])"));
  EXPECT_EQ(ReadChunks(chats[1]["msg_file_list"]), JsonOf(R"([
      {"message_id": "m", "row_id": 2, "type": -1, "is_from_me": 0, "sender_pk": "8", "send_date": "2001-01-01 09:00:00"},
      {"message_id": "m", "row_id": 3, "type": -1, "is_from_me": 1, "sender_pk": "7"},
      {"message_id": "m", "row_id": 4, "type": -1, "is_from_me": 1, "sender_pk": "7"},
      {"message_id": "m1", "row_id": 5}])"));
}

TEST_F(Instagram, ReadsTextsNoticesAndCalls) {
  const auto activity = [](const std::string& subtype, const std::string& fields) {
    return R"({"codedSubtype": "SUBTYPE_THREAD_ACTIVITY", "IGDirectThreadActivityAnnouncement*threadActivity":
               {"codedSubtype": ")" +
           subtype + "\"," + fields + "}}";
  };
  const auto call = [&](int event, const std::string& flag) {
    return activity("SUBTYPE_VOIP", R"("IGDirectVideoCallEventTypevoipEventType": )" + std::to_string(event) +
                                        ", \"" + flag + "\": true");
  };
  ExpectContents({
      {R"({"codedSubtype": "SUBTYPE_TEXT", "NSString*string": "Zoë"})", R"({"type": 0, "text": "Zoë"})"},
      {R"({"codedSubtype": "SUBTYPE_TEXT"})", R"({"type": 0, "text": ""})"},
      {R"({"codedSubtype": "SUBTYPE_LIKE"})", R"({"type": 82})"},
      {R"({"codedSubtype": "SUBTYPE_NEW"})", R"({"type": -1})"},
      {R"({"codedSubtype": "SUBTYPE_POLL_MESSAGE", "IGDirectPollMessageXMA*pollMessage": {"adminMessageText": "Vote"}})",
       R"({"type": 13, "text": "Vote"})"},
      {R"({"codedSubtype": "SUBTYPE_POLL_MESSAGE", "IGDirectPollMessageXMA*pollMessage": {}})",
       R"({"type": -1})"},
      {activity("SUBTYPE_ACTION", R"("NSString*actionLogTitle": "Ann left")"),
       R"({"type": 13, "text": "Ann left"})"},
      {call(1, "BOOLthreadHasAudioOnlyCall"), R"({"type": 9, "call_type": "start_call"})"},
      {call(4, "BOOLthreadHasAudioOnlyCall"), R"({"type": 9, "call_type": "missed_call"})"},
      {call(4, "BOOLdidJoin"), R"({"type": 10, "call_type": "end_call"})"},
  });
}

TEST_F(Instagram, ReadsMedia) {
  const auto media = [](const std::string& fields) {
    return R"({"codedSubtype": "SUBTYPE_MEDIA", "IGDirectPublishedMessageMedia*media": {)" + fields + "}}";
  };
  const auto kept = [&](const std::string& holder) {
    return media(
        R"("codedSubtype": "SUBTYPE_PERMANENT_MEDIA", "IGDirectPublishedMessagePermanentMedia*permanentMedia": )" +
        holder);
  };
  const auto limited = [&](int mode, const std::string& holder) {
    return media(
        R"("codedSubtype": "SUBTYPE_VISUAL_MEDIA", "IGDirectPublishedMessageVisualMediaInfo*visualMedia":
                    {"IGDirectVisualMessageViewModeviewMode": )" +
        std::to_string(mode) + R"(, "IGDirectPublishedMessageVisualMedia*media": )" + holder + "}");
  };
  const std::string video = R"({"codedSubtype": "SUBTYPE_VIDEO", "IGVideo*video": {"videoDuration": 12.345,
      "videoVersions": [{"$dictionary": {"type": "hd", "url": "http://1"}}, {"$dictionary": {"url": "http://2"}}]}})";
  const std::string audio =
      R"({"NSUIntegerdurationMs": 3200, "NSURL*playbackURL": {"NS.relative": "http://a"}})";
  const std::string voice = R"({"codedSubtype": "SUBTYPE_AUDIO", "IGDirectAudio*audio": )";
  ExpectContents({
      {kept(R"({"codedSubtype": "SUBTYPE_PHOTO", "IGPhoto*photo": {"imageVersions": [
                {"height": 4, "width": 3.5, "url": {"NS.relative": "http://p"}}, {"height": 1}, {"width": 1e300, "url": {}}]}})"),
       R"({"type": 1, "view_mode": "keep_in_chat", "images_url": [
           {"height": 4.0, "width": 3.5, "image_url": "http://p"}, {"height": 0.0, "width": 0.0, "image_url": ""}]})"},
      {limited(1, R"({"codedSubtype": "SUBTYPE_PHOTO", "IGPhoto*photo": {"imageVersions": []}})"),
       R"({"type": 1, "view_mode": "allow_replay", "images_url": null})"},
      {kept(R"({"codedSubtype": "SUBTYPE_PHOTO"})"), R"({"type": 1, "view_mode": "keep_in_chat"})"},
      {limited(0, video),
       R"({"type": 3, "view_mode": "view_once", "duration": 12.345000267028809, "video_url": "http://1"})"},
      {limited(-1, voice + audio + "}"), R"({"type": -1, "view_mode": "keep_in_chat"})"},
      {limited(0, "null"), R"({"type": -1})"},
      {kept(voice + R"({"IGAudio*audio": )" + audio + "}}"),
       R"({"type": 2, "duration": 3200, "audio_url": "http://a"})"},
      {kept(voice + audio + "}"), R"({"type": 2, "duration": 3200, "audio_url": "http://a"})"},
      {kept(voice + R"({"IGAudio*audio": null}})"), R"({"type": 2})"},
      {media(R"("codedSubtype": "SUBTYPE_THIRD_PARTY_ANIMATED_MEDIA", "IGGiphyGIFModel*gif": {
          "NSDictionary<IGGiphyImageQualityKey *, IGGiphyImageModel *>*imageModels": {"$dictionary": {
            "high": {"IGGiphyGIFModelModeConfig*gifConfig": {"NSString*url": "gif"},
                     "IGGiphyGIFModelModeConfig*mp4Config": {"NSString*url": "mp4"},
                     "IGGiphyGIFModelModeConfig*webpConfig": {"NSString*url": "webp"}},
            "low": {"IGGiphyGIFModelModeConfig*gifConfig": {"NSString*url": "small"}}}}})"),
       R"({"type": 6, "images_url": ["mp4", "webp", "gif", "small"]})"},
  });
}

TEST_F(Instagram, ReadsSharedItems) {
  const auto shared = [](const std::string& type, const std::string& items) {
    return R"({"codedSubtype": "SUBTYPE_XMA", "IGDirectXMA*xma": {"contentType": ")" + type +
           R"(", "xmaItems": [)" + items + "]}}";
  };
  ExpectContents({
      {shared("xma_link", R"({"titleText": "First", "previewURL": {"NS.relative": "http://1"}},
                             {"titleText": "T", "subtitleText": "S", "headerTitleText": "H", "previewURL": {},
                              "targetURL": {"NS.relative": "http://t"}})"),
       R"({"type": 30, "title_text": "T", "sub_title_text": "S", "header_title_text": "H", "target_url": "http://t",
           "images_url": ["http://1", ""]})"},
      {shared("xma_media_share", ""), R"({"type": 30})"},
      {shared("xma_clip", "null"), R"({"type": 3})"},
      {shared("xma_story", "{}"),
       R"({"type": 6, "title_text": "", "sub_title_text": "", "header_title_text": "", "target_url": ""})"},
  });
}

TEST_F(Instagram, ReportsMessagesWhoseThreadIsGoneInFilesOfTheFolder) {
  const auto chats = Chats(Messages("z", 10001) + Messages("../../x", 1) + Thread("live", "{}"));

  EXPECT_THAT(Column(chats, "chat_id"), ElementsAre("live", "../../x", "z"));
  EXPECT_THAT(Column(chats, "tag"), ElementsAre("", "deleted", "deleted"));
  const Json::Value& files = chats[1]["msg_file_list"];
  EXPECT_EQ(files[0], TempPath(FileNames(files).at(0)));
  EXPECT_THAT(Column(ReadChunks(files), "message_id"), ElementsAre("m1"));
  EXPECT_THAT(FileNames(chats[2]["msg_file_list"]),
              ElementsAre("instagram_messages_z_1.json", "instagram_messages_z_2.json"));
}

// SQLite keeps whatever type was written, and an id written as bytes is the id of its text.
TEST_F(Instagram, ReadsIdsStoredAsBytes) {
  const auto chats = Chats(R"(
      INSERT INTO threads VALUES (CAST('t' AS BLOB), NULL);
      INSERT INTO messages VALUES (CAST('m1' AS BLOB), 't', NULL, NULL), ('m2', CAST('t' AS BLOB), NULL, NULL),
                                  ('m3', CAST('gone' AS BLOB), NULL, NULL);)");

  EXPECT_THAT(Column(chats, "chat_id"), ElementsAre("t", "gone"));
  EXPECT_THAT(Column(ReadChunks(chats[0]["msg_file_list"]), "message_id"), ElementsAre("m1", "m2"));
  EXPECT_THAT(Column(ReadChunks(chats[1]["msg_file_list"]), "message_id"), ElementsAre("m3"));
}

// A thread id written as a whole number, in a column that keeps it so, is the id of its digits.
TEST_F(Instagram, PlacesTheMessagesOfAThreadWhoseIdIsStoredAsANumber) {
  const auto chats = Chats(R"(
      DROP TABLE threads;
      CREATE TABLE threads (thread_id, metadata BLOB);
      INSERT INTO threads VALUES (34.0, NULL), (35, NULL);
      INSERT INTO messages VALUES ('m1', '34', NULL, NULL), ('m2', '35', NULL, NULL);)");

  ASSERT_EQ(chats.size(), 2);
  EXPECT_THAT(Column(ReadChunks(chats[0]["msg_file_list"]), "message_id"), ElementsAre("m1"));
  EXPECT_THAT(Column(ReadChunks(chats[1]["msg_file_list"]), "message_id"), ElementsAre("m2"));
}

// NULL names no thread, not even one whose id is NULL or empty; such messages share the chat of the empty id.
TEST_F(Instagram, ReportsMessagesThatNameNoThreadOnce) {
  const auto chats = Chats(R"(
      INSERT INTO threads VALUES (NULL, NULL), ('t', NULL);
      INSERT INTO messages VALUES ('m1', NULL, NULL, NULL), ('m2', '', NULL, NULL), ('m3', 't', NULL, NULL);)");

  ASSERT_THAT(Column(chats, "chat_id"), ElementsAre("", "t", ""));
  EXPECT_FALSE(chats[0].isMember("msg_file_list"));
  EXPECT_THAT(Column(ReadChunks(chats[1]["msg_file_list"]), "message_id"), ElementsAre("m3"));
  EXPECT_THAT(Column(ReadChunks(chats[2]["msg_file_list"]), "message_id"), ElementsAre("m1", "m2"));
  EXPECT_EQ(chats[2]["tag"], "deleted");
}

TEST_F(Instagram, AStopDoesNotTakeUnreadThreadsForDeletedOnes) {
  const auto request =
      RequestFor(Thread("a", "{}") + Thread("b", "{}") + Thread("c", "{}") + Messages("a", 1) +
                 Messages("b", 1) + Messages("c", 1) + Messages("gone", 1));
  StopAtRow("FROM threads", 2);

  const Outcome outcome = RunNew(request);

  EXPECT_EQ(outcome.answer, QX_STOPPED);
  EXPECT_THAT(outcome.kinds, ElementsAre(kKind));
  EXPECT_EQ(outcome.result["instagram_chat"],
            JsonOf(R"([{"chat_id": "a", "session_type": 0}, {"chat_id": "b"}, {"chat_id": "c"},
                       {"chat_id": "gone", "tag": "deleted"}])"));
  EXPECT_THAT(LogLines(), testing::IsSupersetOf({"1 IosInstagramDataPackage::GetChatInfo stoped!",
                                                 "1 IosInstagramDataPackage::GetMessageInfo stoped!"}));
}

TEST_F(Instagram, AStopKeepsTheMessagesBeforeIt) {
  const auto request = RequestFor(Messages("a", 3) + Messages("b", 1));
  StopAtRow("archive", 3);

  const Outcome outcome = RunNew(request);

  EXPECT_EQ(outcome.answer, QX_STOPPED);
  const Json::Value& chats = outcome.result["instagram_chat"];

  EXPECT_THAT(Column(ReadChunks(chats[0]["msg_file_list"]), "message_id"), ElementsAre("m1", "m2"));
  EXPECT_FALSE(chats[1].isMember("msg_file_list"));
}

TEST_F(Instagram, DamageDoesNotTakeUnreadThreadsForDeletedOnes) {
  const auto request =
      RequestFor(Series(2000) + "INSERT INTO threads SELECT i, NULL FROM n;" + Messages("2000", 1));
  DamageLastRows(SourcePath("7.db"), "threads");

  const auto outcome = RunNew(request);

  EXPECT_EQ(outcome.answer, QX_SQL_STEP_ERROR);
  const Json::Value& chats = outcome.result["instagram_chat"];
  EXPECT_THAT(chats[chats.size() - 1].getMemberNames(), ElementsAre("chat_id", "msg_file_list"));
}

TEST_F(Instagram, TellsNoChatsFromMessagesThatCannotBeRead) {
  const auto request = RequestFor("");
  EXPECT_EQ(PackageNew(request, kKind), JsonOf(R"({"account_id": "7", "instagram_chat": null})"));

  RunSql(SourcePath("7.db"), Thread("a", "{}") + "ALTER TABLE messages DROP COLUMN archive");
  const auto outcome = RunNew(request);
  EXPECT_EQ(outcome.answer, QX_SQL_PREPARE_ERROR);
  EXPECT_THAT(Column(outcome.result["instagram_chat"], "chat_id"), ElementsAre("a"));
}

}  // namespace
}  // namespace qx::test
