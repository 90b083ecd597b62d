#include "common/digest.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr int32_t kKind = 0;

class AndroidContacts : public HostTest {
 protected:
  // Each of `rows` is (raw contact, kind, data1, data2, data3). `script` runs after them.
  std::string MakeContacts(const std::string& folder, const std::string& rows,
                           const std::string& script = "") {
    return MakeDatabase(folder + "/contacts2.db", R"(
        CREATE TABLE mimetypes (_id INTEGER PRIMARY KEY, mimetype TEXT);
        CREATE TABLE data (_id INTEGER PRIMARY KEY, mimetype_id INTEGER, raw_contact_id INTEGER, data1 TEXT,
                           data2 TEXT, data3 TEXT, data4 TEXT, data5 TEXT, data6 TEXT, data7 TEXT, data8 TEXT,
                           data9 TEXT, data10 TEXT, data15 TEXT);
        CREATE TEMP TABLE item (contact, kind, data1, data2, data3);
        INSERT INTO item VALUES )" + rows + R"(;
        INSERT INTO mimetypes SELECT min(rowid), 'vnd.android.cursor.item/' || kind FROM item GROUP BY kind;
        INSERT INTO data (mimetype_id, raw_contact_id, data1, data2, data3)
          SELECT (SELECT min(rowid) FROM item WHERE kind = I.kind), contact, data1, data2, data3 FROM item AS I;
        )" + script);
  }

  Request RequestFor(const std::string& live) const {
    return NewRequest(2).Primary("contact_file_path", live);
  }
  Json::Value Contacts(const std::string& live) const {
    return Package(RequestFor(live), kKind)["raw_contacts"];
  }
};

TEST_F(AndroidContacts, ReadsTheColumnsOfEveryKind) {
  const auto live = MakeContacts(
      "live", R"(
      (1, 'name', 'a', 'b', 'c'), (1, 'email_v2', 'a', 4, 'c'), (1, 'im', 'a', 3, 'c'), (1, 'nickname', 'a', 5, 'c'),
      (1, 'phone_v2', 'a', 20, 'c'), (1, 'postal-address_v2', 'a', 2, 'c'), (1, 'organization', 'a', 2, 'c'),
      (1, 'relation', 'a', 4, 'c'), (1, 'contact_event', 'a', 1, 'c'), (1, 'note', 'a', 'b', 'c'),
      (1, 'group_membership', 'a', 'b', 'c'), (1, 'website', 'a', 7, 'c'), (1, 'sip_address', 'a', 1, 'c'),
      (1, 'identity', 'a', 'b', 'c'), (2, 'vnd.someapp.profile', 'a', 'b', 'c'))",
      "UPDATE data SET data4 = 4, data5 = 5, data6 = 6, data7 = 7, data8 = 8, data9 = 9, data10 = 10");

  EXPECT_EQ(Contacts(live), JsonOf(R"([{
      "name": {"display_name": "a", "given_name": "b", "family_name": "c", "prefix": "4", "middle_name": "5",
               "suffix": "6", "full_name_style": "10"},
      "email_v2": {"address": "a", "type": "mobile", "display_name": "4"},
      "im": {"data": "a", "type": "other", "protocol": "5", "custom_protocol": "6"},
      "nickname": {"name": "a", "type": "initials"},
      "phone_v2": {"number": "a", "type": "mms", "normalized_number": "4"},
      "postal-address_v2": {"formatted_address": "a", "type": "work", "street": "4", "pobox": "5",
                            "neighborhood": "6", "city": "7", "region": "8", "postcode": "9", "country": "10"},
      "organization": {"company": "a", "type": "other", "title": "4", "department": "5", "job_description": "6",
                       "symbol": "7", "office_location": "9"},
      "relation": {"name": "a", "type": "ddmestic_partner"},
      "contact_event": {"start_date": "a", "type": "aniversary"},
      "note": {"note": "a"},
      "group_membership": {"group_row_id": "a"},
      "website": {"url": "a", "type": "other"},
      "sip_address": {"sip_address": "a", "type": "home"},
      "identity": {"identity": "a", "namespace": "b"}}])"));
}

