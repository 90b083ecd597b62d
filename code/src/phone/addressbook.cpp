#include "phone/addressbook.h"

#include <unordered_map>

#include "common/json.h"
#include "common/sqlite/query.h"
#include "common/sqlite/schema.h"

namespace qx {
namespace {

// Property 3 is a phone number, 4 an e-mail address.
constexpr std::string_view AddressBookContactQuery = R"(
    SELECT First, Last, Middle, value, record_id
    FROM ABMultiValue LEFT JOIN ABPerson ON ABPerson.ROWID = ABMultiValue.record_id
    WHERE ABMultiValue.property = 3 OR ABMultiValue.property = 4)";
constexpr std::string_view AddressBookFullSizeImageQuery =
    "SELECT data FROM ABFullSizeImage WHERE record_id = ?";
constexpr std::string_view AddressBookThumbnailQuery =
    "SELECT data FROM ABThumbnailImage WHERE record_id = ?";

}  // namespace

ContactImages::ContactImages(SqliteDatabase& images, OutputFolder& output) : output_(output) {
  EnsureIndex(images, "ABFullSizeImage", {"record_id"});
  EnsureIndex(images, "ABThumbnailImage", {"record_id"});
  full_size_ = images.Prepare(AddressBookFullSizeImageQuery);
  if (!full_size_) LogQueryFailure(images, AddressBookFullSizeImageQuery);
  thumbnail_ = images.Prepare(AddressBookThumbnailQuery);
  if (!thumbnail_ && full_size_) LogQueryFailure(images, AddressBookThumbnailQuery);
}

std::string ContactImages::ExportContactImage(SqliteStatement& picture, std::string_view suffix,
                                              int32_t record_id) {
  const ByteView bytes = picture.With(record_id).Next() ? picture.ColumnBlob(0) : ByteView();
  if (bytes.empty()) return {};
  return output_.WriteExtract(std::to_string(record_id).append(suffix), bytes).value_or("");
}

SdkResult LoadAddressBookContacts(SqliteDatabase& address_book, SqliteDatabase& images, OutputFolder& output,
                                  AddressBookMap& contacts) {
  SqliteStatement rows = Query(address_book, AddressBookContactQuery);
  if (!rows) return SdkResult::SqlPrepareError;

  ContactImages pictures(images, output);
  std::unordered_map<int32_t, AddressBookContact> persons;
  while (rows.Next()) {
    const int32_t record_id = rows.ColumnInt(4);
    const auto [person, is_new] = persons.try_emplace(record_id);
    if (is_new) {
      person->second = {rows.ColumnText(0), rows.ColumnText(1), rows.ColumnText(2),
                        pictures.ExportFullSize(record_id), pictures.ExportThumbnail(record_id)};
    }
    contacts.Insert(rows.ColumnText(3), person->second);
  }
  return SdkResult::Ok;
}

bool NamesAddressBook(const JobRecord& record) {
  return record.Names({kAddressBookKey, kAddressBookImagesKey});
}

AddressBookMap LoadRequestedAddressBook(const JobRecord& record, JobRun& run) {
  const auto open = [&](std::string_view key) -> SqliteDatabase& {
    return run.OpenLookup(NamesAddressBook(record) ? record.PrimaryFile(key) : std::string());
  };
  AddressBookMap contacts;
  LoadAddressBookContacts(open(kAddressBookKey), open(kAddressBookImagesKey), run.output(), contacts);
  return contacts;
}

void AddContactNames(const AddressBookMap& contacts, const std::string& number, Json::Value& object) {
  const AddressBookContact* contact = contacts.Find(number);
  if (contact == nullptr) return;
  const auto set = [&](Json::StaticString key, const std::string& text) {
    if (!text.empty()) object[key] = text;
  };
  set("first"_key, contact->first);
  set("last"_key, contact->last);
  set("middle"_key, contact->middle);
  set("image_path"_key, contact->image_path);
  set("thumb_path"_key, contact->thumb_path);
}

}  // namespace qx
