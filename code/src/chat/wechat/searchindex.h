// The app's full-text search, which keeps the texts of messages, and the names of chats, after they are
// deleted.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/codes.h"
#include "common/sqlite/sqlitedatabase.h"

namespace qx::wechat {

// From a user name to its `usernameid`, under which the chat's messages are indexed.
using FtsUsernameMap = std::map<std::string, std::string>;

SdkResult GetFtsUsernameMap(SqliteDatabase& database, FtsUsernameMap& ids);

struct IndexedMessage {
  std::string local_id;
  std::string date;
  std::string text;
};

class SearchIndex {
 public:
  explicit SearchIndex(SqliteDatabase& database) : database_(database) {}

  // Visits the messages of one chat in order of local id. An index that cannot be read is logged, and has
  // none.
  void GetWechatFtsMessages(const std::string& username_id,
                            const std::function<void(const IndexedMessage&)>& visit);

 private:
  struct Place {
    int64_t local_id;
    int64_t row_id;
  };

  void Survey();

  SqliteDatabase& database_;
  bool is_surveyed_ = false;
  std::unordered_map<std::string, std::vector<Place>> places_by_chat_;
  SqliteStatement message_by_row_;
};

}  // namespace qx::wechat
