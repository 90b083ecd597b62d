#include "phone/iosvoicemaildatapackage.h"

#include "common/backup.h"
#include "common/json.h"
#include "common/sqlite/rowjson.h"
#include "job/packagerun.h"
#include "phone/addressbook.h"

namespace qx {
namespace {

constexpr std::string_view kVoicemailKey = "voice_mail_file_path";

bool CheckInputs(PackageRun& run, const JobRecord& record) {
  return run.Require(record.Names({kVoicemailKey}, {kHasSubDirKey}) && NamesAddressBook(record),
                     "No primary file.") &&
         run.Require(!record.additional_param.empty(), "No backup folder.") &&
         run.Require(!record.temp_folder.empty(), "No primary file or second files.");
}

// Unlike the phone's other databases, this one counts from 1970.
std::string VoicemailQuery() {
  return "SELECT ROWID AS ROWID, " + UnixTimeSql("date", kMonthFirstFormat) +
         " AS datetime, duration, sender FROM voicemail";
}

Json::Value ReadVoicemail(const SqliteStatement& row, const Backup& backup, const AddressBookMap& contacts) {
  Json::Value item = WholeRowToJson(row);
  if (const int64_t id = MemberInt64(item, "ROWID"); id != 0) {
    item["media_backup"_key] =
        backup.PathOf("HomeDomain", "Library/Voicemail/" + std::to_string(id) + ".amr");
  }
  AddContactNames(contacts, MemberText(item, "sender"), item);
  return item;
}

}  // namespace

SdkResult IOSVoiceMailDataPackage(const JobRecord& record, PackageResultCallback callback,
                                  const StopFlag& stop) {
  PackageRun run(record, callback, stop, "IOSVoiceMailDataPackage");
  SqliteDatabase* voicemail = CheckInputs(run, record) ? run.OpenMainDatabase(kVoicemailKey) : nullptr;
  if (voicemail == nullptr) return run.result();
  const AddressBookMap contacts = LoadRequestedAddressBook(record, run);

  SqliteStatement rows = Query(*voicemail, VoicemailQuery());
  if (!rows) return SdkResult::SqlPrepareError;

  const Backup backup = record.NamedBackup();
  Json::Value items;
  while (run.NextRow(rows)) items.append(ReadVoicemail(rows, backup, contacts));
  return run.Deliver(ResultKind::Voicemail, CountedList("voice_mail_items", std::move(items)));
}

}  // namespace qx
