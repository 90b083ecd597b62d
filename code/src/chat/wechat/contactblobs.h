// The blobs that the table Friend keeps for a contact.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/bytereader.h"

namespace qx::wechat {

struct WechatContactRemark {
  std::string id_text;
  std::string alias_text;
  std::string name_text;

  const std::string& display_name() const { return name_text.empty() ? alias_text : name_text; }
};

// Of `dbContactRemark`, whose fields are a tag, a length of one byte, and text.
WechatContactRemark ParseWechatContactRemark(ByteView blob);

// The text of that blob's first field, whatever its tag. Nothing when there is no field.
std::optional<ByteView> ParseFirstRemarkField(ByteView blob);

// The user names in `dbContactChatRoom`: from its member list, or failing that from its room XML.
std::vector<std::string> ParseChatRoomMembers(ByteView blob);

// The same, for a blob that is taken to begin with its member list.
std::vector<std::string> ParseLeadingMemberList(ByteView blob);

}  // namespace qx::wechat
