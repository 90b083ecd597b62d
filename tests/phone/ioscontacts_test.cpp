#include <stdexcept>

#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr int32_t kKind = 1;

constexpr const char* kSchema = R"(
    CREATE TABLE ABPerson (ROWID INTEGER PRIMARY KEY, First TEXT, Last TEXT, Middle TEXT, Organization TEXT,
        Note TEXT, Birthday TEXT, guid TEXT, FirstPhonetic TEXT, MiddlePhonetic TEXT, LastPhonetic TEXT,
        Department TEXT, JobTitle TEXT, Nickname TEXT, Prefix TEXT, Suffix TEXT, AlternateBirthday TEXT,
        PreviousFamilyName TEXT);
    CREATE TABLE ABMultiValue (UID INTEGER PRIMARY KEY, record_id INTEGER, property INTEGER, label INTEGER,
        value TEXT, identifier INTEGER);
    CREATE TABLE ABMultiValueLabel (value TEXT);
    CREATE TABLE ABMultiValueEntry (parent_id INTEGER, key INTEGER, value TEXT);
    CREATE TABLE ABMultiValueEntryKey (value TEXT);
    INSERT INTO ABMultiValueLabel VALUES ('Home');
    INSERT INTO ABMultiValueEntryKey VALUES ('Street'), ('username');
    CREATE VIRTUAL TABLE ABPersonFullTextSearch USING fts4(tokenize=simple, First, Last, Middle, Organization,
        Note, Birthday, Phone, Email, Address, SocialProfile, URL, RelatedNames, IM, Date);)";

// Makes the search table one that only the phone can open.
constexpr const char* kUsePhoneTokenizer = R"(;
    PRAGMA writable_schema = ON;
    UPDATE sqlite_master SET sql = replace(sql, 'simple', 'ab_cf_tokenizer') WHERE name = 'ABPersonFullTextSearch';)";

class IosContacts : public HostTest {
 protected:
  std::string MakeBook(const std::string& folder, const std::string& script) {
    return MakeDatabase(folder + "/AddressBook.sqlitedb", kSchema + script);
  }

  Request RequestFor(const std::string& live) const {
    return NewRequest(11).Primary("contact_file_path", live).Primary("contact_image_file_path", images_);
  }

  static Json::Value ContactsOf(const Json::Value& result) {
    return ReadChunks(result["contact_file_path"], "contacts_info");
  }
  Json::Value Contacts(const std::string& script) {
    return ContactsOf(Package(RequestFor(MakeBook("live", script)), kKind));
  }

  const std::string images_ = MakeDatabase("AddressBookImages.sqlitedb", R"(
      CREATE TABLE ABFullSizeImage (record_id INTEGER, data BLOB);
      CREATE TABLE ABThumbnailImage (record_id INTEGER, data BLOB);
      INSERT INTO ABFullSizeImage VALUES (7, 'full');
      INSERT INTO ABThumbnailImage VALUES (7, 'small');)");
};

