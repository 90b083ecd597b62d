#include "phone/ioscontactreader.h"

#include <algorithm>

#include "common/sqlite/schema.h"
#include "common/text.h"

namespace qx::ioscontacts {
namespace {

// `+property` keeps SQLite from choosing the phone's index on that column, by which each lookup would walk
// the items of all persons. Of equal items from several copies, the live one counts.
constexpr std::string_view kPhonesEmailsUrlsQuery = R"(
    SELECT property, label, value, min(is_deleted) AS is_deleted
    FROM ABMultiValue
    WHERE record_id = ? AND +property IN (3, 4, 22)
    GROUP BY property, label, value)";

constexpr std::string_view kRelatedNamesQuery =
    "SELECT property, label, value, is_deleted FROM ABMultiValue WHERE record_id = ? AND +property = 23";

constexpr std::string_view kMultiValuesQuery =
    "SELECT property, label, UID, is_deleted FROM ABMultiValue WHERE record_id = ? AND +property = ?";

std::string DatesQuery() {
  return "SELECT property, label, " + AppleTimeSql("value", kMonthFirstFormat) + R"( AS date,
                 min(is_deleted) AS is_deleted
          FROM ABMultiValue
          WHERE record_id = ? AND +property = 12
          GROUP BY label, date)";
}

constexpr std::string_view kEntriesQuery = R"(
    SELECT E.value AS entry, K.value AS entry_key
    FROM ABMultiValueEntry AS E LEFT JOIN ABMultiValueEntryKey AS K ON E.key = K.rowid
    WHERE E.parent_id = ?
    ORDER BY E.key)";

constexpr std::string_view kLabelQuery = "SELECT value AS label_name FROM ABMultiValueLabel WHERE rowid = ?";

constexpr std::string_view kOrphansQuery = R"(
    SELECT record_id, property, identifier, label, value, UID
    FROM ABMultiValue
    WHERE record_id NOT IN (SELECT ROWID FROM ABPerson)
    ORDER BY record_id)";

// The position of the first of these calendars that the text names; one past them for none.
int64_t AlternateBirthdayType(std::string_view alternate_birthday) {
  constexpr std::string_view kCalendars[] = {"hebrew", "islamic-civil", "chinese"};
  const auto is_named = [&](std::string_view calendar) { return Contains(alternate_birthday, calendar); };
  return std::ranges::find_if(kCalendars, is_named) - std::begin(kCalendars);
}

FieldRecord ReadTaggedRecord(const SqliteStatement& row) {
  FieldRecord record = ReadRecord(row);
  if (GetIntField(record, "is_deleted") != 0) SetDeletedTag(record);
  return record;
}

}  // namespace

std::string PersonQuery() {
  return "SELECT ROWID AS ROWID, First, Last, Middle, Organization, Note, " +
         AppleTimeSql("Birthday", kMonthFirstFormat) + R"( AS Birthday,
                 guid, FirstPhonetic, MiddlePhonetic, LastPhonetic, Department, JobTitle, Nickname, Prefix,
                 Suffix, AlternateBirthday, PreviousFamilyName, is_deleted
          FROM ABPerson)";
}

ContactReader::ContactReader(JobRun& run, SqliteDatabase& address_book, SqliteDatabase& images)
    : run_(run), address_book_(address_book), pictures_(images, run.output()) {
  EnsureIndex(address_book, "ABMultiValue", {"record_id"});
  EnsureIndex(address_book, "ABMultiValueEntry", {"parent_id"});
  phones_emails_urls_ = Query(address_book, kPhonesEmailsUrlsQuery);
  related_names_ = Query(address_book, kRelatedNamesQuery);
  dates_ = Query(address_book, DatesQuery());
  multi_values_ = Query(address_book, kMultiValuesQuery);
  entries_ = Query(address_book, kEntriesQuery);
  label_ = Query(address_book, kLabelQuery);
}

std::optional<ContactRecord> ContactReader::ReadPerson(const SqliteStatement& person) {
  ContactRecord contact{.person = ReadTaggedRecord(person)};
  contact.person.Set("alt_birthday_type",
                     AlternateBirthdayType(GetTextField(contact.person, "AlternateBirthday")));
  const int64_t id = GetIntField(contact.person, "ROWID");
  const bool is_whole = GetContactPhonesEmailsUrls(id, contact) && GetContactRelatedNames(id, contact) &&
                        GetContactMultiValues(id, Property::Address, contact.addresses) &&
                        GetContactMultiValues(id, Property::InstantMessage, contact.instant_messages) &&
                        GetContactMultiValues(id, Property::SocialProfile, contact.social_profiles) &&
                        GetContactDates(id, contact.dates);
  if (!is_whole) return std::nullopt;
  SaveContactImages(id, contact.extra);
  return contact;
}

