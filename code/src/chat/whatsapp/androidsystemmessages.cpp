#include "chat/whatsapp/androidsystemmessages.h"

#include "chat/whatsapp/javablobs.h"
#include "chat/whatsapp/jid.h"
#include "common/json.h"
#include "common/lookup.h"
#include "common/sqlite/schema.h"

namespace qx::whatsapp {
namespace {

// Versions from before communities lack the table, which is no error.
LazyQuery CommunityLookup(SqliteDatabase& database, const std::string& table, const std::string& column) {
  const bool has_table = CheckIsTableExist(database, table);
  return {database, "SELECT " + column + " FROM " + table + " WHERE message_row_id = ?",
          [has_table, column](const std::string& /*sqlite_message*/) {
            if (has_table) Log(LogLevel::Error, "search %s error", column);
          }};
}

}  // namespace

WhatsAppJidMap LoadWhatsAppJidMap(SqliteDatabase& database) {
  WhatsAppJidMap jids;
  SqliteStatement rows = database.Prepare("SELECT _id, raw_string FROM jid WHERE raw_string != 'status_me'");
  while (rows.Next()) jids.try_emplace(rows.ColumnInt64(0), rows.ColumnText(1));
  return jids;
}

SystemMessages::SystemMessages(SqliteDatabase& database, const WhatsAppJidMap& jids,
                               const WhatsAppNameMap& names)
    : jids_(jids),
      names_(names),
      participants_(database.Prepare(
          "SELECT user_jid_row_id FROM message_system_chat_participant WHERE message_row_id = ?")),
      subgroups_(CommunityLookup(database, "message_system_sibling_group_link_change", "subgroup_subject")),
      parent_groups_(
          CommunityLookup(database, "message_system_group_with_parent", "linked_parent_group_name")) {}

void SystemMessages::AddDetails(Json::Value& message, const std::string& chat_jid,
                                std::optional<int64_t> sender, ByteView object) {
  std::vector<std::string> subjects;
  switch (MemberInt64(message, "size")) {
    case kJoinAction:
    case kLeaveAction:
    case kMemberNumberAction:
      if (sender && jids_.contains(*sender)) subjects.push_back(ValueOf(jids_, *sender));
      break;
    case kBroadcastAction:
    case kLeaveManyAction:
    case kRemoveAction:
    case kPromoteAction:
    case kDemoteAction:
    case kInviteLinkAction:
    case kCommunityMembersAction:
      GetWhatsAppSystemParticipants(message);
      ParseJavaStringArray(object, subjects);
      [[fallthrough]];
    case kRenameAction:
      ParseJavaString(object, subjects);
      break;
    case kAddAction:
      return GetWhatsAppSystemParticipants(message);
    case kContactNumberAction:
      GetWhatsAppSystemParticipants(message);
      return AddSystemNames(message, {chat_jid}, names_);
    case kSubgroupLinkAction:
    case kSubgroupUnlinkAction:
    case kSubgroupChangeAction:
      return GetWhatsAppSubgroupSubject(message);
    case kParentGroupAction:
    case kParentGroupJoinAction:
      return GetWhatsAppParentGroupName(message);
    default:
      return;
  }
  if (!subjects.empty()) message["sys_info"_key] = Terminated(subjects, ';');
  AddSystemNames(message, subjects, names_);
}

void SystemMessages::GetWhatsAppSystemParticipants(Json::Value& message) {
  std::vector<std::string> participants;
  for (participants_.With(MemberInt64(message, "row_id")); participants_.Next();) {
    participants.push_back(ValueOf(jids_, participants_.ColumnInt64(0)));
    message["system_info"_key].append(UserPart(participants.back()));
  }
  message["sys_info"_key] = Terminated(participants, ';');
}

void SystemMessages::GetWhatsAppSubgroupSubject(Json::Value& message) {
  SqliteStatement& rows = subgroups_.Get().With(MemberInt64(message, "row_id"));
  while (rows.Next()) message["subgroup_subject"_key].append(rows.ColumnText(0));
}

void SystemMessages::GetWhatsAppParentGroupName(Json::Value& message) {
  SqliteStatement& rows = parent_groups_.Get().With(MemberInt64(message, "row_id"));
  while (rows.Next()) message["parent_group_name"_key] = rows.ColumnText(0);
}

}  // namespace qx::whatsapp
