// The copy of a contact that a session file, and every cell of the log-structured store, begins with. It
// outlives the contact's row in the database.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/bytereader.h"

namespace qx::wechat {

struct ContactRecord {
  std::string user_name;
  std::string id;
  std::string nickname;
  std::string alias;
  std::string room_xml;
  bool has_zero_key = false;  // No field has the number 0: these bytes were wiped, or are something else.
};

// Nothing when the bytes hold no record. Damage ends the reading, and keeps the fields before it.
std::optional<ContactRecord> ParseContactRecord(ByteView bytes);

struct RoomMember {
  std::string user_name;
  std::string display_name;
};

// None when the XML is not well-formed.
std::vector<RoomMember> ParseRoomData(std::string_view xml);

}  // namespace qx::wechat
