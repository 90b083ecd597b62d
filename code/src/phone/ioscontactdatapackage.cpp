#include "phone/ioscontactdatapackage.h"

#include "common/sqlite/schema.h"
#include "job/chunkwriter.h"
#include "job/filterrun.h"
#include "job/packagerun.h"
#include "phone/ioscontactkeys.h"
#include "phone/ioscontactreader.h"
#include "phone/ioscontactrecovery.h"
#include "phone/iosrecords.h"

namespace qx {
namespace {

using ioscontacts::ContactRecord;

constexpr size_t kContactsPerFile = 1000;

SdkResult MergeAndIndex(SqliteConfig& config, const std::string& primary_path, FileQueue& second_paths,
                        ConfigSystemType system, ConfigDataType data, const StopFlag& stop) {
  const SdkResult result = MergeSecondaryDatabases(config, primary_path, second_paths, system, data, stop);
  CreateConfiguredIndexes(config, primary_path, second_paths);
  return result;
}

// The persons, then the items that have lost their person, then what only the search index still knows.
void WriteContacts(JobRun& run, SqliteDatabase& address_book, SqliteDatabase& images,
                   SqliteStatement& persons, ChunkWriter& chunks) {
  ioscontacts::ContactReader reader(run, address_book, images);
  if (!reader.HasPictures()) run.Fail(SdkResult::SqlPrepareError);
  ioscontacts::ContactKeys keys;
  const auto write_known = [&](const ContactRecord& contact) {
    keys.CollectContactKeys(contact);
    chunks.Add(ContactRecordToJson(contact));
  };

  while (run.NextRow(persons)) {
    const std::optional<ContactRecord> contact = reader.ReadPerson(persons);
    if (!contact) {
      run.Fail(SdkResult::SqlPrepareError);
      break;
    }
    write_known(*contact);
  }
  if (run.stopped()) return;

  for (const auto& [record_id, contact] : reader.GetOrphanMultiValues()) write_known(contact);
  for (const ContactRecord& contact : ioscontacts::RecoverDeletedContacts(run, address_book)) {
    if (!keys.IsDuplicateRecoveredContact(contact)) chunks.Add(ContactRecordToJson(contact));
  }
}

}  // namespace

SdkResult IOSContactDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop) {
  return RunMergeFilter({.name = "IOSContactDataFilter",
                         .primary_key = kAddressBookKey,
                         .queue_key = "contact_files_path",
                         .merge = MergeAndIndex,
                         .system = ConfigSystemType::Ios,
                         .data = ConfigDataType::Contact,
                         .no_primary_file = ios::kNoFilesToMerge,
                         .no_second_files = ios::kNoFilesToMerge},
                        record, config, stop);
}

SdkResult IOSContactDataPackage(const JobRecord& record, PackageResultCallback callback,
                                const StopFlag& stop) {
  constexpr const char* kComplaint = "No primary file";
  PackageRun run(record, callback, stop, "IOSContactDataPackage");
  // A pictures file that was named but could not be staged costs the contacts only their pictures.
  if (!run.Require(record.Names({kAddressBookImagesKey}) && !record.temp_folder.empty(), kComplaint)) {
    return run.result();
  }
  SqliteDatabase* address_book = run.OpenMainDatabase(kAddressBookKey, kComplaint);
  if (address_book == nullptr) return run.result();

  EnsureIsDeletedColumn(*address_book, {"ABPerson", "ABMultiValue"});
  SqliteStatement persons = Query(*address_book, ioscontacts::PersonQuery());
  if (!persons) return SdkResult::SqlPrepareError;

  ChunkWriter chunks(run.output(), {.size = kContactsPerFile,
                                    .name = AlwaysNumbered("QXDataPackage_Contact"),
                                    .body_key = "contacts_info",
                                    .count_key = "size"});
  // The pictures are part of the contacts, so damage to their database fails the run.
  WriteContacts(run, *address_book, run.OpenRecords(record.PrimaryFile(kAddressBookImagesKey)), persons,
                chunks);
  if (run.stopped()) return run.Stop();

  Json::Value result;
  chunks.FinishInto(result, "contact_file_path");
  result["contact_num"] = static_cast<Json::Int64>(chunks.count());
  return run.DeliverOrEmpty(ResultKind::IosContacts, result);
}

}  // namespace qx
