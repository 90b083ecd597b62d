// Package type 23: Messenger on iOS. The class-based job reports the chats, the handler the contacts.
#pragma once

#include <string>

#include "job/jobrecord.h"
#include "job/packagejob.h"

namespace qx {

// A stop ends the reading; what was read is still delivered.
class IosMessengerDataPackage final : public PackageJob {
 public:
  using PackageJob::PackageJob;

  SdkResult CheckParam() override;
  SdkResult Init() override;
  SdkResult AnalyseDatabase() override;
  SdkResult OutPut() override;

 private:
  const std::string& omnistore_path() const { return request().path1; }

  void GetSelfAccount();

  SqliteDatabase* db_ = nullptr;
  std::string self_contact_pk_;  // the owner in the client tables
  std::string self_user_id_;     // and in the server tables
  Json::Value result_;
};

SdkResult IOSMessengerDataPackage(const JobRecord& record, PackageResultCallback callback,
                                  const StopFlag& stop);

}  // namespace qx
