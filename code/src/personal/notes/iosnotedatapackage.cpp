#include "personal/notes/iosnotedatapackage.h"

#include "job/filterrun.h"
#include "job/packagerun.h"
#include "personal/notes/icloudnotes.h"
#include "personal/notes/legacynotes.h"

namespace qx {
namespace {

// A request names both stores, but a phone may have only one; the other's copy is then the empty path.
struct StoreKeys {
  std::string_view primary;
  std::string_view queue;
};
constexpr StoreKeys kICloudStore = {"icloud_note_file_path", "icloud_note_files_path"};
constexpr StoreKeys kLegacyStore = {"other_note_file_path", "other_note_files_path"};

bool NamesBothStores(const JobRecord& record) {
  return record.Names({kICloudStore.primary, kLegacyStore.primary});
}

// Nothing can be merged into a store that is absent or no database. Its copies are passed over, and packaging
// delivers the other store's notes and fails; failing here would cost those notes.
SdkResult MergeStore(const StoreKeys& keys, JobRecord& record, SqliteConfig& config, const StopFlag& stop) {
  FileQueue& queue = record.second_files[keys.queue];
  if (queue.Empty()) return SdkResult::Ok;
  const std::string primary = record.PrimaryFile(keys.primary);
  if (!CanTakeCopies(primary, keys.primary, queue)) return SdkResult::Ok;
  return MergeSecondaryDatabasesByKey(config, primary, queue, ConfigSystemType::Ios, ConfigDataType::Note,
                                      stop);
}

// Null when the store is absent, and when it is no database, which fails the run.
SqliteDatabase* OpenStore(const StoreKeys& keys, const JobRecord& record, PackageRun& run) {
  return record.PrimaryFile(keys.primary).empty() ? nullptr : run.OpenMainDatabase(keys.primary);
}

}  // namespace

SdkResult IOSNoteDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop) {
  const FilterRun run(record, stop, "IOSNoteDataFilter");
  if (!NamesBothStores(record)) return FilterRun::Refuse("No primary file.");
  for (const StoreKeys& keys : {kICloudStore, kLegacyStore}) {
    if (const SdkResult result = MergeStore(keys, record, config, stop); result != SdkResult::Ok) {
      return result;
    }
  }
  return run.End();
}

SdkResult IOSNoteDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop) {
  PackageRun run(record, callback, stop, "IOSNoteDataPackage");
  const bool has_a_store =
      !record.PrimaryFile(kLegacyStore.primary).empty() || !record.PrimaryFile(kICloudStore.primary).empty();
  if (!run.Require(NamesBothStores(record) && has_a_store && record.primary_files.contains(kManifestKey),
                   "No primary file.")) {
    return run.result();
  }
  SqliteDatabase* legacy = OpenStore(kLegacyStore, record, run);
  SqliteDatabase* icloud = OpenStore(kICloudStore, record, run);
  if (legacy == nullptr && icloud == nullptr) return run.result();

  Json::Value result;
  if (legacy != nullptr) {
    SqliteDatabase& manifest = run.OpenLookup(record.PrimaryFile(kManifestKey));
    notes::ReadLegacyNotes(run, *legacy, manifest, record.additional_param, result);
  }
  if (icloud != nullptr && !run.stopped()) {
    notes::ReadICloudNotes(run, *icloud, record.additional_param, result);
  }
  return run.Deliver(ResultKind::Notes, result);
}

}  // namespace qx
