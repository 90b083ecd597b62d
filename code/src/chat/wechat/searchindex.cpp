#include "chat/wechat/searchindex.h"

#include <algorithm>

#include "chat/wechat/loglines.h"
#include "common/sqlite/query.h"
#include "common/sqlite/rowvalue.h"

namespace qx::wechat {

SdkResult GetFtsUsernameMap(SqliteDatabase& database, FtsUsernameMap& ids) {
  if (database.handle() == nullptr) return LogDatabaseFailure("Open", database.path(), "GetFtsUsernameMap");
  SqliteStatement rows = Query(database, "SELECT UsrName, usernameid FROM fts_username_id");
  if (!rows) return SdkResult::SqlPrepareError;
  while (rows.Next()) ids.emplace(rows.ColumnText(0), rows.ColumnText(1));
  return SdkResult::Ok;
}

void SearchIndex::GetWechatFtsMessages(const std::string& username_id,
                                       const std::function<void(const IndexedMessage&)>& visit) {
  if (username_id.empty()) return;
  if (!is_surveyed_) Survey();
  std::vector<Place>& places = places_by_chat_[username_id];
  std::ranges::stable_sort(places, {}, &Place::local_id);

  for (const Place& place : places) {
    SqliteStatement& row = message_by_row_.With(place.row_id);
    if (!row.Next()) continue;
    const IndexedMessage message{std::to_string(place.local_id), row.ColumnText(0),
                                 std::string(RowText(row, 1, Blobs::AreText))};
    if (!message.date.empty() || !message.text.empty()) visit(message);
  }
}

// One table holds all chats, and a virtual table takes no index. So one scan notes where each chat's rows
// are.
void SearchIndex::Survey() {
  is_surveyed_ = true;
  message_by_row_ = Query(database_, "SELECT " + UnixTimeSql("CreateTime", kMonthFirstFormat) +
                                         ", Message FROM fts_message_table_0 WHERE rowid = ?");
  if (!message_by_row_) return;
  SqliteStatement rows = Query(database_, "SELECT usernameid, MesLocalID, rowid FROM fts_message_table_0");
  while (rows.Next()) {
    places_by_chat_[rows.ColumnText(0)].push_back({rows.ColumnInt64(1), rows.ColumnInt64(2)});
  }
}

}  // namespace qx::wechat
