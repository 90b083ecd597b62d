// Package type 30: the chats of Line for Android.
#pragma once

#include "chat/line/androidlinedatapackagestorage.h"
#include "chat/line/androidpayloads.h"
#include "job/packagejob.h"

namespace qx {

class AndroidLineDataPackage final : public PackageJob {
 public:
  explicit AndroidLineDataPackage(PackageRequest request) : PackageJob(std::move(request)), storage_(run()) {}

  SdkResult CheckParam() override;
  SdkResult Init() override;
  SdkResult AnalyseDatabase() override;
  SdkResult OutPut() override;

 private:
  using NameLists = std::map<std::string, std::vector<std::string>>;

  // What names and pictures the chats, each by chat id.
  struct Directory {
    line::TextMap group_names;
    NameLists group_members;
    line::TextMap room_names;
    line::TextMap user_pictures;
    line::TextMap group_pictures;
  };

  void _GetAccountID();
  std::string _SearchAccountID(std::string_view sql);
  void _GetContactName();
  line::TextMap _GetGroupName();
  NameLists _GetGroupMember();
  line::TextMap _GetRoomName();
  static std::string _GetSessionPictureUrl(const line::TextMap& pictures, std::string_view chat_id);
  // False for a chat that is reported only if it holds messages.
  bool _DescribeChat(LineChatSession& chat) const;
  SdkResult _GetChat();
  // A chat that the list leaves out, or else one made from the id that its messages name.
  LineChatSession _TakeUnlistedChat(const std::string& mid);
  SdkResult _GetMessage();

  AndroidLineDataPackageStorage storage_;
  SqliteDatabase* database_ = nullptr;
  std::string account_id_;
  line::TextMap contacts_;  // mid to name
  Directory directory_;
  std::map<std::string, LineChatSession> unlisted_chats_;  // by mid
};

}  // namespace qx
