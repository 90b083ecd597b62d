// The account's emoticon database, which knows the address of an emoji whose message does not.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "chat/wechat/account.h"

namespace qx::wechat {

class Emoticons {
 public:
  explicit Emoticons(Account& account) : account_(account) {}

  // Empty when there is none.
  std::string GetEmoticonThumbUrl(const std::string& md5);

 private:
  Account& account_;
  // Read whole when first asked: the database lies in the backup, where no index can be added.
  std::optional<std::unordered_map<std::string, std::string>> url_by_md5_;
};

}  // namespace qx::wechat
