// The chats and messages of Line for Android, until they are written.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chat/universaltype.h"
#include "job/jobrun.h"
#include "job/storage.h"

namespace qx {

struct LineMessageInfo {
  bool is_fail_to_send = false;
  bool is_from_me = false;
  int64_t id = 0;
  int64_t latitude = 0;
  int64_t longitude = 0;
  int64_t image_height = 0;
  int64_t image_width = 0;
  int64_t file_size = 0;
  int64_t duration = 0;
  UniversalType type = UniversalType::Text;
  std::string uri;
  std::string chat_id;
  bool names_no_chat = false;  // its chat_id is NULL, which is not even the chat whose id is empty
  std::string sender;
  std::string content;
  std::string create_time;
  std::string original_time;
  std::optional<std::string> vCard_file = "";  // none where the card could not be written
  std::string vCard_name;
  std::string subtopic;
  std::string download_url;
  std::string thumb_path;
  std::string attachment_path;
  std::vector<std::string> system_info;  // the members or the text of a group event

  Json::Value ToJson() const;
};

struct LineChatSession {
  int32_t id = 0;
  int32_t unread = 0;
  int32_t type = 0;
  int32_t is_notification = 0;
  int32_t is_archived = 0;
  std::string mid;
  std::string session_name;
  std::string picture_url;
  std::string last_message;
  std::string last_created_time;
  std::string last_message_time;
  bool has_row = true;         // false for a chat made from its messages, which the app no longer lists
  bool is_of_no_chat = false;  // made for the messages that name no chat
  std::vector<std::string> group_member;
  std::vector<std::string> message_files;
  std::map<int64_t, LineMessageInfo> pending_messages;

  Json::Value ToJson() const;
};

class AndroidLineDataPackageStorage final : public AbstractDataPackageStorage {
 public:
  explicit AndroidLineDataPackageStorage(JobRun& run);

  void SetAccount(std::string account_id, std::string my_name);

  // The first chat of a mid stays, and so does the first message of an id. A message of a chat that was not
  // added is dropped.
  void AddChat(LineChatSession&& chat);
  bool HasChatOf(const LineMessageInfo& message) const {
    return chats_.contains({message.chat_id, message.names_no_chat});
  }
  void AddMessage(LineMessageInfo&& message);

  // A stop leaves the chats after it unwritten; the job then delivers nothing.
  Json::Value GetResultJson() override;

 private:
  void _SaveLineInfosToLocal(LineChatSession& chat, Attempt attempt);

  JobRun& run_;
  NumberedFiles files_;
  std::string account_id_;
  std::string my_name_;
  std::map<std::pair<std::string, bool>, LineChatSession> chats_;  // by mid, and whether of no chat
};

}  // namespace qx
