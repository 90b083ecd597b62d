#include "chat/line/androidlinedatapackagestorage.h"

#include "chat/messagechunkfile.h"
#include "common/json.h"

namespace qx {

Json::Value LineMessageInfo::ToJson() const {
  Json::Value json;
  json["is_fail_to_send"_key] = is_fail_to_send;
  json["is_from_me"_key] = is_from_me;
  json["latitude"_key] = latitude;
  json["longtitude"_key] = longitude;  // Hosts read this spelling.
  json["image_height"_key] = image_height;
  json["image_width"_key] = image_width;
  json["file_size"_key] = file_size;
  json["duration"_key] = duration;
  json["type"_key] = ToNumber(type);
  json["uri"_key] = uri;
  json["rely_server_id"_key] = "";  // Hosts expect the member, though replies are not linked.
  json["sender"_key] = sender;
  json["content"_key] = content;
  json["create_time"_key] = create_time;
  json["original_time"_key] = original_time;
  if (vCard_file) json["vCard_file"_key] = *vCard_file;
  json["vCard_name"_key] = vCard_name;
  json["subtopic"_key] = subtopic;
  json["download_url"_key] = download_url;
  json["thumb_path"_key] = thumb_path;
  json["attachment_path"_key] = attachment_path;
  if (!system_info.empty()) json["system_info"_key] = JsonArray(system_info);
  return json;
}

Json::Value LineChatSession::ToJson() const {
  Json::Value json;
  if (has_row) {
    json["id"] = id;
    json["unread"] = unread;
    json["type"] = type;
    json["is_notification"] = is_notification;
    json["is_archived"] = is_archived;
    json["last_message"] = last_message;
    json["last_created_time"] = last_created_time;
    json["last_message_time"] = last_message_time;
  } else {
    TagDeleted(json);
  }
  // A chat without a row has only what its id tells.
  for (const auto& [key, text] : {std::pair("mid", &mid), std::pair("session_name", &session_name),
                                  std::pair("session_picture_url", &picture_url)}) {
    if (has_row || !text->empty()) json[key] = *text;
  }
  if (!group_member.empty()) json["group_member"] = JsonArray(group_member);
  if (!message_files.empty()) json[kMessageFileList] = JsonArray(message_files);
  return json;
}

AndroidLineDataPackageStorage::AndroidLineDataPackageStorage(JobRun& run)
    : AbstractDataPackageStorage(run.output()),
      run_(run),
      files_(run.output(), "DataAnalysis_Line_", "AndroidLineDataPackageStorage::_SaveLineInfosToLocal") {}

void AndroidLineDataPackageStorage::SetAccount(std::string account_id, std::string my_name) {
  account_id_ = std::move(account_id);
  my_name_ = std::move(my_name);
}

void AndroidLineDataPackageStorage::AddChat(LineChatSession&& chat) {
  std::pair key{chat.mid, chat.is_of_no_chat};
  chats_.try_emplace(std::move(key), std::move(chat));
}

void AndroidLineDataPackageStorage::AddMessage(LineMessageInfo&& message) {
  const auto found = chats_.find({message.chat_id, message.names_no_chat});
  if (found == chats_.end()) return;
  LineChatSession& chat = found->second;
  const int64_t id = message.id;
  chat.pending_messages.try_emplace(chat.pending_messages.end(), id, std::move(message));
  if (chat.pending_messages.size() >= kMessagesPerFile) _SaveLineInfosToLocal(chat, Attempt::MayRetry);
}

Json::Value AndroidLineDataPackageStorage::GetResultJson() {
  Json::Value result;
  result["chat_count"] = static_cast<int32_t>(chats_.size());
  result["account_id"] = account_id_;
  result["my_name"] = my_name_;
  for (auto& [key, chat] : chats_) {
    // Writing a large account takes seconds, in which the host may ask to stop.
    if (run_.ShouldStop()) break;
    if (!chat.pending_messages.empty()) _SaveLineInfosToLocal(chat, Attempt::Last);
    result["line_chat_sessions"].append(chat.ToJson());
  }
  return result;
}

void AndroidLineDataPackageStorage::_SaveLineInfosToLocal(LineChatSession& chat, Attempt attempt) {
  if (auto path = files_.Save(chat.pending_messages, attempt)) chat.message_files.push_back(std::move(*path));
}

}  // namespace qx
