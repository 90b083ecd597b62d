// WhatsApp addresses people and groups by JID: a phone number or group id, "@" and a domain.
#pragma once

#include <string>
#include <string_view>

namespace qx::whatsapp {

constexpr std::string_view kUserSuffix = "@s.whatsapp.net";
constexpr std::string_view kGroupSuffix = "@g.us";
constexpr std::string_view kBroadcastSuffix = "@broadcast";

// What precedes the first "@", or the whole text when it has none.
inline std::string UserPart(std::string_view jid) {
  return std::string(jid.substr(0, jid.find('@')));
}

}  // namespace qx::whatsapp
