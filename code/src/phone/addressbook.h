// The iOS address book as a map from number to person, by which calls, voicemail and messages are named.
#pragma once

#include <string>

#include "common/codes.h"
#include "common/phonenumber.h"
#include "common/sqlite/sqlitedatabase.h"
#include "job/jobrecord.h"
#include "job/jobrun.h"

namespace qx {

// The members of "primary_file_object" that name the address book and the database of its pictures.
constexpr std::string_view kAddressBookKey = "contact_file_path";
constexpr std::string_view kAddressBookImagesKey = "contact_image_file_path";

struct AddressBookContact {
  std::string first;
  std::string last;
  std::string middle;
  std::string image_path;
  std::string thumb_path;
};

// Keyed by phone number or e-mail address.
using AddressBookMap = PhoneNumberMap<AddressBookContact>;

// Writes the pictures of persons, as "<record id>.jpg" and "<record id>.thumb".
class ContactImages {
 public:
  // An images database that cannot be read is logged here, once, and gives no pictures.
  ContactImages(SqliteDatabase& images, OutputFolder& output);

  bool IsReadable() const { return full_size_ && thumbnail_; }

  // The path of the file; empty when the person has no such picture or it cannot be written.
  std::string ExportFullSize(int32_t record_id) { return ExportContactImage(full_size_, ".jpg", record_id); }
  std::string ExportThumbnail(int32_t record_id) {
    return ExportContactImage(thumbnail_, ".thumb", record_id);
  }

 private:
  std::string ExportContactImage(SqliteStatement& picture, std::string_view suffix, int32_t record_id);

  OutputFolder& output_;
  SqliteStatement full_size_;
  SqliteStatement thumbnail_;
};

// Enters every number and address; of two persons with one number the first stays.
SdkResult LoadAddressBookContacts(SqliteDatabase& address_book, SqliteDatabase& images, OutputFolder& output,
                                  AddressBookMap& contacts);

// Whether the request names both databases. Either may still have failed to be staged.
bool NamesAddressBook(const JobRecord& record);

// The address book of a request. Without one the map is empty, which is logged but is no failure.
AddressBookMap LoadRequestedAddressBook(const JobRecord& record, JobRun& run);

// Sets "first", "last", "middle", "image_path" and "thumb_path", as far as the number's owner has them.
void AddContactNames(const AddressBookMap& contacts, const std::string& number, Json::Value& object);

}  // namespace qx
