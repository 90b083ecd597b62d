#include "chat/viber/members.h"

#include "common/json.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"

namespace qx::viber {
namespace {

constexpr std::string_view kIconsDomain = "AppDomainGroup-group.viber.share.container";

// A group in which the account has this role is a public one, and its icon is named by the group.
constexpr int64_t kFollowerRole = 3;

// Whether `name` is "Z_", a number and `relation`.
bool IsLinkColumn(std::string_view name, std::string_view relation) {
  if (!name.starts_with("Z_")) return false;
  name.remove_prefix(2);
  const size_t digits = name.find_first_not_of("0123456789");
  return digits != 0 && digits != std::string_view::npos && name.substr(digits) == relation;
}

SdkResult HasPhoneNumIndexesTable(SqliteDatabase& database, std::string& name) {
  constexpr std::string_view kSql =
      "SELECT name FROM sqlite_master WHERE type='table' AND name LIKE '%PHONENUMINDEXES%'";
  SqliteStatement tables = Query(database, kSql);
  if (!tables) return SdkResult::SqlPrepareError;
  if (tables.Next()) {
    name = tables.ColumnText(0);
  } else if (tables.last_result() != SQLITE_DONE) {
    LogQueryFailure(database, kSql);
    return SdkResult::SqlStepError;
  }
  return SdkResult::Ok;
}

SdkResult GetViberJoinColumns(SqliteDatabase& database, MemberTable& table) {
  for (const std::string& column : GetColumnNames(database, table.name)) {
    if (IsLinkColumn(column, "CONVERSATIONS")) table.conversation_column = column;
    if (IsLinkColumn(column, "PHONENUMINDEXES")) table.phone_index_column = column;
  }
  if (!table.conversation_column.empty() && !table.phone_index_column.empty()) return SdkResult::Ok;
  LogQueryFailure(database, "");
  return SdkResult::SqlStepError;
}

std::string MembersQuery(const MemberTable& table) {
  return R"(
      SELECT coalesce(ZMEMBER.ZDISPLAYFULLNAME, ZMEMBER.ZDISPLAYSHORTNAME, ZMEMBER.ZNAME) AS member_name,
             ZPHONENUMBER.ZPHONE AS member_num, ZMEMBER.ZICONID AS member_icon_id
      FROM )" +
         QuoteName(table.name) + R"( AS Phone_Index
        LEFT JOIN ZMEMBER ON Phone_Index.)" +
         QuoteName(table.phone_index_column) + R"( = ZMEMBER.Z_PK
        LEFT JOIN ZPHONENUMBER ON ZMEMBER.Z_PK = ZPHONENUMBER.ZMEMBER
      WHERE Phone_Index.)" +
         QuoteName(table.conversation_column) + " = ?";
}

}  // namespace

SdkResult FindMemberTable(SqliteDatabase& database, MemberTable& table) {
  const SdkResult result = HasPhoneNumIndexesTable(database, table.name);
  return result == SdkResult::Ok ? GetViberJoinColumns(database, table) : result;
}

Members::Members(SqliteDatabase& database, const MemberTable& table, const Backup& backup)
    : members_(database, MembersQuery(table)), backup_(backup) {
  EnsureIndex(database, table.name, {table.conversation_column});
  EnsureIndex(database, "ZPHONENUMBER", {"ZMEMBER"});
}

void Members::Describe(Json::Value& conversation) {
  const bool is_group = HasMember(conversation, "group_id");
  conversation["is_group"] = is_group ? 1 : 0;
  if (is_group) {
    GetViberMembers(conversation);
    SetGroupIcon(conversation);
  } else {
    SetMemberIcon(conversation);
  }
}

void Members::DescribeLost(Json::Value& conversation) {
  GetViberMembers(conversation);
  if (HasMember(conversation, "members")) conversation["is_group"] = 1;
}

void Members::GetViberMembers(Json::Value& conversation) {
  SqliteStatement& rows = members_.Get().With(MemberInt64(conversation, "session_id"));
  while (rows.Next()) SetMemberIcon(conversation["members"].append(RowToJson(rows, Blobs::AreText)));
}

void Members::SetMemberIcon(Json::Value& owner) const {
  if (HasMember(owner, "member_icon_id")) {
    SetIcon("com.viber/ViberIcons/" + MemberText(owner, "member_icon_id"), owner);
  }
}

void Members::SetGroupIcon(Json::Value& group) const {
  const std::string id = MemberText(group, "group_id");
  if (MemberInt64(group, "ZROLE") == kFollowerRole) {
    SetIcon("com.viber/Vibe/Icons/" + id, group);
  } else if (HasMember(group, "group_icon_id")) {
    SetIcon("com.viber/Groups/" + id + "/Icons/" + MemberText(group, "group_icon_id"), group);
  }
}

// Beside an icon the app may keep a copy for the phone's search.
void Members::SetIcon(const std::string& stem, Json::Value& owner) const {
  owner["media_path"] = stem + ".jpg";
  owner["media_backup"] = backup_.PathOf(kIconsDomain, stem + ".jpg");
  owner["other_media_backup"] = backup_.PathOf(kIconsDomain, stem + "spotlight.jpg");
}

}  // namespace qx::viber