TEST_F(AndroidContacts, KeepsTheLastItemOfAKindButPrefersStandardTypes) {
  const auto live = MakeContacts("live", R"(
      (9, 'phone_v2', 'first', 1, NULL),    (9, 'phone_v2', 'last', 2, NULL),
      (2, 'phone_v2', 'standard', 1, NULL), (2, 'phone_v2', 'custom', 0, 'Boat'),
      (3, 'phone_v2', 'custom', 0, 'Boat'), (3, 'phone_v2', 'untyped', NULL, 'Office'),
      (4, 'phone_v2', 'custom', 0, 'Car'),  (4, 'phone_v2', 'later', 0, 'Boat'),
      (5, 'phone_v2', 'bare', NULL, NULL),  (5, 'phone_v2', 'unknown', 21, 'Boat'),
      (6, 'phone_v2', 'unlabelled', 0, NULL))");

  EXPECT_EQ(Contacts(live), JsonOf(R"([
      {"phone_v2": {"number": "last", "type": "mobile"},
       "phone_v2_list": [{"number": "first", "type": "home"}, {"number": "last", "type": "mobile"}]},
      {"phone_v2": {"number": "standard", "type": "home"},
       "phone_v2_list": [{"number": "standard", "type": "home"}, {"number": "custom", "type": "Boat"}]},
      {"phone_v2": {"number": "untyped", "type": "Office"},
       "phone_v2_list": [{"number": "custom", "type": "Boat"}, {"number": "untyped", "type": "Office"}]},
      {"phone_v2": {"number": "later", "type": "Boat"},
       "phone_v2_list": [{"number": "custom", "type": "Car"}, {"number": "later", "type": "Boat"}]},
      {"phone_v2": {"number": "bare"}}])"));
}

TEST_F(AndroidContacts, ListsEveryItemOfAKindThatAContactHasMoreThanOnce) {
  const Bytes first_photo(256, 'a');
  const Bytes last_photo(300, 'b');
  // Rows 1 and 2 are the photos. Contact 2 has one item of each kind.
  const auto live = MakeContacts("live", R"(
      (1, 'photo', 'first', 0, 0), (1, 'photo', 'last', 0, 0), (1, 'name', 'Test Test', NULL, NULL),
      (1, 'phone_v2', '(631) 605-6461', 2, NULL), (1, 'phone_v2', 'unlabelled', 0, NULL),
      (1, 'phone_v2', '(631) 555-0100', 1, NULL), (1, 'group_membership', '3', 0, 0),
      (2, 'phone_v2', '+15550100', 2, NULL), (1, 'group_membership', '1', 0, 0), (2, 'group_membership', '1', 0, 0),
      (1, 'group_membership', '2', 0, 0))",
                                 "UPDATE data SET data15 = iif(_id = 1, " + SqlBlob(first_photo) + ", " +
                                     SqlBlob(last_photo) + ") WHERE _id <= 2");
  const std::string first_path = TempPath("1_" + std::to_string(Fnv1a64(first_photo)) + ".thumb");
  const std::string last_path = TempPath("2_" + std::to_string(Fnv1a64(last_photo)) + ".thumb");

  Json::Value expected = JsonOf(R"([{
      "name": {"display_name": "Test Test"},
      "phone_v2": {"number": "(631) 555-0100", "type": "home"},
      "phone_v2_list": [{"number": "(631) 605-6461", "type": "mobile"}, {"number": "(631) 555-0100", "type": "home"}],
      "group_membership": {"group_row_id": "2"},
      "group_membership_list": [{"group_row_id": "3"}, {"group_row_id": "1"}, {"group_row_id": "2"}]},
      {"phone_v2": {"number": "+15550100", "type": "mobile"}, "group_membership": {"group_row_id": "1"}}])");
  expected[0]["photo"]["photo_thumb_path"] = last_path;
  expected[0]["photo_list"][0]["photo_thumb_path"] = first_path;
  expected[0]["photo_list"][1]["photo_thumb_path"] = last_path;
  EXPECT_EQ(Contacts(live), expected);
  EXPECT_EQ(FileBytes(first_path), first_photo);
  EXPECT_EQ(FileBytes(last_path), last_photo);
}

