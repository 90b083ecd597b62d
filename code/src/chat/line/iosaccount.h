// Where an iOS backup holds the files of a Line account.
#pragma once

#include <string>
#include <string_view>

#include "common/backup.h"

namespace qx::line {

constexpr std::string_view kAppDomain = "AppDomain-jp.naver.line";
constexpr std::string_view kAppGroupDomain = "AppDomainGroup-group.com.linecorp.line";

struct Account {
  std::string id;
  Backup backup;

  // The same in both domains.
  std::string Folder() const { return "Library/Application Support/PrivateStore/" + id; }
};

}  // namespace qx::line
