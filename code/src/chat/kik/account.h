// Where an iOS backup holds the files of a Kik account.
#pragma once

#include <string>
#include <string_view>

#include "common/backup.h"

namespace qx::kik {

constexpr std::string_view kAppGroupDomain = "AppDomainGroup-group.com.kik.chat";

struct Account {
  std::string id;
  Backup backup;

  std::string Folder() const { return "cores/private/" + id; }
  std::string AttachmentsFolder() const { return Folder() + "/attachments/"; }
};

}  // namespace qx::kik
