// Where an iOS backup keeps a file of the phone: under the digest of its domain and relative path, either
// in the backup folder itself or in a subfolder named by the digest's first two characters.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

std::string GetBackupFileId(std::string_view domain, std::string_view relative_path);

// An id read from a manifest cannot lead out of the folder, whatever it holds.
std::string GetBackupFilePath(std::string_view backup_folder, std::string_view file_id, bool has_sub_dir);

// Finds the layout by looking for the id's subfolder.
std::string ResolveBackupFilePath(std::string_view backup_folder, std::string_view file_id);

class Backup {
 public:
  // Without `has_sub_dir` the layout is probed, once for each subfolder.
  explicit Backup(std::string folder, std::optional<bool> has_sub_dir = std::nullopt)
      : folder_(std::move(folder)), has_sub_dir_(has_sub_dir) {}

  const std::string& folder() const { return folder_; }

  // Neither tests that the file exists.
  std::string PathOfId(std::string_view file_id) const;
  std::string PathOf(std::string_view domain, std::string_view relative_path) const {
    return PathOfId(GetBackupFileId(domain, relative_path));
  }

 private:
  std::string folder_;
  std::optional<bool> has_sub_dir_;
  mutable std::map<std::string, bool> probed_sub_dirs_;
};

}  // namespace qx
