#include "chat/line/androidmessagedecoder.h"

#include "chat/line/androidmessagetype.h"
#include "common/json.h"
#include "common/lookup.h"
#include "common/sqlite/query.h"
#include "common/sqlite/rowvalue.h"

namespace qx::line {
namespace {

constexpr std::string_view kChatsFolder = "/sdcard/Android/data/jp.naver.line.android/files/chats/";

// Of HistoryQuery.
// clang-format off
enum Column {
  kId, kServerId, kChatId, kSendTime, kOriginalTime, kLatitude, kLongitude, kImageHeight, kImageWidth, kContent,
  kLocationName, kLocationAddress, kType, kAttachmentType, kFromMid, kParameter
};
// clang-format on

LineMessageInfo FromColumns(const SqliteStatement& row) {
  return {.id = RowInteger(row, kId),
          .latitude = RowInteger(row, kLatitude),
          .longitude = RowInteger(row, kLongitude),
          .image_height = RowInteger(row, kImageHeight),
          .image_width = RowInteger(row, kImageWidth),
          .chat_id = std::string(RowText(row, kChatId, Blobs::AreText)),
          .names_no_chat = row.ColumnIsNull(kChatId),
          .content = std::string(RowText(row, kContent, Blobs::AreText)),
          .create_time = row.ColumnText(kSendTime),
          .original_time = std::string(RowText(row, kOriginalTime, Blobs::AreText))};
}

}  // namespace

std::string HistoryQuery() {
  return "SELECT id, server_id, chat_id, " + UnixTimeSql("created_time / 1000", kYearFirstFormat) +
         R"( AS send_time,
                 created_time AS original_time, location_latitude AS latitude, location_longitude AS longitude,
                 attachement_image_height AS image_height, attachement_image_width AS image_width, content,
                 location_name, location_address, type, attachement_type, from_mid, parameter
          FROM chat_history
          ORDER BY id)";
}

LineMessageInfo HistoryDecoder::Decode(const SqliteStatement& row) {
  const HistoryType type{row.ColumnInt(kType)};
  // The phone writes the events of a room itself, so they count as sent without an id from the server.
  const bool has_server_id = !RowText(row, kServerId, Blobs::AreText).empty() ||
                             type == HistoryType::LeftRoom || type == HistoryType::JoinedRoom;

  parameters_ = _ParseParameter(row.ColumnTextView(kParameter));
  message_ = FromColumns(row);
  message_.type = _GetMessageType(type, row.ColumnInt(kAttachmentType), parameters_);
  // An unsent message is kept at the end of its chat by a time near the largest 64-bit number.
  message_.is_fail_to_send = !has_server_id || message_.original_time.starts_with('9');
  _GetMessageSender(row.ColumnTextView(kFromMid));
  _DealMessageContent(row);
  _DealGroupEvent(has_server_id);
  return std::move(message_);
}

void HistoryDecoder::_GetMessageSender(std::string_view from_mid) {
  message_.is_from_me = from_mid.empty() || from_mid == account_id_;
  if (!message_.is_from_me) message_.sender = ValueOf(contacts_, from_mid);
}

void HistoryDecoder::_DealMessageContent(const SqliteStatement& row) {
  using enum UniversalType;
  switch (message_.type) {
    case Image:
      _DealAgentDownloadInfo();
      message_.attachment_path = MediaPath("", "");
      message_.thumb_path = MediaPath("", ".thumb");
      return;
    case Audio:
      message_.duration = NumberParameter("DURATION");
      message_.attachment_path = MediaPath("voice_", ".aac");
      return;
    case Video:
      message_.duration = NumberParameter("DURATION");
      message_.thumb_path = MediaPath("", ".thumb");
      return;
    case File:
      return _DealFileMsgType();
    case Location:
      message_.content = row.ColumnTextView(kLocationName);
      message_.subtopic = row.ColumnTextView(kLocationAddress);
      return;
    case ContactCard:
      return _DealContactMsgType();
    case VoiceCall:
    case VideoCall:
      return _DealCall();
    case Poll:
      return _DealPollMsgType();
    case Schedule:
      return _DealScheduleMsgType();
    case LadderGame:
      return _DealLadderMsgType();
    default:
      if (message_.type == kPostNotice) ReplaceContentBy("text");
  }
}

