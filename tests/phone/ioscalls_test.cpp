#include "common/backup.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

class IosCalls : public HostTest {
 protected:
  static constexpr int32_t kKind = 3;

  std::string MakeHistory(const std::string& folder, const std::string& script) {
    return MakeDatabase(folder + "/CallHistory.storedata", R"(
        CREATE TABLE ZCALLRECORD (Z_PK INTEGER PRIMARY KEY, ZANSWERED INTEGER, ZCALLTYPE INTEGER, ZDATE TIMESTAMP,
                                  ZADDRESS VARCHAR, ZORIGINATED INTEGER, ZDURATION FLOAT, ZLOCATION VARCHAR,
                                  ZSERVICE_PROVIDER VARCHAR, ZUNIQUE_ID VARCHAR, ZLOCALPARTICIPANTUUID BLOB);
        )" + script);
  }

  Request RequestFor(const std::string& live) const { return NewRequest(13).Primary("call_file_path", live); }

  Request WithAddressBook(Request request) const {
    return request.Primary("contact_file_path", address_book_).Primary("contact_image_file_path", images_);
  }

  const std::string address_book_ = MakeDatabase("AddressBook.sqlitedb", R"(
      CREATE TABLE ABPerson (ROWID INTEGER PRIMARY KEY, First TEXT, Last TEXT, Middle TEXT);
      CREATE TABLE ABMultiValue (record_id INTEGER, property INTEGER, value TEXT);
      INSERT INTO ABPerson VALUES (1, 'Ann', 'Lee', 'M'), (2, 'Bob', '', NULL);
      INSERT INTO ABMultiValue VALUES (1, 3, '+86 138-0000-0000'), (2, 3, '555');)");
  const std::string images_ = MakeDatabase("AddressBookImages.sqlitedb", R"(
      CREATE TABLE ABFullSizeImage (record_id INTEGER, data BLOB);
      CREATE TABLE ABThumbnailImage (record_id INTEGER, data BLOB);
      INSERT INTO ABFullSizeImage VALUES (1, X'01');
      INSERT INTO ABThumbnailImage VALUES (1, X'02');)");
};

TEST_F(IosCalls, NamesCallsAndThenTheAddressesOfDeletedOnes) {
  SetTimeZone("JST-9");
  const auto live = MakeHistory("live", R"(
      INSERT INTO ZCALLRECORD VALUES
        (1, 1, 8, 600000000.5, CAST('(138) 0000-0000' AS BLOB), 0, 12.5, '', 'com.apple.Telephony', 'U1', X'0102');
      CREATE TABLE ZHANDLE (Z_PK INTEGER PRIMARY KEY, ZVALUE VARCHAR);
      CREATE TABLE Z_2REMOTEPARTICIPANTHANDLES (Z_2REMOTEPARTICIPANTCALLS, Z_3REMOTEPARTICIPANTHANDLES);
      INSERT INTO ZHANDLE VALUES (7, '13800000000'), (8, CAST('555' AS BLOB));
      INSERT INTO Z_2REMOTEPARTICIPANTHANDLES VALUES (1, 7);)");
  Json::Value expected = JsonOf(R"({"size": 2, "call_records": [
      {"answered": 1, "call_type": 8, "datetime": "01-06-2020 19:40:00", "address": "13800000000", "flags": 0,
       "duration": 12.5, "location": "", "service_provider": "com.apple.Telephony", "uuid": "U1", "belong": "AQI=",
       "is_deleted": 0, "first": "Ann", "last": "Lee", "middle": "M", "connect_type": 0},
      {"address": "555", "first": "Bob", "tag": "deleted", "connect_type": 2}]})");
  expected["call_records"][0]["image_path"] = TempPath("1.jpg");
  expected["call_records"][0]["thumb_path"] = TempPath("1.thumb");

  EXPECT_EQ(Package(WithAddressBook(RequestFor(live)), kKind), expected);

  const Request without_images = RequestFor(live).Primary("contact_file_path", address_book_);
  EXPECT_THAT(Column(Package(without_images, kKind)["call_records"], "first"), ElementsAre("", ""));
}

TEST_F(IosCalls, TellsConnectedFromUnansweredAndMissed) {
  const auto live = MakeHistory("live", R"(
      INSERT INTO ZCALLRECORD (ZORIGINATED, ZDURATION)
      VALUES (1, 3), (0, -3), (1, 0), (0, 0), (NULL, NULL), (2, 3), (1, 1e-14))");

  EXPECT_THAT(Column(Package(RequestFor(live), kKind)["call_records"], "connect_type"),
              ElementsAre("0", "0", "1", "2", "2", "", ""));
}

TEST_F(IosCalls, ReadsOlderSchemasAndRefusesAnUnknownOne) {
  const auto live =
      MakeHistory("live", "INSERT INTO ZCALLRECORD (ZLOCATION, ZUNIQUE_ID) VALUES ('Oslo', 'U')");
  const auto without = [&](const std::string& column) {
    RunSql(live, "ALTER TABLE ZCALLRECORD DROP COLUMN " + column);
    return RunHandler(RequestFor(live));
  };

  EXPECT_THAT(Column(without("ZLOCALPARTICIPANTUUID").result["call_records"], "location"),
              ElementsAre("Oslo"));
  const auto oldest = without("ZSERVICE_PROVIDER");
  EXPECT_EQ(oldest.answer, QX_OK);
  EXPECT_EQ(oldest.result["call_records"], JsonOf(R"([{"uuid": "U", "is_deleted": 0, "connect_type": 2}])"));
  const auto unknown = without("ZUNIQUE_ID");
  EXPECT_EQ(unknown.answer, QX_SQL_PREPARE_ERROR);
  EXPECT_THAT(unknown.kinds, IsEmpty());
  EXPECT_EQ(LogLines().back(), "1 type 13 QXDataPackage end");
}

