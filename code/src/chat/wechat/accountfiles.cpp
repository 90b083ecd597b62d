#include "chat/wechat/accountfiles.h"

#include "chat/wechat/loglines.h"
#include "common/files.h"
#include "common/json.h"

namespace qx::wechat {
namespace {

constexpr std::string_view kAppDomain = "AppDomain-com.tencent.xin";
constexpr std::string_view kAppGroupDomain = "AppDomainGroup-group.com.tencent.xin";

}  // namespace

// The manifest counts as records: damage to it hides whole message databases.
AccountFiles::AccountFiles(JobRun& run, std::string backup_folder, std::string manifest_path,
                           std::string account_id)
    : backup_(std::move(backup_folder)),
      manifest_(run.OpenRecords(std::move(manifest_path))),
      id_(std::move(account_id)) {}

std::string AccountFiles::RelativePath(std::string_view tail) const {
  return ("Documents/" + id_).append(tail);
}

std::string AccountFiles::PathPattern(std::string_view tail) const {
  return EscapeLike(RelativePath("")).append(tail);
}

std::string AccountFiles::PathOf(std::string_view relative_path) const {
  return backup_.PathOf(kAppDomain, relative_path);
}

SdkResult AccountFiles::Search(std::string_view function, ManifestSearch search,
                               std::vector<ManifestFile>& found, SourceLine where) const {
  if (!PathExists(manifest_.path())) {
    Log(LogLevel::Warning, "Manifest.db file not exists!");
    return SdkResult::Ok;
  }
  if (manifest_.handle() == nullptr) return LogDatabaseFailure("Open", manifest_.path(), function, where);
  search.domain = kAppDomain;
  auto files = SearchManifest(manifest_, search, where);
  if (!files) return SdkResult::SqlPrepareError;
  found = std::move(*files);
  return SdkResult::Ok;
}

void AccountFiles::AddHeadImage(const std::string& key, Json::Value& object) const {
  const std::string path = "share/" + id_ + "/session/headImg/" + key + ".pic";
  object["head_img"_key] = path;
  object["head_backup"_key] = backup_.PathOf(kAppGroupDomain, path);
}

std::optional<Bytes> AccountFiles::ReadSessionFile(std::string_view file_id, SourceLine where) const {
  std::optional<Bytes> bytes = ReadFile(PathOfId(file_id));
  if (!bytes) LogWithFilename(LogLevel::Error, {"session file open fail", where});
  return bytes;
}

}  // namespace qx::wechat
