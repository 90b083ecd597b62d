// The kind of a client message, and the files or the card of its attachment.
#pragma once

#include <json/value.h>

#include "common/sqlite/sidetable.h"

namespace qx::messenger {

class ClientContent {
 public:
  // Indexes the database, so no query may be under way.
  explicit ClientContent(SqliteDatabase& db);

  // Replaces the app's numbers in `message` by what they stand for. An unknown one gives no kind.
  void Describe(Json::Value& message);

 private:
  void DealClientMessageType(Json::Value& message);
  void DealClientCtaMessage(const std::string& attachment_pk, Json::Value& message);
  void DealClientMessageMediaPath(const std::string& attachment_pk, Json::Value& message);
  void GetClientMediaPersistentPath(std::string_view token, const char* key, Json::Value& message);

  LazySideQuery cards_;
  LazySideQuery attachments_;
  LazySideQuery stored_files_;
};

}  // namespace qx::messenger