TEST_F(AndroidContacts, ListsOnlyPhotosThatWereWritten) {
  const Bytes photo = Bytes("\n\0", 2) + Bytes(254, 'x');
  const std::string suffix = "_" + std::to_string(Fnv1a64(photo)) + ".thumb";
  const auto live =
      MakeContacts("live", "(1, 'photo', 0, 0, 0), (2, 'photo', 0, 0, 0), (3, 'photo', 0, 0, 0)",
                   "UPDATE data SET data15 = iif(_id = 1, zeroblob(255), " + SqlBlob(photo) + ")");
  BlockOutput("3" + suffix);

  const Json::Value contacts = Contacts(live);

  ASSERT_EQ(contacts.size(), 1);
  EXPECT_EQ(contacts[0]["photo"]["photo_thumb_path"], TempPath("2" + suffix));
  EXPECT_EQ(FileBytes(TempPath("2" + suffix)), photo);
}

TEST_F(AndroidContacts, ReportsContactsThatOnlyAnOlderCopyHolds) {
  Configure("android", "contact", "data", {"_id:unique", "mimetype_id", "raw_contact_id", "data1"});
  const auto live = MakeContacts("live", "(1, 'note', 'kept', 0, 0)");
  const auto older = MakeContacts("older", "(1, 'note', 'kept', 0, 0), (2, 'note', 'gone', 0, 0)");

  EXPECT_EQ(Package(RequestFor(live).Seconds("contact_files_path", {older}), kKind),
            JsonOf(R"({"raw_contacts": [{"note": {"note": "kept"}}, {"note": {"note": "gone"}}]})"));
}

TEST_F(AndroidContacts, KeepsTheLiveItemOfAKindOverOnesThatOnlyAnOlderCopyHolds) {
  Configure("android", "contact", "data",
            {"_id:unique", "mimetype_id", "raw_contact_id", "data1", "data2", "data3"});
  // Ann's number is data row 5; row 7 held her old one. Bob's live number is of a custom type, his old one
  // not. Cy is gone, with two numbers.
  const auto live = MakeContacts("live", R"(
      (1, 'phone_v2', '+15550100', 2, NULL), (2, 'phone_v2', 'boat', 0, 'Boat'))",
                                 "UPDATE data SET _id = -_id; UPDATE data SET _id = 4 - _id");
  const auto older = MakeContacts("older", R"(
      (1, 'phone_v2', '+15550100', 2, NULL), (2, 'phone_v2', 'boat', 0, 'Boat'),
      (1, 'phone_v2', '+15550199', 2, NULL), (2, 'phone_v2', 'home', 1, NULL), (3, 'phone_v2', 'first', 1, NULL),
      (3, 'phone_v2', 'last', 3, NULL))",
                                  "UPDATE data SET _id = -_id; UPDATE data SET _id = 4 - _id");

  EXPECT_EQ(Package(RequestFor(live).Seconds("contact_files_path", {older}), kKind)["raw_contacts"],
            JsonOf(R"([
      {"phone_v2": {"number": "+15550100", "type": "mobile"},
       "phone_v2_list": [{"number": "+15550100", "type": "mobile"}, {"number": "+15550199", "type": "mobile"}]},
      {"phone_v2": {"number": "boat", "type": "Boat"},
       "phone_v2_list": [{"number": "boat", "type": "Boat"}, {"number": "home", "type": "home"}]},
      {"phone_v2": {"number": "last", "type": "work"},
       "phone_v2_list": [{"number": "first", "type": "home"}, {"number": "last", "type": "work"}]}])"));
}

TEST_F(AndroidContacts, FailsForAKindThatCannotBeReadAndDeliversTheOthers) {
  const auto live = MakeContacts("live", "(1, 'name', 'Ann', 0, 0), (1, 'note', 'hi', 0, 0)",
                                 "ALTER TABLE data DROP COLUMN data10");

  const auto outcome = RunHandler(RequestFor(live));

  EXPECT_EQ(outcome.answer, QX_SQL_PREPARE_ERROR);
  EXPECT_EQ(outcome.result, JsonOf(R"({"raw_contacts": [{"note": {"note": "hi"}}]})"));
}

}  // namespace
}  // namespace qx::test
