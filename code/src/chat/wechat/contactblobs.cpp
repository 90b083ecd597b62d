#include "chat/wechat/contactblobs.h"

#include <algorithm>

#include "common/text.h"

namespace qx::wechat {
namespace {

constexpr uint8_t kAliasTag = 0x0A;
constexpr uint8_t kIdTag = 0x12;
constexpr uint8_t kNameTag = 0x1A;
constexpr uint8_t kOtherRemarkTags[] = {0x22, 0x2A, 0x32, 0x3A, 0x42};

constexpr uint8_t kMemberListTag = 0x0A;
constexpr uint8_t kBeforeMemberListTag = 0x12;
constexpr uint8_t kRoomXmlTag = 0x32;

// Where the fields after a leading room XML begin. When its length is of no use, its end tag tells.
size_t SkipRoomXml(ByteView blob) {
  ByteReader reader(blob);
  if (reader.ReadByte() != kRoomXmlTag) return 0;
  if (reader.ReadLengthPrefixed() && !reader.AtEnd()) return reader.position();
  constexpr std::string_view kEndTag = "</RoomData>";
  const size_t end_tag = blob.find(kEndTag);
  return end_tag != ByteView::npos ? end_tag + kEndTag.size() : blob.size();
}

bool SeekMemberList(ByteReader& reader) {
  if (reader.ReadByte() != kBeforeMemberListTag) return false;
  const std::optional<uint8_t> length = reader.ReadByte();
  return length && reader.Skip(*length) && reader.ReadByte() == kMemberListTag;
}

// Every match of UserName="(\w{6,20})". The XML around them need not be whole.
std::vector<std::string> FindUserNameAttributes(ByteView blob) {
  constexpr std::string_view kOpening = "UserName=\"";
  constexpr std::string_view kWordCharacters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
  constexpr size_t kShortestName = 6;
  constexpr size_t kLongestName = 20;

  std::vector<std::string> names;
  for (size_t start = 0; (start = blob.find(kOpening)) != ByteView::npos;) {
    blob.remove_prefix(start + kOpening.size());
    const size_t length = blob.find_first_not_of(kWordCharacters);
    if (length >= kShortestName && length <= kLongestName && blob[length] == '"') {
      names.emplace_back(blob.substr(0, length));
    }
  }
  return names;
}

}  // namespace

WechatContactRemark ParseWechatContactRemark(ByteView blob) {
  WechatContactRemark remark;
  for (ByteReader reader(blob); reader.remaining() >= 2;) {
    const uint8_t tag = *reader.ReadByte();
    const std::optional<ByteView> text = reader.ReadBytes(*reader.ReadByte());
    if (tag == kAliasTag) remark.alias_text = text.value_or("");
    if (tag == kIdTag) remark.id_text = text.value_or("");
    if (tag == kNameTag) remark.name_text = text.value_or("");
    if (!text && std::ranges::count(kOtherRemarkTags, tag) != 0) break;
  }
  return remark;
}

std::optional<ByteView> ParseFirstRemarkField(ByteView blob) {
  if (blob.size() < 2) return std::nullopt;
  return blob.substr(2, static_cast<uint8_t>(blob[1]));
}

std::vector<std::string> ParseChatRoomMembers(ByteView blob) {
  std::vector<std::string> members;
  if (ByteReader reader(blob.substr(SkipRoomXml(blob))); SeekMemberList(reader)) {
    // Further fields always follow the list, so a blob that ends with it was cut.
    const std::optional<ByteView> list = reader.ReadLengthPrefixed();
    if (!list || reader.AtEnd()) return {};
    SplitByDelimiterInto(*list, members, ";");
  }
  return members.empty() ? FindUserNameAttributes(blob) : members;
}

std::vector<std::string> ParseLeadingMemberList(ByteView blob) {
  ByteReader reader(blob);
  const std::optional<uint64_t> length = reader.Skip(1) ? reader.ReadVarint() : std::nullopt;
  if (!length) return {};
  return SplitByDelimiter(blob.substr(reader.position(), *length), ";");
}

}  // namespace qx::wechat