TEST_F(IosContacts, ReportsAPersonWithEveryKindOfItem) {
  const Json::Value contacts = Contacts(R"(
      INSERT INTO ABPerson (ROWID, First, Last, Birthday, AlternateBirthday)
        VALUES (7, 'Zoë', '', '-86400.0', 'chinese hebrew'), (8, NULL, NULL, NULL, NULL),
               (9, NULL, NULL, NULL, 'islamic-civil'), (10, NULL, NULL, NULL, 'chinese');
      INSERT INTO ABMultiValue (record_id, property, label, value) VALUES
        (7, 5, 1, NULL), (7, 13, 1, NULL), (7, 46, 1, NULL), (7, 3, 1, '555'), (7, 3, 1, '555'),
        (7, 4, NULL, 'z@example.org'), (7, 22, 9, 'example.org'), (7, 23, 1, 'Ann'), (7, 12, 1, '600000000');
      INSERT INTO ABMultiValueEntry VALUES (1, 9, 'Oslo'), (1, 1, 'Main St'), (2, 2, 'zoe');)");

  Json::Value expected = JsonOf(R"({
      "ROWID": 7, "First": "Zoë", "Last": "", "Birthday": "12-31-2000 00:00:00", "is_deleted": 0,
      "AlternateBirthday": "chinese hebrew", "alt_birthday_type": 0,
      "phone_info": [{"property": 3, "label": 1, "label_name": "Home", "value": "555", "is_deleted": 0}],
      "email_info": [{"property": 4, "label_name": "default", "value": "z@example.org", "is_deleted": 0}],
      "url_info": [{"property": 22, "label": 9, "label_name": "default", "value": "example.org", "is_deleted": 0}],
      "relate_name_info": [{"property": 23, "label": 1, "label_name": "Home", "value": "Ann", "is_deleted": 0}],
      "date_info": [{"property": 12, "label": 1, "label_name": "Home", "date": "01-06-2020 10:40:00",
                     "is_deleted": 0}],
      "address_info": [{"property": 5, "label": 1, "label_name": "Home", "UID": 1, "is_deleted": 0,
                        "entry_n_key": [{"entry": "Main St", "entry_key": "Street"}, {"entry": "Oslo"}]}],
      "im_info": [{"property": 13, "label": 1, "label_name": "Home", "UID": 2, "is_deleted": 0,
                   "entry_n_key": [{"entry": "zoe", "entry_key": "username"}]}],
      "social_info": [{"property": 46, "label": 1, "label_name": "Home", "UID": 3, "is_deleted": 0}]})");
  expected["image_path"] = TempPath("7.jpg");
  expected["thumb_path"] = TempPath("7.thumb");
  EXPECT_EQ(contacts[0], expected);
  EXPECT_EQ(contacts[1], JsonOf(R"({"ROWID": 8, "is_deleted": 0, "alt_birthday_type": 3,
                                    "phone_info": null, "email_info": null, "url_info": null})"));
  EXPECT_THAT(Column(contacts, "alt_birthday_type"), ElementsAre("0", "3", "1", "2"));
  EXPECT_EQ(FileBytes(TempPath("7.thumb")), "small");
}

TEST_F(IosContacts, WritesAThousandToAFile) {
  EXPECT_EQ(Package(RequestFor(MakeBook("empty", "")), kKind), JsonOf(R"({"contact_num": 0})"));

  const auto live = MakeBook("live", Series(1001) + "INSERT INTO ABPerson (ROWID) SELECT i FROM n");
  const Json::Value result = Package(RequestFor(live), kKind);

  EXPECT_EQ(result["contact_num"], 1001);
  ASSERT_THAT(FileNames(result["contact_file_path"]),
              ElementsAre("QXDataPackage_Contact_1.json", "QXDataPackage_Contact_2.json"));
  EXPECT_EQ(ReadJsonFile(result["contact_file_path"][0])["size"], 1000);
  EXPECT_EQ(ReadJsonFile(result["contact_file_path"][1])["size"], 1);
}

TEST_F(IosContacts, TagsWhatOnlyAnOlderCopyHolds) {
  Configure("ios", "contact", "ABPerson", {"ROWID:unique", "First"});
  Configure("ios", "contact", "ABMultiValue", {"UID:unique", "record_id", "property", "value"});
  RunSql(config_database(), "INSERT INTO index_field_info VALUES ('contact', 'ABPerson', 'First')");
  const auto live = MakeBook("live", R"(
      INSERT INTO ABPerson (ROWID, First) VALUES (1, 'Ann');
      INSERT INTO ABMultiValue (UID, record_id, property, value) VALUES (9, 1, 3, '111');)");
  const auto older = MakeBook("older", R"(
      INSERT INTO ABPerson (ROWID, First) VALUES (1, 'Ann'), (2, 'Bob');
      INSERT INTO ABMultiValue (UID, record_id, property, value) VALUES (1, 1, 3, '111'), (2, 1, 3, '222');)");

  const Json::Value contacts =
      ContactsOf(Package(RequestFor(live).Seconds("contact_files_path", {older}), kKind));

  EXPECT_THAT(Column(contacts, "tag"), ElementsAre("", "deleted"));
  EXPECT_THAT(Column(contacts[0]["phone_info"], "tag"), ElementsAre("", "deleted"));
  EXPECT_THAT(SqlRows(TempPath("AddressBook.sqlitedb"), "SELECT name FROM sqlite_master"),
              testing::Contains("ABPersonFirst_index"));
}

