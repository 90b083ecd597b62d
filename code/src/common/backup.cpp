#include "common/backup.h"

#include "common/digest.h"
#include "common/files.h"

namespace qx {
namespace {

std::string ToSafeName(std::string_view name) {
  const bool is_plain = name.find_first_not_of("0123456789abcdef") == std::string_view::npos;
  return is_plain ? std::string(name) : ToSafeFileName(name);
}

std::string SubDirOf(std::string_view file_id) {
  return ToSafeName(file_id.substr(0, 2));
}

}  // namespace

std::string GetBackupFileId(std::string_view domain, std::string_view relative_path) {
  return ToHex(Sha1Digest(std::string(domain).append("-").append(relative_path)));
}

std::string GetBackupFilePath(std::string_view backup_folder, std::string_view file_id, bool has_sub_dir) {
  const std::string name = ToSafeName(file_id);
  return has_sub_dir ? JoinPath(backup_folder, SubDirOf(file_id), name) : JoinPath(backup_folder, name);
}

std::string ResolveBackupFilePath(std::string_view backup_folder, std::string_view file_id) {
  return Backup(std::string(backup_folder)).PathOfId(file_id);
}

std::string Backup::PathOfId(std::string_view file_id) const {
  if (has_sub_dir_) return GetBackupFilePath(folder_, file_id, *has_sub_dir_);
  const auto [sub_dir, is_new] = probed_sub_dirs_.try_emplace(SubDirOf(file_id));
  if (is_new) sub_dir->second = PathExists(JoinPath(folder_, sub_dir->first));
  return GetBackupFilePath(folder_, file_id, sub_dir->second);
}

}  // namespace qx
