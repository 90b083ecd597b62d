#include "chat/whatsapp/androidappfiles.h"

#include "chat/whatsapp/javablobs.h"
#include "chat/whatsapp/jid.h"
#include "common/files.h"
#include "common/log.h"
#include "common/text.h"

namespace qx::whatsapp {
namespace {

std::string AppFile(const std::string& dump_folder, std::string_view name) {
  return JoinPath(dump_folder, "apps", "com.whatsapp", "f", name);
}

}  // namespace

WhatsAppAvatarMap FindAvatarFiles(const std::string& dump_folder) {
  const std::string folder = AppFile(dump_folder, "Avatars");
  std::vector<std::string> names;
  if (!ListDirectory(folder, ".j", names)) LogWithFilename(LogLevel::Warning, "profile file search fail");

  WhatsAppAvatarMap avatars;
  for (const std::string& name : names) {
    if (Contains(name, "@")) avatars.try_emplace(UserPart(name), JoinPath(folder, name));
  }
  return avatars;
}

std::string ReadOwnPhoneNumber(const std::string& dump_folder) {
  if (const auto file = ReadFile(AppFile(dump_folder, "me"))) return ParseOwnerFile(*file);
  LogWithFilename(LogLevel::Warning, "me file open fail");
  return {};
}

}  // namespace qx::whatsapp
