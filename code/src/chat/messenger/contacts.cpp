#include "chat/messenger/contacts.h"

#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"

namespace qx::messenger {
namespace {

constexpr std::string_view kCollectionsQuery = R"(
    SELECT name FROM sqlite_master
    WHERE type = 'table' AND name LIKE '%collection_index#messenger_contacts_ios%')";

constexpr const char* kContactsQuery = R"(
    SELECT name AS username, profile_picture_url, profile_picture_large_url, phone_number, email_address
    FROM contacts)";

std::string FieldsQuery(std::string_view table) {
  return "SELECT field_name, field_value FROM " + QuoteName(table) + R"(
          WHERE primary_key = ? AND field_name IN ('phone_number_tokens', 'name_search_tokens', 'username'))";
}

std::vector<std::string> ReadTexts(SqliteStatement& rows) {
  std::vector<std::string> texts;
  while (rows.Next()) texts.push_back(rows.ColumnText(0));
  return texts;
}

// A collection has one row for each value of each field of a contact.
SdkResult GetOmnistoreContacts(JobRun& run, SqliteDatabase& db, const std::string& table,
                               Json::Value& result) {
  SqliteStatement key_rows = db.Prepare("SELECT DISTINCT primary_key FROM " + QuoteName(table));
  if (!key_rows) return SdkResult::SqlPrepareError;
  const std::vector<std::string> keys = ReadTexts(key_rows);

  EnsureIndex(db, table, {"primary_key"});
  SqliteStatement fields = db.Prepare(FieldsQuery(table));
  for (const std::string& key : keys) {
    if (!fields) return SdkResult::SqlPrepareError;
    if (fields.With(key).last_result() != SQLITE_OK) return SdkResult::SqlBindError;
    Json::Value contact;
    contact["primary_key"] = key;
    while (run.NextRow(fields)) {
      const std::string name = fields.ColumnText(0);
      if (name == "username") {
        contact[name] = fields.ColumnText(1);
      } else {
        contact[name].append(fields.ColumnText(1));
      }
    }
    if (run.stopped()) break;
    result["contacts"].append(std::move(contact));
  }
  return SdkResult::Ok;
}

}  // namespace

Json::Value ReadContacts(JobRun& run, SqliteDatabase& db) {
  Json::Value result;
  SqliteStatement collections = db.Prepare(kCollectionsQuery);
  for (const std::string& table : ReadTexts(collections)) {
    const SdkResult code = GetOmnistoreContacts(run, db, table, result);
    run.Fail(code);
    if (code != SdkResult::Ok || run.stopped()) break;
  }
  if (run.ShouldStop()) return result;

  SqliteStatement rows = run.QueryRecords(db, "contacts", {kContactsQuery}, {QueryLog::Silent});
  while (run.NextRow(rows)) result["contacts"].append(RowToJson(rows, Blobs::AreText));
  return result;
}

}  // namespace qx::messenger