// The phone gives the UID of a deleted item to the next new one, but never a guid or a person's ROWID.
TEST_F(IosContacts, TheSampleConfigurationBringsBackEveryItemOfADeletedPerson) {
  UseSampleConfiguration();
  const std::string items_as_the_phone_keeps_them = R"(
      DROP TABLE ABMultiValue;
      CREATE TABLE ABMultiValue (UID INTEGER PRIMARY KEY, record_id INTEGER, property INTEGER, identifier INTEGER,
          label INTEGER, value TEXT, guid TEXT NOT NULL DEFAULT (ab_generate_guid()), UNIQUE(guid));)";
  const auto older = MakeBook("older", items_as_the_phone_keeps_them + R"(
      INSERT INTO ABPerson (ROWID, First, guid) VALUES (1, 'Ann', 'p1'), (2, 'Bob', 'p2');
      INSERT INTO ABMultiValue (UID, record_id, property, value, guid) VALUES
        (1, 1, 3, '111', 'm1'), (2, 2, 3, '222', 'm2'), (3, 2, 4, 'bob@example.org', 'm3');)");
  // Bob and his items are deleted, and then Ann is given a number.
  const auto live = MakeBook("live", items_as_the_phone_keeps_them + R"(
      INSERT INTO ABPerson (ROWID, First, guid) VALUES (1, 'Ann', 'p1');
      INSERT INTO ABMultiValue (UID, record_id, property, value, guid) VALUES
        (1, 1, 3, '111', 'm1'), (2, 1, 3, '333', 'm4');)");

  const Outcome outcome = Run(RequestFor(live).Seconds("contact_files_path", {older}));
  const Json::Value contacts = ContactsOf(outcome.result);

  EXPECT_EQ(outcome.answer, QX_OK) << LogText();
  EXPECT_THAT(Column(contacts, "First"), ElementsAre("Ann", "Bob"));
  EXPECT_THAT(Column(contacts, "tag"), ElementsAre("", "deleted"));
  EXPECT_THAT(Column(contacts[0]["phone_info"], "value"), UnorderedElementsAre("111", "333"));
  EXPECT_THAT(Column(contacts[0]["phone_info"], "tag"), ElementsAre("", ""));
  EXPECT_THAT(Column(contacts[1]["phone_info"], "value"), ElementsAre("222"));
  EXPECT_THAT(Column(contacts[1]["email_info"], "value"), ElementsAre("bob@example.org"));
  EXPECT_THAT(Column(contacts[1]["email_info"], "tag"), ElementsAre("deleted"));
}