std::map<int64_t, ContactRecord> ContactReader::GetOrphanMultiValues() {
  std::map<int64_t, ContactRecord> contacts;
  SqliteStatement rows = address_book_.Prepare(kOrphansQuery);
  while (run_.NextRow(rows)) {
    FieldRecord item = ReadRecord(rows);
    SetDeletedTag(item);
    ContactRecord& contact = contacts[GetIntField(item, "record_id")];
    SetDeletedTag(contact.person);
    AppendOrphan(std::move(item), contact);
  }
  return contacts;
}

void ContactReader::AppendOrphan(FieldRecord item, ContactRecord& contact) {
  switch (PropertyOf(item)) {
    case Property::Phone:
    case Property::Email:
    case Property::Url:
      AppendValue(std::move(item), contact.values);
      break;
    case Property::RelatedName:
      AppendValue(std::move(item), contact.related_names);
      break;
    case Property::Date:
      AppendValue(std::move(item), contact.dates);
      break;
    case Property::Address:
      AppendMultiValue(std::move(item), contact.addresses);
      break;
    case Property::InstantMessage:
      AppendMultiValue(std::move(item), contact.instant_messages);
      break;
    case Property::SocialProfile:
      AppendMultiValue(std::move(item), contact.social_profiles);
      break;
    default:
      break;
  }
}

bool ContactReader::GetContactPhonesEmailsUrls(int64_t person_id, ContactRecord& contact) {
  return GetContactValues(phones_emails_urls_.With(person_id), contact.values);
}

bool ContactReader::GetContactRelatedNames(int64_t person_id, ContactRecord& contact) {
  return GetContactValues(related_names_.With(person_id), contact.related_names);
}

bool ContactReader::GetContactDates(int64_t person_id, std::vector<FieldRecord>& dates) {
  return GetContactValues(dates_.With(person_id), dates);
}

bool ContactReader::GetContactValues(SqliteStatement& rows, std::vector<FieldRecord>& values) {
  while (rows.Next()) {
    if (!AppendValue(ReadTaggedRecord(rows), values)) return false;
  }
  return static_cast<bool>(rows);
}

bool ContactReader::GetContactMultiValues(int64_t person_id, Property property,
                                          std::vector<MultiValueRecord>& items) {
  multi_values_.With(person_id, static_cast<int64_t>(property));
  while (multi_values_.Next()) {
    if (!AppendMultiValue(ReadTaggedRecord(multi_values_), items)) return false;
  }
  return static_cast<bool>(multi_values_);
}

// A table that cannot be read gives no pictures, and costs the other none.
void ContactReader::SaveContactImages(int64_t person_id, FieldRecord& extra) {
  const auto id = static_cast<int32_t>(person_id);
  if (std::string path = pictures_.ExportFullSize(id); !path.empty()) {
    extra.Set("image_path", std::move(path));
  }
  if (std::string path = pictures_.ExportThumbnail(id); !path.empty()) {
    extra.Set("thumb_path", std::move(path));
  }
}

bool ContactReader::AppendValue(FieldRecord value, std::vector<FieldRecord>& values) {
  if (!GetMultiValueLabelName(value)) return false;
  values.push_back(std::move(value));
  return true;
}

bool ContactReader::AppendMultiValue(FieldRecord row, std::vector<MultiValueRecord>& items) {
  std::vector<FieldRecord> entries;
  if (!GetMultiValueLabelName(row) || !GetMultiValueEntries(GetIntField(row, "UID"), entries)) return false;
  items.push_back({std::move(row), std::move(entries)});
  return true;
}

bool ContactReader::GetMultiValueEntries(int64_t uid, std::vector<FieldRecord>& entries) {
  entries_.With(uid);
  while (entries_.Next()) entries.push_back(ReadRecord(entries_));
  return static_cast<bool>(entries_);
}

bool ContactReader::GetMultiValueLabelName(FieldRecord& item) {
  const int result = label_.With(GetIntField(item, "label")).Step();
  if (result == SQLITE_ROW) ReadColumnIntoRecord(label_, 0, item);
  if (result == SQLITE_DONE) item.Set("label_name", "default");
  return static_cast<bool>(label_);
}

}  // namespace qx::ioscontacts
