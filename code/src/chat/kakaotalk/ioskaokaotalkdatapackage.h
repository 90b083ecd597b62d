// Package type 31: KakaoTalk on iOS. The class is spelled as hosts know it from the log.
#pragma once

#include <string>

#include "job/packagejob.h"

namespace qx {

// A stop before the chats are listed fails the job. A later one ends the reading of messages, and what has
// been written is delivered.
class IosKaokaoTalkDataPackage final : public PackageJob {
 public:
  using PackageJob::PackageJob;

  SdkResult CheckParam() override;
  SdkResult Init() override;
  SdkResult AnalyseDatabase() override;
  SdkResult OutPut() override;

 private:
  const std::string& message_db_path() const { return request().path1; }
  const std::string& talk_db_path() const { return request().path2; }
  const std::string& backup_folder() const { return request().path3; }

  SqliteDatabase* message_db_ = nullptr;
  SqliteDatabase* talk_db_ = nullptr;  // users and chats
  Json::Value result_;
};

}  // namespace qx
