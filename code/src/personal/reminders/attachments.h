// The pictures that are attached to reminders, and their places in the backup. Those lie in a folder named
// after the account, which the database does not always state.
#pragma once

#include <json/value.h>

#include <optional>

#include "common/backup.h"
#include "common/sqlite/sidetable.h"

namespace qx::reminders {

// From the oldest to the newest.
enum class AttachmentLayout { ByIdentifier, ByDigestInHome, ByDigestInGroup };

class Attachments {
 public:
  Attachments(SqliteDatabase& database, SqliteDatabase& manifest, std::string backup_folder,
              AttachmentLayout layout);

  // An array, or null when the reminder has none.
  Json::Value Of(int64_t reminder);

 private:
  void ReadRows(SqliteDatabase& database, std::string_view columns);
  void GetReminderMediaByIdentifier(Json::Value& attachments);
  void GetReminderMediaBySha512(Json::Value& attachments) const;
  void GetReminderGroupMediaBySha512(Json::Value& attachments) const;
  void PlaceByDigest(std::string_view domain, std::string_view accounts, Json::Value& attachments) const;
  std::string FindReminderAttachmentPath(std::string_view identifier);

  SqliteDatabase& manifest_;
  Backup backup_;
  AttachmentLayout layout_;
  std::string account_;
  ById<Json::Value> rows_;  // an array for each reminder
  std::optional<std::unordered_map<std::string, std::string>> accounts_by_attachment_;
};

}  // namespace qx::reminders
