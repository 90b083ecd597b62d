#include "chat/wechat/subscriptions.h"

#include "chat/wechat/loglines.h"
#include "chat/wechat/messagecontent.h"
#include "common/json.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"

namespace qx::wechat {
namespace {

// Null when there is none.
Json::Value GetBrandTimelineMessages(SqliteStatement& rows) {
  Json::Value posts;
  while (rows.Next()) {
    Json::Value post;
    RowColumnToJson(rows, 0, post);
    if (const auto text = ParseBrandTimelineText(rows.ColumnTextView(1))) post["text"_key] = *text;
    post["content_type"_key] = ToNumberText(UniversalType::Text);
    post["is_from_other"_key] = "1";
    posts.append(std::move(post));
  }
  return posts;
}

}  // namespace

SdkResult GetSubscribeSessions(SqliteDatabase& sessions, Contacts& contacts, SqliteDatabase& content,
                               Json::Value& user) {
  SqliteStatement rows = sessions.Prepare("SELECT sessionId FROM SessionTable");
  if (!rows) return SdkResult::SqlPrepareError;
  EnsureIndex(content, "BrandTimeline", {"userName"});
  SqliteStatement posts = content.Prepare("SELECT " + UnixTimeSql("createTime", kMonthFirstFormat) +
                                          " AS date_time, message FROM BrandTimeline WHERE userName = ?");
  while (rows.Next()) {
    if (!posts) return SdkResult::SqlPrepareError;
    const std::string user_name = rows.ColumnText(0);
    Json::Value subscription;
    subscription["sessionId"_key] = user_name;
    LogErrorCode(contacts.GetWechatSessionContact(user_name, subscription));
    subscription["contents"_key] = GetBrandTimelineMessages(posts.With(user_name));
    user["SubscribeSessions"_key].append(std::move(subscription));
  }
  return SdkResult::Ok;
}

}  // namespace qx::wechat
