#include "chat/kakaotalk/messagecontent.h"

#include <algorithm>

#include "chat/kakaotalk/mediapaths.h"
#include "chat/kakaotalk/storedjson.h"
#include "chat/universaltype.h"
#include "common/json.h"
#include "common/lookup.h"
#include "common/text.h"

namespace qx::kakaotalk {
namespace {

// Feeds and calls get their kind from their content.
constexpr std::pair<MessageType, UniversalType> kMessageKinds[] = {
    {MessageType::Text, UniversalType::Text},           {MessageType::Photo, UniversalType::Image},
    {MessageType::Video, UniversalType::Video},         {MessageType::Contact, UniversalType::ContactCard},
    {MessageType::Audio, UniversalType::Audio},         {MessageType::Emoticon, UniversalType::Emoji},
    {MessageType::Poll, UniversalType::Poll},           {MessageType::Location, UniversalType::Location},
    {MessageType::Profile, UniversalType::ContactCard}, {MessageType::File, UniversalType::File},
    {MessageType::Sticker, UniversalType::Sticker},     {MessageType::Reply, UniversalType::Text},
    {MessageType::MultiPhoto, UniversalType::Image},    {MessageType::LiveTalk, UniversalType::LiveTalk},
    {MessageType::Event, UniversalType::Event},
};

// By "feedType".
constexpr std::pair<int64_t, UniversalType> kFeedKinds[] = {
    {1, UniversalType{51}},   // members were invited
    {2, UniversalType{57}},   // a member left
    {4, UniversalType{78}},   // a member joined an open chat
    {14, UniversalType{31}},  // a message was deleted for everyone
};

// Sizes and user ids outgrow 32 bits.
void CopyNumber(const Json::Value& attachment, std::string_view from, Json::Value& message, const char* to) {
  if (HasMember(attachment, from)) message[to] = MemberInt64(attachment, from);
}

void CopyText(const Json::Value& attachment, std::string_view from, Json::Value& message, const char* to) {
  if (HasMember(attachment, from)) message[to] = MemberText(attachment, from);
}

void DealAudioAndVideoMsgType(const Json::Value& attachment, Json::Value& message) {
  CopyNumber(attachment, "s", message, "file_size");
  CopyNumber(attachment, "d", message, "duration");
}

// A card from the address book has a name; the profile of another user has a nickname and an id.
void DealContactMsgType(const Json::Value& attachment, Json::Value& message) {
  CopyText(attachment, "name", message, "nickName");
  if (!HasMember(attachment, "nickName") || !HasMember(attachment, "userId")) return;
  CopyText(attachment, "nickName", message, "nickName");
  CopyNumber(attachment, "userId", message, "Contact_Id");
}

void DealDownloadMsgType(const Json::Value& attachment, Json::Value& message) {
  CopyText(attachment, "name", message, "file_name");
  CopyText(attachment, "size", message, "file_size");
}

void DealLiveTalkMsgType(const Json::Value& attachment, Json::Value& message) {
  CopyText(attachment, "type", message, "live_type");
  CopyNumber(attachment, "duration", message, "duration");
  const std::string type = MemberText(attachment, "type");
  if (type == "vr_invite" || type == "vr_bye") SetKind(message, UniversalType::LiveTalkInvitation);
}

// A call is described in the message's own text. One that cannot be read keeps the text, and has no kind.
void DealCallMsgType(Json::Value& message) {
  const StoredJson text(MemberText(message, "message"));
  const Json::Value& call = text.ObjectFor("DealCallMsgType");
  const std::string type = MemberText(call, "type");
  if (type.empty()) return;
  SetKind(message, Contains(type, "v_") ? UniversalType::VideoCall : UniversalType::VoiceCall);
  message["call_type"_key] = type;
  message["duration"_key] = MemberInt64(call, "duration");
  message.removeMember("message");
}

std::string NameOrId(const Users& users, const std::string& id) {
  const std::string name = users.Find(ParseLeadingInteger(id)).nick_name;
  return name.empty() ? id : name;
}

void DealFeedMsgType(const Users& users, Json::Value& message) {
  SetKind(message, FindInTable(kFeedKinds, MemberInt64(message, "feedType")).value_or(UniversalType::None));
  if (HasMember(message, "joinMembersUserId")) {
    if (HasMember(message, "inviterUserId")) {
      message["inviterUserName"_key] = NameOrId(users, MemberText(message, "inviterUserId"));
    }
    std::vector<std::string> members = SplitString(MemberText(message, "joinMembersUserId"), ",");
    for (std::string& member : members) member = NameOrId(users, member);
    message["joinMembersUserNames"_key] = Join(members, ",");
  }
  if (HasMember(message, "leaveMemberUserId")) {
    message["leaveMembersUserNames"_key] = NameOrId(users, MemberText(message, "leaveMemberUserId"));
    message.removeMember("message");
  }
}

void DealContent(MessageType type, const StoredJson& attachment, const Users& users, const Backup& backup,
                 Json::Value& message) {
  switch (type) {
    case MessageType::Feed:
      return DealFeedMsgType(users, message);
    case MessageType::Call:
      return DealCallMsgType(message);
    case MessageType::Video:
    case MessageType::Audio:
      return DealAudioAndVideoMsgType(attachment.ObjectFor("DealAudioAndVideoMsgType"), message);
    case MessageType::Contact:
    case MessageType::Profile:
      return DealContactMsgType(attachment.ObjectFor("DealContactMsgType"), message);
    case MessageType::File:
      return DealDownloadMsgType(attachment.ObjectFor("DealDownloadMsgType"), message);
    case MessageType::MultiPhoto:
      return DealMultiPhotoType(attachment.ObjectFor("DealMultiPhotoType"), backup, message);
    case MessageType::LiveTalk:
      return DealLiveTalkMsgType(attachment.ObjectFor("DealLiveTalkMsgType"), message);
    default:
      return;
  }
}

}  // namespace

void GetUniversalType(MessageType type, std::string_view attachment_text, const Users& users,
                      const Backup& backup, Json::Value& message) {
  const StoredJson attachment(attachment_text);
  if (type != MessageType::Call) {
    SetKind(message, FindInTable(kMessageKinds, type).value_or(UniversalType::None));
  }
  DealContent(type, attachment, users, backup, message);
  if (type != MessageType::Invalid) {
    DealAttachmentInfo(type, attachment.ObjectFor("DealAttachmentInfo"), backup, message);
  }
}

}  // namespace qx::kakaotalk
