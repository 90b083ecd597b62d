#include "chat/kakaotalk/ioskaokaotalkdatapackage.h"

#include "chat/kakaotalk/chats.h"
#include "chat/kakaotalk/messages.h"
#include "chat/kakaotalk/users.h"

namespace qx {

SdkResult IosKaokaoTalkDataPackage::CheckParam() {
  return CheckPathsExist("IosKaokaoTalkDataPackage::CheckParam",
                         {message_db_path(), talk_db_path(), request().temp_folder});
}

SdkResult IosKaokaoTalkDataPackage::Init() {
  constexpr std::string_view kStep = "IosKaokaoTalkDataPackage::Init";
  const SdkResult result = StageAndOpen(kStep, message_db_path(), message_db_);
  return result != SdkResult::Ok ? result : StageAndOpen(kStep, talk_db_path(), talk_db_);
}

SdkResult IosKaokaoTalkDataPackage::AnalyseDatabase() {
  const kakaotalk::Users users(run(), *talk_db_);
  const kakaotalk::ChatsOfMessages chats_with_messages = kakaotalk::ChatsWithMessages(*message_db_);
  std::optional<Json::Value> chats = kakaotalk::GetChatInfo(run(), *talk_db_, users, chats_with_messages.ids);
  if (!chats) {
    Log(LogLevel::Info, "[%s] at %d line,Get chat info error", "IosKaokaoTalkDataPackage::AnalyseDatabase",
        SourceLine().line());
    return SdkResult::AnalyseError;
  }
  kakaotalk::AddLostChats(chats_with_messages.ids, *chats);
  kakaotalk::GetMessageInfo(run(), *message_db_, users, Backup(backup_folder()),
                            chats_with_messages.has_unnamed, *chats);
  result_["account_id"] = users.self_id();
  result_["kakaotalk_chat"] = std::move(*chats);
  return SdkResult::Ok;
}

SdkResult IosKaokaoTalkDataPackage::OutPut() {
  return run().Send(ResultKind::KakaoTalk, result_);
}

}  // namespace qx
