#include "chat/kakaotalk/users.h"

#include "common/json.h"
#include "common/lookup.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/sidetable.h"

namespace qx::kakaotalk {
namespace {

// ZFRIENDTYPE is 1 for the owner and 2 for a friend.
constexpr std::string_view kOwnerQuery = "SELECT ZID FROM ZUSER WHERE ZFRIENDTYPE = 1";
constexpr std::string_view kFriendsQuery =
    "SELECT ZID, ZNICKNAME, ZPHONENUMBER FROM ZUSER WHERE ZFRIENDTYPE IN (1, 2)";

}  // namespace

Users::Users(JobRun& run, SqliteDatabase& talk_db) {
  GetSelfID(talk_db);
  GetUserInfo(run, talk_db);
}

KakaoUser Users::Find(int64_t id) const {
  return ValueOf(users_, id);
}

void Users::GetSelfID(SqliteDatabase& talk_db) {
  SqliteStatement rows =
      QuerySideTable(talk_db, kOwnerQuery, {QueryLog::SqliteError, "IosKaokaoTalkDataPackage::GetSelfID"});
  while (rows.Next()) self_id_ = rows.ColumnText(0);
}

void Users::GetUserInfo(JobRun& run, SqliteDatabase& talk_db) {
  constexpr std::string_view kStep = "IosKaokaoTalkDataPackage::GetUserInfo";
  SqliteStatement rows = QuerySideTable(talk_db, kFriendsQuery, {QueryLog::SqliteError, kStep});
  while (rows.Next() && !run.ShouldStop(kStep)) {
    const Json::Value user = RowToJson(rows, Blobs::AreText);
    if (user.empty()) continue;
    users_.emplace(MemberInt64(user, "ZID"),
                   KakaoUser{MemberText(user, "ZNICKNAME"), MemberText(user, "ZPHONENUMBER")});
  }
}

}  // namespace qx::kakaotalk
