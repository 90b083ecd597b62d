// What the Android app keeps in plain files beside its databases: profile pictures and the owner's number.
#pragma once

#include <string>
#include <unordered_map>

namespace qx::whatsapp {

// From the user part of a JID to the path of its picture.
using WhatsAppAvatarMap = std::unordered_map<std::string, std::string>;

WhatsAppAvatarMap FindAvatarFiles(const std::string& dump_folder);

// Empty when it cannot be found.
std::string ReadOwnPhoneNumber(const std::string& dump_folder);

}  // namespace qx::whatsapp