// The addresses of deleted calls and the names are lookups that may be missing, but not damaged unnoticed.
TEST_F(IosCalls, DeliversWhatADamagedLookupStillHoldsAndFails) {
  const std::string handles = R"(
      INSERT INTO ZCALLRECORD (ZADDRESS) VALUES ('555');
      CREATE TABLE ZHANDLE (Z_PK INTEGER PRIMARY KEY, ZVALUE VARCHAR);
      CREATE TABLE Z_2REMOTEPARTICIPANTHANDLES (Z_2REMOTEPARTICIPANTCALLS, Z_3REMOTEPARTICIPANTHANDLES);
      )" + Series(2000) + "INSERT INTO ZHANDLE (ZVALUE) SELECT 'gone ' || i FROM n";
  const auto damaged_handles = MakeHistory("handles", handles);
  DamageLastRows(damaged_handles, "ZHANDLE");
  const auto names = MakeDatabase("names/AddressBook.sqlitedb", R"(
      CREATE TABLE ABPerson (ROWID INTEGER PRIMARY KEY, First TEXT, Last TEXT, Middle TEXT);
      CREATE TABLE ABMultiValue (record_id INTEGER, property INTEGER, value TEXT);
      )" + Series(2000) + "INSERT INTO ABMultiValue SELECT i, 3, 'number ' || i FROM n");
  DamageLastRows(names, "ABMultiValue");

  const Request requests[] = {
      RequestFor(damaged_handles),
      RequestFor(MakeHistory("live", handles))
          .Primary("contact_file_path", names)
          .Primary("contact_image_file_path", images_),
  };
  for (const Request& request : requests) {
    const Outcome outcome = Run(request);
    EXPECT_EQ(outcome.answer, QX_PACKAGE_ERROR) << LogText();
    EXPECT_THAT(Column(outcome.result["call_records"], "address"), testing::Contains("555"));
    EXPECT_THAT(Column(outcome.result["call_records"], "address"), testing::Contains("gone 1"));
    EXPECT_EQ(RunHandler(request).answer, QX_SQL_STEP_ERROR);
  }
}

TEST_F(IosCalls, TagsCallsThatOnlyAnOlderCopyHolds) {
  Configure("ios", "callhistory", "ZCALLRECORD", {"ZUNIQUE_ID:unique"});
  const auto live = MakeHistory("live", "INSERT INTO ZCALLRECORD (ZUNIQUE_ID) VALUES ('a')");
  const auto older = MakeHistory("older", "INSERT INTO ZCALLRECORD (ZUNIQUE_ID) VALUES ('a'), ('b')");

  const Json::Value result = Package(RequestFor(live).Seconds("call_files_path", {older}), kKind);

  EXPECT_THAT(Column(result["call_records"], "tag"), ElementsAre("", "deleted"));
  EXPECT_EQ(Package(RequestFor(MakeHistory("empty", "")), kKind), JsonOf(R"({"size": 0})"));
}

class IosVoicemail : public IosCalls {
 protected:
  static constexpr int32_t kKind = 15;

  const std::string voicemail_ = MakeDatabase("voicemail.db", R"(
      CREATE TABLE voicemail (ROWID INTEGER PRIMARY KEY, date INTEGER, sender TEXT, duration INTEGER);
      INSERT INTO voicemail VALUES (0, NULL, '', NULL), (5, 1578307200, '555', 17);)");
  Request request_ = WithAddressBook(
      NewRequest(20).Primary("voice_mail_file_path", voicemail_).Info("has_sub_dir", "1").Param(backup()));
};

TEST_F(IosVoicemail, NamesTheSenderAndFindsTheRecordingInEitherLayout) {
  const std::string id = GetBackupFileId("HomeDomain", "Library/Voicemail/5.amr");
  Json::Value expected = JsonOf(R"({"size": 2, "voice_mail_items": [
      {"ROWID": 0, "sender": ""},
      {"ROWID": 5, "datetime": "01-06-2020 10:40:00", "duration": 17, "sender": "555", "first": "Bob"}]})");
  Json::Value& recording = expected["voice_mail_items"][1]["media_backup"];

  recording = JoinPath(backup(), id.substr(0, 2), id);
  EXPECT_EQ(Package(request_, kKind), expected);
  recording = JoinPath(backup(), id);
  EXPECT_EQ(Package(request_.Info("has_sub_dir", "0"), kKind), expected);
}

TEST_F(IosVoicemail, RefusesAnIncompleteRequest) {
  Request no_layout = request_;
  no_layout.json["other_info"].removeMember("has_sub_dir");
  Request no_images = request_;
  no_images.json["primary_file_object"].removeMember("contact_image_file_path");

  for (const auto& [request, complaint] :
       {std::pair(no_layout, "No primary file."), std::pair(no_images, "No primary file."),
        std::pair(request_.Param(""), "No backup folder.")}) {
    EXPECT_EQ(RunHandler(request).answer, QX_PARAM_ERROR);
    EXPECT_THAT(LogLines().back(), testing::EndsWith(complaint));
  }
}

}  // namespace
}  // namespace qx::test