// A company is known by its organization alone, and the search index still holds its row after it is deleted.
TEST_F(IosContacts, TheSampleConfigurationBringsBackADeletedPersonWithEveryName) {
  UseSampleConfiguration();
  const std::string items = R"(
      DROP TABLE ABMultiValue;
      CREATE TABLE ABMultiValue (UID INTEGER PRIMARY KEY, record_id INTEGER, property INTEGER, identifier INTEGER,
          label INTEGER, value TEXT, guid TEXT NOT NULL, UNIQUE(guid));
      INSERT INTO ABPerson (ROWID, First, guid) VALUES (1, 'Ann', 'p1');
      INSERT INTO ABPersonFullTextSearch (docid, Middle, Organization, Note, Phone)
        VALUES (2, 'M', 'Apple Inc.', 'Support', '1-800-MY-APPLE +18006927753');)";
  const auto older = MakeBook("older", items + R"(
      INSERT INTO ABPerson (ROWID, Middle, Organization, Note, JobTitle, Nickname, guid)
        VALUES (2, 'M', 'Apple Inc.', 'Support', 'Helper', 'Fruit', 'p2');
      INSERT INTO ABMultiValue (UID, record_id, property, value, guid) VALUES (1, 2, 3, '1-800-MY-APPLE', 'm1');)");
  const auto live = MakeBook("live", items);

  const Outcome outcome = Run(RequestFor(live).Seconds("contact_files_path", {older}));
  const Json::Value contacts = ContactsOf(outcome.result);

  EXPECT_EQ(outcome.answer, QX_OK) << LogText();
  ASSERT_EQ(contacts.size(), 2U);
  for (const auto& [name, value] :
       {std::pair("Middle", "M"), std::pair("Organization", "Apple Inc."), std::pair("Note", "Support"),
        std::pair("JobTitle", "Helper"), std::pair("Nickname", "Fruit"), std::pair("tag", "deleted")}) {
    EXPECT_EQ(contacts[1][name].asString(), value) << name;
  }
}

TEST_F(IosContacts, MakesContactsOfItemsWhosePersonIsGone) {
  const Json::Value contacts = Contacts(R"(
      INSERT INTO ABMultiValue VALUES (1, 4, 3, 1, '555', 0), (2, 4, 12, NULL, '600', NULL),
                                      (3, 4, 46, NULL, NULL, NULL), (4, 5, 99, 1, 'x', 0);
      INSERT INTO ABMultiValueEntry VALUES (3, 2, 'bob');)");

  EXPECT_EQ(contacts, JsonOf(R"([
      {"tag": "deleted", "email_info": null, "url_info": null,
       "phone_info": [{"UID": 1, "record_id": 4, "property": 3, "identifier": 0, "label": 1, "value": "555",
                       "label_name": "Home", "tag": "deleted"}],
       "date_info": [{"UID": 2, "record_id": 4, "property": 12, "value": "600", "label_name": "default",
                      "tag": "deleted"}],
       "social_info": [{"UID": 3, "record_id": 4, "property": 46, "label_name": "default", "tag": "deleted",
                        "entry_n_key": [{"entry": "bob", "entry_key": "username"}]}]},
      {"tag": "deleted", "phone_info": null, "email_info": null, "url_info": null}])"));
}

TEST_F(IosContacts, RebuildsAContactFromTheSearchIndexWhateverItsTokenizer) {
  const std::string row = R"(
      INSERT INTO ABPersonFullTextSearch (First, Phone, Email, URL, RelatedNames, Address, IM, SocialProfile)
      VALUES ('Cy', '12 5551 5551 ', 'c@x', 'x.org', 'Di', '  1 Main St ', 'cy1', 'cy2'))";
  const Json::Value expected = JsonOf(R"([{
      "First": "Cy", "Last": "", "Middle": "", "Organization": "", "Note": "", "tag": "deleted",
      "phone_info": [{"property": 3, "value": "5551", "label_name": "default", "tag": "deleted"}],
      "email_info": [{"property": 4, "value": "c@x", "label_name": "default", "tag": "deleted"}],
      "url_info": [{"property": 22, "value": "x.org", "label_name": "default", "tag": "deleted"}],
      "relate_name_info": [{"property": 23, "value": "Di", "label_name": "default", "tag": "deleted"}],
      "address_info": [{"property": 5, "label_name": "default", "tag": "deleted",
                        "entry_n_key": [{"entry_key": "Street", "entry": "1 Main St "}]}],
      "im_info": [{"property": 13, "label_name": "default", "tag": "deleted", "entry_n_key": [
          {"entry_key": "service", "entry": "default"}, {"entry_key": "username", "entry": "cy1"}]}],
      "social_info": [{"property": 44, "label_name": "default", "tag": "deleted", "entry_n_key": [
          {"entry_key": "service", "entry": "default"}, {"entry_key": "username", "entry": "cy2"}]}]}])");

  EXPECT_EQ(ContactsOf(Package(RequestFor(MakeBook("stock", row)), kKind)), expected);
  EXPECT_EQ(Contacts(row + kUsePhoneTokenizer), expected);
}

