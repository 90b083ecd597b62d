#include "chat/whatsapp/androidkinds.h"

#include <charconv>

#include "chat/whatsapp/kinds.h"
#include "common/json.h"
#include "common/lookup.h"

namespace qx::whatsapp {
namespace {

using enum UniversalType;

constexpr KindRow kKindByType[] = {
    {kTextType, Text},
    {kImageType, Image},
    {kAudioType, Audio},
    {kVideoType, Video},
    {kContactType, ContactCard},
    {kLocationType, UniversalType::Location},
    {kDocumentType, File},
    {kAwaitedType, kAwaitedMessage},
    {kGifType, Video},
    {kContactListType, ContactCard},
    {kRevokedType, kMessageRevoked},
    {kLiveLocationType, kLiveLocation},
    {kStickerType, Sticker},
    {31, UniversalType{43}},
    {32, UniversalType{44}},
    {kViewOnceImageType, ViewOnceImage},
    {kViewOnceVideoType, ViewOnceVideo},
};

constexpr KindRow kKindByAction[] = {
    {0, Text},
    {kRenameAction, GroupNameChanged},
    {kJoinAction, SelfAdded},
    {kLeaveAction, MemberLeft},
    {kIconAction, GroupIconChanged},
    {kBroadcastAction, kBroadcastListCreated},
    {kMemberNumberAction, kMemberNumberChanged},
    {11, kGroupCreated},
    {kAddAction, MemberAdded},
    {kLeaveManyAction, MemberLeft},
    {kRemoveAction, kMemberRemoved},
    {kPromoteAction, kAdminAppointed},
    {kDemoteAction, kAdminDismissed},
    {19, kEncryptionNotice},
    {kInviteLinkAction, kJoinedByLink},
    {27, kDescriptionChanged},
    {kContactNumberAction, kContactNumberChanged},
    {29, kOnlyAdminsEdit},
    {30, kEveryoneEdits},
    {31, kOnlyAdminsSend},
    {32, kEveryoneSends},
    {46, UniversalType{41}},
    {47, UniversalType{39}},
    {75, UniversalType{73}},
    {76, UniversalType{76}},
    {kSubgroupLinkAction, UniversalType{67}},
    {kSubgroupUnlinkAction, UniversalType{75}},
    {kCommunityMembersAction, UniversalType{68}},
    {84, UniversalType{72}},
    {kParentGroupAction, UniversalType{69}},
    {kParentGroupJoinAction, UniversalType{70}},
    {93, UniversalType{71}},
    {kSubgroupChangeAction, UniversalType{72}},
};

UniversalType KindOfSystemMessage(const Json::Value& message) {
  const int64_t action = MemberInt64(message, "size");
  if (action == kTimerAction && HasMember(message, "setting_duration")) {
    return MemberInt64(message, "setting_duration") != 0 ? DisappearingMessagesOn : DisappearingMessagesOff;
  }
  return FindInTable(kKindByAction, action).value_or(None);
}

UniversalType KindOf(const Json::Value& message, const WhatsAppViewOnceMap& view_once, Layout layout) {
  const int32_t type = NumberOf(message, "type");
  if (type == kSystemType || (type == kTextType && layout != Layout::Newer)) {
    return KindOfSystemMessage(message);
  }
  if (type == kViewOnceImageType || type == kViewOnceVideoType) {
    if (ValueOf(view_once, MemberInt64(message, "row_id")) != 0) return ViewOnceOpened;
  }
  return FindInTable(kKindByType, type).value_or(None);
}

int32_t SendStatusOf(const Json::Value& chat, const Json::Value& message, Layout layout) {
  enum Status : int32_t { kUnsent = 0, kUploading = 1, kUploaded = 2, kFailed = 7 };
  const int32_t status = NumberOf(message, "send_status");
  if (status == kUploading) return 1;
  if (status == kFailed && layout == Layout::Newer) {
    return NumberOf(message, "type") == kTextType ? 1 : kFailed;
  }
  if (status != kUnsent && status != kUploaded) return 0;
  if (NumberOf(message, "is_from_me") != 1 || NumberOf(chat, "session_type") != kGroupChat) return 0;
  const int32_t type = NumberOf(message, "type");
  return type != kTextType && type != kAwaitedType && type != kStickerType ? 1 : 0;
}

std::map<int64_t, int64_t> LoadByRowId(SqliteDatabase& database, std::string_view sql) {
  std::map<int64_t, int64_t> values;
  SqliteStatement rows = database.Prepare(sql);
  while (rows.Next()) values.try_emplace(rows.ColumnInt64(0), rows.ColumnInt64(1));
  return values;
}

}  // namespace

WhatsAppViewOnceMap LoadWhatsAppViewOnceStates(SqliteDatabase& database) {
  return LoadByRowId(database, "SELECT message_row_id, state FROM message_view_once_media");
}

WhatsAppEphemeralMap LoadWhatsAppEphemeralSettings(SqliteDatabase& database) {
  return LoadByRowId(database, "SELECT message_row_id, setting_duration FROM message_ephemeral_setting");
}

int32_t TextToIntOrMinusOne(std::string_view text) {
  if (text.empty()) return -1;
  text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r+"), text.size()));
  int32_t number = -1;
  const std::errc error = std::from_chars(text.data(), text.data() + text.size(), number).ec;
  if (error != std::errc()) Log(LogLevel::Error, "%s", make_error_code(error).message());
  return number;
}

int32_t NumberOf(const Json::Value& object, std::string_view key) {
  const Json::Value& value = Member(object, key);
  return value.isInt() ? value.asInt() : TextToIntOrMinusOne(JsonText(value));
}

void SetUniversalType(Json::Value& message, const WhatsAppViewOnceMap& view_once, Layout layout) {
  if (HasMember(message, "universal_type")) return;
  const UniversalType kind = KindOf(message, view_once, layout);
  // Its text is the id of the picture.
  if (kind == GroupIconChanged) message.removeMember("content");
  SetKind(message, kind);
}

void NormaliseSendStatus(const Json::Value& chat, Json::Value& message, Layout layout) {
  message["send_status"_key] = SendStatusOf(chat, message, layout);
}

}  // namespace qx::whatsapp
