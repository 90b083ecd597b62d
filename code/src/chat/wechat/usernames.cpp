#include "chat/wechat/usernames.h"

#include <algorithm>

namespace qx::wechat {
namespace {

constexpr std::string_view kOfficialPrefix = "gh_";

// clang-format off
constexpr std::string_view kBuiltInAccounts[] = {
    "filehelper", "qqmail", "floatbottle", "fmessage", "medianote", "feedsapp", "masssendapp", "blogapp",
    "voiceinputapp", "linkedinplugin", "brandsessionholder", "notification_messages", "iwatchholder",
    "brandsessionholder_weapp", "fav_weapp_messages", "weixin", "newsapp", "cll_qq", "qmessage"};
// clang-format on

constexpr std::string_view kFeatureEntries[] = {"qqmail", "lbsapp", "shakeapp", "brandsessionholder"};

}  // namespace

bool IsChatRoom(std::string_view user_name) {
  return !user_name.empty() && user_name.front() >= '0' && user_name.front() <= '9';
}

bool IsOfficialAccount(std::string_view user_name) {
  return user_name.size() > kOfficialPrefix.size() && user_name.starts_with(kOfficialPrefix);
}

bool IsWechatOrdinaryAccount(std::string_view user_name) {
  return !user_name.empty() && !IsChatRoom(user_name) && std::ranges::count(kBuiltInAccounts, user_name) == 0;
}

bool IsFeatureEntry(std::string_view user_name) {
  return std::ranges::count(kFeatureEntries, user_name) != 0;
}

}  // namespace qx::wechat