TEST_F(IosContacts, RecoversOnlyPlausibleRowsThatAreNotKnownAlready) {
  const Json::Value contacts = Contacts(std::string(R"(
      INSERT INTO ABPerson (ROWID, First) VALUES (1, 'Living'), (2, 'New owner of the id');
      INSERT INTO ABMultiValue (record_id, property, value) VALUES (1, 3, '1111'), (50, 3, '2222');
      INSERT INTO ABPersonFullTextSearch (docid, First, Phone, Email, URL, Birthday) VALUES
        (1, 'Living', '1111 +11111', NULL, NULL, NULL),   (2, 'Old owner', '3333', NULL, NULL, NULL),
        (3, 'Same number', '1111', NULL, NULL, NULL),     (4, 'Same as orphan', '2222', NULL, NULL, NULL),
        (5, 'Living', '4444', NULL, NULL, NULL),          (6, 'No number', NULL, 'a@x', NULL, NULL),
        (7, 'Letters', 'abcd', NULL, NULL, NULL),         (8, 'Bad mail', '5555', 'a@x b', NULL, NULL),
        (9, 'Bad URL', '5555', NULL, 'x.org y', NULL),    (10, 'Birthday', '5555', NULL, NULL, 'May'),
        (11, 'No values', '12 345', NULL, NULL, NULL),    (12, 'Spaced', '55' || char(160) || '66', NULL, NULL, NULL),
        (13, 'Twin', '3333', NULL, NULL, NULL))") +
                                        kUsePhoneTokenizer);

  EXPECT_THAT(Column(contacts, "First"),
              ElementsAre("Living", "New owner of the id", "", "Old owner", "Living", "Spaced", "Twin"));
}

TEST_F(IosContacts, MergesIndexRowsOfOneName) {
  const Json::Value contacts = Contacts(R"(
      INSERT INTO ABPersonFullTextSearch (First, Phone, Email, IM, Address) VALUES
        ('Cy', 'abcd 1111', 'a@x', 'one', NULL), ('Cy', '1111 efgh 22 3333', 'a@x b@x', 'one two', 'Elm St'),
        ('Cy', '1111 efgh 22 3333', 'a@x b@x', 'one two', NULL), ('Cy', '3333 4444', 'b@x', NULL, NULL))");

  ASSERT_EQ(contacts.size(), 1);
  EXPECT_THAT(Column(contacts[0]["phone_info"], "value"), ElementsAre("abcd", "1111", "3333", "4444"));
  EXPECT_THAT(Column(contacts[0]["email_info"], "value"), ElementsAre("a@x", "b@x"));
  ASSERT_EQ(contacts[0]["im_info"].size(), 2);
  EXPECT_EQ(contacts[0]["im_info"][1], JsonOf(R"({"entry_n_key": [
      {"property": 13, "value": "two", "label_name": "default", "tag": "deleted"}]})"));
  EXPECT_FALSE(contacts[0].isMember("address_info"));
}

TEST_F(IosContacts, CallsBackWithAnEmptyTextAfterTheCallbackThrew) {
  static std::vector<bool> was_empty;
  was_empty.clear();
  ASSERT_EQ(Filter(RequestFor(MakeBook("live", ""))), QX_OK);

  const auto callback = [](int32_t, const char*, int32_t length) {
    was_empty.push_back(length == 0);
    if (length > 0) throw std::runtime_error("host is busy");
    return 0;
  };

  EXPECT_NE(QXDataPackageEx(callback, 11), QX_OK);
  EXPECT_THAT(was_empty, ElementsAre(false, true));
  EXPECT_THAT(LogText(),
              testing::AllOf(HasSubstr(" line, host is busy"), HasSubstr("type 11 QXDataPackage end")));
}

