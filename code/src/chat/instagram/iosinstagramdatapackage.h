// Package type 32: the direct messages of Instagram on iOS.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "job/packagejob.h"

namespace qx {

// A stop ends the reading; what was read is still delivered.
class IosInstagramDataPackage final : public PackageJob {
 public:
  using PackageJob::PackageJob;

  SdkResult CheckParam() override;
  SdkResult Init() override;
  SdkResult AnalyseDatabase() override;
  SdkResult OutPut() override;

 private:
  const std::string& message_db_path() const { return request().path1; }
  const std::string& account_id() const { return request().path2; }

  // The threads that messages name.
  std::set<std::string> GetAllChatId();
  // One chat for each thread, then one for each of `ids` that no chat read stands for, tagged when its thread
  // is gone. Null when there is none.
  Json::Value GetChatInfo(std::set<std::string> ids);
  void GetMessageInfo(Json::Value& chats);
  // The messages of `rows`, which the caller has bound. False when a stop ended the chat early.
  bool WriteMessages(SqliteStatement& rows, Json::Value& chat);

  SqliteDatabase* database_ = nullptr;
  bool has_keyless_messages_ = false;             // some messages name no thread
  std::optional<Json::ArrayIndex> keyless_chat_;  // the chat that holds them
  bool keyless_joins_empty_id_ = false;           // with the messages of the empty id, which no thread has
  Json::Value result_;
};

}  // namespace qx
