// Reads contacts from the tables of the iOS address book: a person's, and those whose person is gone.
#pragma once

#include <map>
#include <optional>

#include "job/jobrun.h"
#include "phone/addressbook.h"
#include "phone/ioscontactrecord.h"

namespace qx::ioscontacts {

// The rows that ReadPerson takes.
std::string PersonQuery();

class ContactReader {
 public:
  // A query that does not prepare is logged here, and fails the readings that need it.
  ContactReader(JobRun& run, SqliteDatabase& address_book, SqliteDatabase& images);

  // False when a table of the pictures database cannot be read, which costs the persons only its pictures.
  bool HasPictures() const { return pictures_.IsReadable(); }

  // Also writes the person's pictures. Nothing when a query that it needs did not prepare.
  std::optional<ContactRecord> ReadPerson(const SqliteStatement& person);

  // The items that have outlived their person, as one contact for each record id.
  std::map<int64_t, ContactRecord> GetOrphanMultiValues();

 private:
  // Each is false when a query that it needs did not prepare.
  bool GetContactPhonesEmailsUrls(int64_t person_id, ContactRecord& contact);
  bool GetContactRelatedNames(int64_t person_id, ContactRecord& contact);
  bool GetContactDates(int64_t person_id, std::vector<FieldRecord>& dates);
  bool GetContactValues(SqliteStatement& rows, std::vector<FieldRecord>& values);
  bool GetContactMultiValues(int64_t person_id, Property property, std::vector<MultiValueRecord>& items);
  void SaveContactImages(int64_t person_id, FieldRecord& extra);
  bool AppendValue(FieldRecord value, std::vector<FieldRecord>& values);
  bool AppendMultiValue(FieldRecord row, std::vector<MultiValueRecord>& items);
  bool GetMultiValueLabelName(FieldRecord& item);
  bool GetMultiValueEntries(int64_t uid, std::vector<FieldRecord>& entries);

  void AppendOrphan(FieldRecord item, ContactRecord& contact);

  JobRun& run_;
  SqliteDatabase& address_book_;
  ContactImages pictures_;
  SqliteStatement phones_emails_urls_;
  SqliteStatement related_names_;
  SqliteStatement dates_;
  SqliteStatement multi_values_;
  SqliteStatement entries_;
  SqliteStatement label_;
};

}  // namespace qx::ioscontacts
