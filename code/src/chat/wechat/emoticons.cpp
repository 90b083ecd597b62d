#include "chat/wechat/emoticons.h"

#include "common/json.h"
#include "common/lookup.h"

namespace qx::wechat {
namespace {

std::unordered_map<std::string, std::string> ReadThumbUrls(Account& account) {
  const std::string path = account.files.PathOf(account.files.RelativePath("/Emoticon/DB/Emoticon.sqlite"));
  SqliteStatement rows = account.run.OpenLookup(path, Location::InPlace)
                             .Prepare("SELECT MD5, ConStrRes1 FROM Emoticon1 WHERE ConStrRes1 IS NOT NULL");
  std::unordered_map<std::string, std::string> urls;
  while (rows.Next()) {
    Json::Value details;
    ParseJson(rows.ColumnTextView(1), details);
    urls.emplace(rows.ColumnText(0), MemberText(details, "thumbUrl"));
  }
  return urls;
}

}  // namespace

std::string Emoticons::GetEmoticonThumbUrl(const std::string& md5) {
  if (md5.empty()) return {};
  if (!url_by_md5_) url_by_md5_ = ReadThumbUrls(account_);
  return ValueOf(*url_by_md5_, md5);
}

}  // namespace qx::wechat