TEST_F(IosContacts, NeedsNoSearchIndexButEveryTableThatAPersonUses) {
  const auto live = MakeBook("live", R"(
      INSERT INTO ABPerson (First) VALUES ('Ann'), ('Bob');
      INSERT INTO ABMultiValue (record_id, property) VALUES (2, 5);
      DROP TABLE ABPersonFullTextSearch;)");
  EXPECT_EQ(Package(RequestFor(live), kKind)["contact_num"], 2);
  EXPECT_THAT(LogLines(),
              testing::Contains(testing::EndsWith("no such table: ABPersonFullTextSearch.")).Times(2));

  RunSql(live, "DROP TABLE ABMultiValueEntry");
  const auto outcome = RunHandler(RequestFor(live));
  EXPECT_EQ(outcome.answer, QX_SQL_PREPARE_ERROR);
  EXPECT_THAT(Column(ContactsOf(outcome.result), "First"), ElementsAre("Ann"));

  EXPECT_EQ(RunHandler(NewRequest(11).Primary("contact_file_path", live)).answer, QX_PARAM_ERROR);
}

TEST_F(IosContacts, LosesOnlyThePicturesWhenTheirDatabaseCannotBeRead) {
  const auto live = MakeBook("live", R"(
      INSERT INTO ABPerson (ROWID, First) VALUES (7, 'Ann'), (8, 'Bob');
      INSERT INTO ABMultiValue (record_id, property, value) VALUES (8, 3, '555');)");
  // Copied without its log, a pictures database can hold no tables.
  const std::vector<std::string> pictures = {
      MakeDatabase("tableless/AddressBookImages.sqlitedb", "CREATE TABLE t (x); DROP TABLE t"),
      MakeFile("zero/AddressBookImages.sqlitedb", ""),
      MakeFile("text/AddressBookImages.sqlitedb", std::string(600, 'x')),
      SourcePath("missing/AddressBookImages.sqlitedb")};

  for (const std::string& images : pictures) {
    SCOPED_TRACE(images);
    const size_t earlier_lines = LogLines().size();
    const Outcome outcome = Run(RequestFor(live).Primary("contact_image_file_path", images));

    EXPECT_EQ(outcome.answer, QX_PACKAGE_ERROR);
    EXPECT_EQ(outcome.result["contact_num"], 2);
    const Json::Value contacts = ContactsOf(outcome.result);
    EXPECT_THAT(Column(contacts, "First"), ElementsAre("Ann", "Bob"));
    EXPECT_FALSE(contacts[0].isMember("image_path"));
    EXPECT_THAT(Column(contacts[1]["phone_info"], "value"), ElementsAre("555"));
    const std::vector<std::string> lines = LogLines();
    EXPECT_THAT(std::vector(lines.begin() + static_cast<ptrdiff_t>(earlier_lines), lines.end()),
                testing::Contains(HasSubstr("sqlite error message")).Times(1));
  }
}

TEST_F(IosContacts, KeepsThePicturesBeforeDamageToTheirDatabaseAndFails) {
  const auto live = MakeBook("live", Series(300) + "INSERT INTO ABPerson (ROWID) SELECT i FROM n");
  const std::string pictures = Series(300) + "INSERT INTO ABFullSizeImage SELECT i, randomblob(1000) FROM n";
  const auto images = MakeDatabase("cut/AddressBookImages.sqlitedb", R"(
      CREATE TABLE ABFullSizeImage (record_id INTEGER, data BLOB);
      CREATE TABLE ABThumbnailImage (record_id INTEGER, data BLOB);)" + pictures);
  CutShort(images, 0.5);

  const Outcome outcome = Run(RequestFor(live).Primary("contact_image_file_path", images));

  EXPECT_EQ(outcome.answer, QX_PACKAGE_ERROR);
  EXPECT_EQ(outcome.result["contact_num"], 300);
  const Json::Value contacts = ContactsOf(outcome.result);
  EXPECT_EQ(contacts[0]["image_path"], TempPath("1.jpg"));
  EXPECT_FALSE(contacts[299].isMember("image_path"));
}

