#include "chat/whatsapp/androidmessages.h"

#include "chat/messagechunkfile.h"
#include "chat/universaltype.h"
#include "chat/whatsapp/javablobs.h"
#include "chat/whatsapp/jid.h"
#include "common/digest.h"
#include "common/json.h"
#include "common/lookup.h"

namespace qx::whatsapp {
namespace {

// JIDs are phone numbers, which stay out of file names.
std::string HashedName(std::string_view text) {
  return std::to_string(Fnv1a64(text));
}

void LogMessageFileFailure(const std::string& path, WriteStatus status) {
  // In the order of WriteStage.
  constexpr const char* kLines[] = {"%s, file open fail, %d", "%s write error, %d\n", "%s flush error, %d\n",
                                    "%s close error, %d\n"};
  Log(LogLevel::Error, kLines[static_cast<size_t>(status.failed_stage)], path, status.error.value());
}

ChunkFormat MessageFileFormat(std::string_view file_key) {
  ChunkFormat format = MessageChunkFile("", file_key.empty() ? "" : HashedName(file_key));
  format.mode = FileMode::WriteBinary;
  format.log_failure = LogMessageFileFailure;
  return format;
}

bool NameFile(Json::Value& owner, const char* member, const std::optional<std::string>& path) {
  if (path) owner[member] = *path;
  return path.has_value();
}

}  // namespace

ChatOutput::ChatOutput(OutputFolder& output, const std::string& jid, Json::Value& chat)
    : ChatOutput(output, jid, jid, chat) {}

ChatOutput::ChatOutput(OutputFolder& output, std::optional<int64_t> chat_row_id, Json::Value& chat)
    : ChatOutput(output, "", chat_row_id ? std::to_string(*chat_row_id) : "", chat) {}

ChatOutput::ChatOutput(OutputFolder& output, std::string jid, std::string file_key, Json::Value& chat)
    : output_(output),
      jid_(std::move(jid)),
      file_key_(std::move(file_key)),
      chat_(chat),
      messages_(output, MessageFileFormat(file_key_)) {}

void ChatOutput::Finish() {
  chat_[kMessageFileList] = Json::arrayValue;
  messages_.FinishInto(chat_, kMessageFileList);
}

std::optional<std::string> ChatOutput::WriteThumbnail(std::string_view key_id, ByteView picture) {
  return picture.empty() ? std::nullopt : Write(key_id, ".thumb", picture);
}

bool ChatOutput::AttachThumbnail(Json::Value& owner, const char* member, std::string_view key_id,
                                 ByteView picture) {
  return NameFile(owner, member, WriteThumbnail(key_id, picture));
}

bool ChatOutput::AttachCard(Json::Value& owner, std::string_view key_id, std::string_view text) {
  return NameFile(owner, "vCard_file", Write(key_id, ".vcf", text));
}

void ChatOutput::AttachCardList(Json::Value& owner, std::string_view key_id, ByteView list) {
  if (list.empty()) return;
  std::vector<std::string> cards;
  ParseJavaStringArray(list, cards);
  AttachCard(owner, key_id, Terminated(cards, '\n'));
}

std::optional<std::string> ChatOutput::Write(std::string_view key_id, std::string_view extension,
                                             ByteView bytes) {
  return output_.WriteExtract(HashedName(file_key_ + std::string(key_id)).append(extension), bytes);
}

void ExportChats(JobRun& run, WhatsAppChatMap& chats, WhatsAppUnlistedChatMap& unlisted,
                 const AddMessages& add_messages) {
  const auto fill = [&](ChatOutput&& output) {
    add_messages(output);
    if (run.stopped()) return false;
    output.Finish();
    return true;
  };
  for (auto& [jid, chat] : chats) {
    if (!fill(ChatOutput(run.output(), jid, chat))) return;
  }
  for (auto& [id, chat] : unlisted) {
    if (!fill(ChatOutput(run.output(), id, chat))) return;
  }
}

std::string Terminated(const std::vector<std::string>& texts, char terminator) {
  std::string joined;
  for (const std::string& text : texts) (joined += text) += terminator;
  return joined;
}

void AddSystemNames(Json::Value& message, const std::vector<std::string>& jids,
                    const WhatsAppNameMap& names) {
  for (const std::string& jid : jids) {
    const std::string* name = FindIn(names, jid);
    message["system_info"_key].append(name != nullptr ? *name : UserPart(jid));
  }
}

void SetTimerDuration(Json::Value& message, const WhatsAppEphemeralMap& durations) {
  if (const int64_t* duration = FindIn(durations, MemberInt64(message, "row_id"))) {
    message["setting_duration"_key] = *duration;
  }
}

std::vector<std::string> FindWebAddresses(std::string_view text) {
  std::vector<std::string> addresses;
  for (size_t start = text.find("http"); start != std::string_view::npos;
       start = text.find("http", start + 1)) {
    const std::string_view rest = text.substr(start);
    if (!rest.starts_with("http://") && !rest.starts_with("https://")) continue;
    start += addresses.emplace_back(rest.substr(0, rest.find_first_of(" \t\n\r\f\v"))).size();
  }
  return addresses;
}

void MarkAsLink(Json::Value& message, const std::vector<std::string>& addresses) {
  message["url_links"_key] = JsonArray(addresses);
  SetKind(message, UniversalType::Link);
}

}  // namespace qx::whatsapp
