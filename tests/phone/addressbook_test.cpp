#include "phone/addressbook.h"

#include "support/hosttest.h"

namespace qx::test {
namespace {

using AddressBook = HostTest;

TEST_F(AddressBook, NamesEachNumberAndAddressAndWritesThePictures) {
  SqliteDatabase book(MakeDatabase("book", R"(
      CREATE TABLE ABPerson (ROWID INTEGER PRIMARY KEY, First TEXT, Last TEXT, Middle TEXT);
      CREATE TABLE ABMultiValue (record_id INTEGER, property INTEGER, value TEXT);
      INSERT INTO ABPerson VALUES (1, 'Ann', 'Lee', 'M'), (2, 'Bob', NULL, NULL);
      INSERT INTO ABMultiValue VALUES (1, 3, '+86 138-0000'), (1, 4, 'ann@example.org'), (2, 4, 'bob@example.org'),
                                      (2, 3, '1380000'), (2, 22, '777'), (9, 3, '999');
      CREATE TABLE ABFullSizeImage (record_id INTEGER, data BLOB);
      CREATE TABLE ABThumbnailImage (record_id INTEGER, data BLOB);
      INSERT INTO ABFullSizeImage VALUES (1, X'0A00FF'), (2, X'01');
      INSERT INTO ABThumbnailImage VALUES (9, X'02');)"));
  ASSERT_EQ(book.OpenStaged(), SQLITE_OK);
  BlockOutput("2.jpg");
  OutputFolder output(temp());
  AddressBookMap contacts;

  ASSERT_EQ(LoadAddressBookContacts(book, book, output, contacts), SdkResult::Ok);

  using testing::FieldsAre;
  using testing::Pointee;
  EXPECT_THAT(contacts.Find("1380000"), Pointee(FieldsAre("Ann", "Lee", "M", TempPath("1.jpg"), "")));
  EXPECT_THAT(contacts.Find("Bob@Example.org"), Pointee(FieldsAre("Bob", "", "", "", "")));
  EXPECT_THAT(contacts.Find("999"), Pointee(FieldsAre("", "", "", "", TempPath("9.thumb"))));
  EXPECT_EQ(contacts.Find("777"), nullptr);
  EXPECT_EQ(contacts.Find("eve@example.org"), nullptr);
  EXPECT_EQ(FileBytes(TempPath("1.jpg")), Bytes("\n\0\xFF", 3));
}

}  // namespace
}  // namespace qx::test