// The merge and its indexes read every item of the primary copy, and may meet damage that packaging does not.
TEST_F(IosContacts, FailsWhenMergingMeetsDamageToTheAddressBook) {
  Configure("ios", "contact", "ABPerson", {"guid:unique", "First"});
  Configure("ios", "contact", "ABMultiValue", {"guid:unique", "record_id", "property", "value"});
  RunSql(config_database(), R"(
      INSERT INTO index_field_info VALUES ('contact', 'ABMultiValue', 'record_id'),
                                          ('contact', 'ABMultiValue', 'property'))");
  const std::string schema = "ALTER TABLE ABMultiValue ADD COLUMN guid TEXT;" + Series(300) +
                             "INSERT INTO ABPerson (ROWID, First, guid) SELECT i, 'p' || i, 'p' || i FROM n;";
  const auto live = MakeBook("live", schema + Series(300) +
                                         "INSERT INTO ABMultiValue (record_id, property, value, guid) "
                                         "SELECT i, 3, 'number ' || i, 'v' || i FROM n");
  DamageLastRows(live, "ABMultiValue");
  const auto older = MakeBook("older", schema);

  const Outcome outcome = Run(RequestFor(live).Seconds("contact_files_path", {older}));

  EXPECT_EQ(outcome.answer, QX_PACKAGE_ERROR);
  EXPECT_EQ(outcome.result["contact_num"], 300);
  EXPECT_THAT(LogText(), HasSubstr("malformed"));
}

// An index that the configuration asks for reads its whole table, which packaging may never read.
TEST_F(IosContacts, FailsWhenAConfiguredIndexMeetsDamageToTheAddressBook) {
  Configure("ios", "contact", "ABPerson", {"guid:unique", "First"});
  RunSql(config_database(), "INSERT INTO index_field_info VALUES ('contact', 'ABRecent', 'name')");
  const std::string store = "CREATE TABLE ABRecent (ROWID INTEGER PRIMARY KEY, name TEXT);" + Series(2000) +
                            "INSERT INTO ABRecent (name) SELECT 'store ' || i FROM n;";
  const auto live =
      MakeBook("live", store + "INSERT INTO ABPerson (ROWID, First, guid) VALUES (1, 'Ann', 'a')");
  DamageLastRows(live, "ABRecent");
  const auto older = MakeBook("older", "INSERT INTO ABPerson (ROWID, First, guid) VALUES (2, 'Bob', 'b')");

  const Outcome outcome = Run(RequestFor(live).Seconds("contact_files_path", {older}));

  EXPECT_EQ(outcome.answer, QX_PACKAGE_ERROR);
  EXPECT_EQ(outcome.result["contact_num"], 2);
  EXPECT_THAT(LogText(), HasSubstr("malformed"));
}

TEST_F(IosContacts, KeepsThePicturesOfTheTableThatCanBeRead) {
  const auto live = MakeBook("live", "INSERT INTO ABPerson (ROWID, First) VALUES (7, 'Ann')");
  const auto images = MakeDatabase("halved/AddressBookImages.sqlitedb", R"(
      CREATE TABLE ABFullSizeImage (record_id INTEGER, data BLOB);
      INSERT INTO ABFullSizeImage VALUES (7, 'full');)");

  const Outcome outcome = Run(RequestFor(live).Primary("contact_image_file_path", images));

  EXPECT_EQ(outcome.answer, QX_PACKAGE_ERROR);
  const Json::Value contacts = ContactsOf(outcome.result);
  ASSERT_EQ(contacts.size(), 1);
  EXPECT_EQ(contacts[0]["image_path"], TempPath("7.jpg"));
  EXPECT_FALSE(contacts[0].isMember("thumb_path"));
}

}  // namespace
}  // namespace qx::test
