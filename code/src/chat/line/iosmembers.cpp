#include "chat/line/iosmembers.h"

#include <algorithm>

#include "chat/line/profileimage.h"
#include "common/lookup.h"
#include "common/manifest.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"
#include "common/sqlite/sidetable.h"
#include "common/text.h"

namespace qx::line {
namespace {

constexpr std::string_view kUserName = "coalesce(ZCUSTOMNAME, ZADDRESSBOOKNAME, ZUSER.ZNAME)";

constexpr const char* kRoomMidsQuery = R"(
    SELECT ZMID
    FROM Z_1MEMBERS LEFT JOIN ZUSER ON Z_1MEMBERS.Z_12MEMBERS = ZUSER.Z_PK
    WHERE Z_1MEMBERS.Z_1CHATS = ?)";

constexpr const char* kUnifiedMidsQuery = R"(
    SELECT USER.ZMID
    FROM Z_1MEMBERCHATUSERS AS LINK LEFT JOIN ZUNIFIEDGROUPUSER AS USER ON LINK.Z_2MEMBERCHATUSERS = USER.Z_PK
    WHERE LINK.Z_1GROUPS = ?)";

MemberTable GetMemberTableColumns(SqliteDatabase& database, const std::string& table) {
  std::vector<std::string> columns = GetColumnNames(database, table);
  columns.resize(2);
  return {table, columns[0], columns[1]};
}

// Groups have a table of like name. When none links chats, the last one is taken.
MemberTable GetMemberTableInfo(SqliteDatabase& database) {
  SqliteStatement names =
      Query(database, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'Z_%MEMBERS'");
  MemberTable table;
  while (names.Next()) {
    table = GetMemberTableColumns(database, names.ColumnText(0));
    if (Contains(table.chat_column, "CHATS") && Contains(table.member_column, "MEMBERS")) break;
  }
  return table;
}

std::string RoomNamesQuery(const MemberTable& table) {
  return "SELECT " + std::string(kUserName) + " FROM " + QuoteName(table.name) +
         " AS LINK CROSS JOIN ZUSER ON LINK." + QuoteName(table.member_column) + " = ZUSER.Z_PK WHERE LINK." +
         QuoteName(table.chat_column) + " = ?";
}

std::optional<std::string> FindUnifiedGroupDatabase(SqliteDatabase& manifest, const Account& account) {
  if (manifest.handle() == nullptr) return std::nullopt;
  const std::string path = account.Folder() + "/Messages/UnifiedGroup.sqlite";
  const auto files = SearchManifest(manifest, {std::string(kAppGroupDomain), EscapeLike(path)});
  if (!files) return std::nullopt;
  const auto file = std::ranges::find(*files, path, &ManifestFile::relative_path);
  if (file == files->end()) return std::nullopt;
  return account.backup.PathOfId(file->file_id);
}

}  // namespace

Json::Value ReadAppRow(const SqliteStatement& row) {
  Json::Value object;
  for (int column = 0; column < row.ColumnCount(); ++column) {
    const std::string_view name = row.ColumnName(column);
    const bool is_binary = name.ends_with("PUBLICKEYCHAIN") || name.ends_with("METADATA");
    RowColumnToJson(row, column, object, is_binary ? Blobs::Skipped : Blobs::AreText);
  }
  return object;
}

Members::Members(JobRun& run, SqliteDatabase& database)
    : run_(run),
      database_(database),
      table_(GetMemberTableInfo(database)),
      room_names_(database, RoomNamesQuery(table_)),
      room_mids_(database, kRoomMidsQuery) {
  EnsureIndex(database, table_.name, {table_.chat_column});
  EnsureIndex(database, "Z_1MEMBERS", {"Z_1CHATS"});
  LoadLineUsers();
}

void Members::LoadLineUsers() {
  SqliteStatement users =
      QuerySideTable(database_, "SELECT ZMID, " + std::string(kUserName) + " FROM ZUSER", {});
  while (users.Next()) user_names_.try_emplace(users.ColumnText(0), users.ColumnText(1));
}

void Members::OpenUnifiedGroupDatabase(const std::string& manifest_path, const Account& account) {
  const auto path = FindUnifiedGroupDatabase(run_.OpenLookup(manifest_path), account);
  if (!path) return;
  SqliteDatabase& unified = run_.OpenLookup(*path, Location::InPlace);
  SqliteStatement groups = Query(unified, "SELECT ZID, ZNAME, ZPICTURESTATUS, Z_PK FROM ZUNIFIEDGROUP");
  while (groups.Next()) {
    unified_groups_.try_emplace(groups.ColumnText(0), UnifiedGroup{groups.ColumnText(1), groups.ColumnText(2),
                                                                   groups.ColumnInt64(3)});
  }
  unified_mids_.emplace(unified, kUnifiedMidsQuery);
}

void Members::GetUnifiedGroupInfo(int64_t chat_key, const std::string& mid, Json::Value& chat) {
  if (const UnifiedGroup* group = FindIn(unified_groups_, mid)) {
    chat["session_name"] = group->name;
    chat.removeMember("session_picture_url");
    if (!group->picture.empty()) chat["session_picture_url"] = ProfileImageUrl(group->picture);
    if (GetUnifiedGroupMembers(group->key, chat)) return;
  }
  GetRoomMembers(chat_key, chat);
}

// False when the database says that the group has no members.
bool Members::GetUnifiedGroupMembers(int64_t group_key, Json::Value& chat) {
  SqliteStatement& mids = unified_mids_->Get();
  return !mids || AddMembers(mids.With(group_key), chat);
}

std::string Members::GetRoomName(int64_t chat_key) {
  SqliteStatement& names = room_names_.Get();
  if (!names) run_.Fail(SdkResult::SqlPrepareError);
  std::string name;
  for (names.With(chat_key); names.Next();) name.append(names.ColumnTextView(0)).append(";");
  return name;
}

void Members::GetRoomMembers(int64_t chat_key, Json::Value& chat) {
  AddMembers(room_mids_.Get().With(chat_key), chat);
}

// Adds those that are users of the account, and answers whether there was any row.
bool Members::AddMembers(SqliteStatement& mids, Json::Value& chat) const {
  bool has_rows = false;
  while (mids.Next()) {
    has_rows = true;
    const auto user = user_names_.find(mids.ColumnText(0));
    if (user == user_names_.end()) continue;
    Json::Value& member = chat["members"].append(Json::objectValue);
    member["mid"] = user->first;
    member["name"] = user->second;
  }
  return has_rows;
}

std::optional<Json::Value> Members::GetLineUserInfo() {
  // One NULL among the members would make NOT IN false for every user.
  const std::string member = QuoteName(table_.member_column);
  SqliteStatement rows =
      Query(database_, "SELECT * FROM ZUSER WHERE ZUSER.Z_PK NOT IN (SELECT " + member + " FROM " +
                           QuoteName(table_.name) + " WHERE " + member + " NOTNULL)");
  if (!rows) return std::nullopt;
  Json::Value users(Json::arrayValue);
  while (run_.NextRow(rows)) users.append(ReadAppRow(rows));
  return users;
}

}  // namespace qx::line