void HistoryDecoder::_DealAgentDownloadInfo() {
  ReplaceContentBy("AGENT_NAME");
  message_.download_url = Parameter("DOWNLOAD_URL");
}

void HistoryDecoder::_DealFileMsgType() {
  ReplaceContentBy("FILE_NAME");
  message_.file_size = NumberParameter("FILE_SIZE");
  message_.attachment_path = MediaPath("", "");
}

void HistoryDecoder::_DealContactMsgType() {
  message_.vCard_name = Parameter("displayName");
  if (message_.vCard_name.empty()) return;
  const Bytes card = Bytes(Parameter("vCard")) + "\n";
  message_.vCard_file = output_.WriteExtract(message_.vCard_name + ".vcf", card);
}

// A group call records an event, a call between two people its result.
void HistoryDecoder::_DealCall() {
  message_.content = Parameter("RESULT");
  ReplaceContentBy("GC_EVT_TYPE");
  message_.duration = NumberParameter("DURATION");
}

void HistoryDecoder::_DealPollMsgType() {
  ReplaceContentBy("ALT_TEXT");
  message_.subtopic = Parameter("INDEXABLE_TEXT");
  message_.uri = ParsePollUri(Parameter("FLEX_JSON"));
}

void HistoryDecoder::_DealScheduleMsgType() {
  Show(ParseScheduleText(Parameter("ALT_TEXT")));
}

void HistoryDecoder::_DealLadderMsgType() {
  Show(ParseLadderHtml(Parameter("HTML_CONTENT")));
}

void HistoryDecoder::_DealGroupEvent(bool has_server_id) {
  const UniversalType kind = message_.type;
  if (kind == UniversalType::MemberAdded || kind == kMembersInvited || kind == kMembersRemoved ||
      kind == kInvitationCancelled) {
    has_server_id ? _DealEventUsersFromLocArgs() : _DealEventUsersFromContent();
  } else if (kind == kGroupRenamed) {
    // The acting member's mid, a separator, and the new name.
    const std::string_view arguments = Parameter("LOC_ARGS");
    if (arguments.size() > kMidLength) message_.system_info.emplace_back(arguments.substr(kMidLength + 1));
  } else if (kind == kAnnouncement) {
    _DealLocArgsUserMsgType();
  }
}

void HistoryDecoder::_DealEventUsersFromLocArgs() {
  message_.system_info = ContactsInEventArguments(Parameter("LOC_ARGS"), contacts_);
}

void HistoryDecoder::_DealEventUsersFromContent() {
  TextMap members;
  AddMembers(message_.content, members);
  message_.system_info = MemberNames(members, contacts_);
}

void HistoryDecoder::_DealLocArgsUserMsgType() {
  const std::string_view mid = Parameter("LOC_ARGS");
  if (mid.starts_with('u')) message_.content = ValueOf(contacts_, mid);
}

int32_t HistoryDecoder::NumberParameter(std::string_view key) const {
  return JsonInt(JsonString(Parameter(key)));
}

void HistoryDecoder::ReplaceContentBy(std::string_view key) {
  if (const std::string_view value = Parameter(key); !value.empty()) message_.content = value;
}

void HistoryDecoder::Show(std::optional<Card> card) {
  if (!card) return;
  message_.content = std::move(card->title);
  message_.subtopic = std::move(card->subtopic);
  message_.uri = std::move(card->uri);
}

// A path on the phone. The app names a message's files by its id.
std::string HistoryDecoder::MediaPath(std::string_view prefix, std::string_view suffix) const {
  return std::string(kChatsFolder)
      .append(message_.chat_id)
      .append("/messages/")
      .append(prefix)
      .append(std::to_string(message_.id))
      .append(suffix);
}

}  // namespace qx::line
