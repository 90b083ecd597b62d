// The iOS address book as a map from number to person, by which calls, voicemail and messages are named.
#pragma once

#include <string>

#include "common/codes.h"
#include "common/phonenumber.h"
#include "common/sqlite/sqlitedatabase.h"
#include "job/outputfolder.h"

namespace qx {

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
  // An images database without the tables is logged here, and gives no pictures.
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

}  // namespace qx
