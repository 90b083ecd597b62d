// Where the backup keeps the files of one WeChat account.
#pragma once

#include <json/value.h>

#include <optional>
#include <string>
#include <vector>

#include "common/backup.h"
#include "common/manifest.h"
#include "job/jobrun.h"

namespace qx::wechat {

class AccountFiles {
 public:
  AccountFiles(JobRun& run, std::string backup_folder, std::string manifest_path, std::string account_id);

  // The MD5 of the owner's user name.
  const std::string& id() const { return id_; }

  // The path on the phone of something in the account's folder. `tail` begins with "/".
  std::string RelativePath(std::string_view tail) const;
  // The same for a pattern of LIKE.
  std::string PathPattern(std::string_view tail) const;

  // Paths in the backup. Neither tests that the file exists.
  std::string PathOf(std::string_view relative_path) const;
  std::string PathOfId(std::string_view file_id) const { return backup_.PathOfId(file_id); }

  // Finds files of the app. A backup without a manifest has none. `function` names the caller in the log.
  SdkResult Search(std::string_view function, ManifestSearch search, std::vector<ManifestFile>& found,
                   SourceLine where = {}) const;

  // Sets "head_img" and "head_backup" to the picture of the user whose name has the MD5 `key`.
  void AddHeadImage(const std::string& key, Json::Value& object) const;

  // Nothing, and a log line, when the file cannot be read.
  std::optional<Bytes> ReadSessionFile(std::string_view file_id, SourceLine where = {}) const;

 private:
  Backup backup_;
  SqliteDatabase& manifest_;
  std::string id_;
};

}  // namespace qx::wechat
