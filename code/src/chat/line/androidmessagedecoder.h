// Turns a row of Line's `chat_history` on Android into a message.
#pragma once

#include "chat/line/androidlinedatapackagestorage.h"
#include "chat/line/androidpayloads.h"
#include "common/lookup.h"
#include "common/sqlite/sqlitestatement.h"

namespace qx::line {

// Every message of every chat, in order of id.
std::string HistoryQuery();

class HistoryDecoder {
 public:
  // Contact cards are written to `output`.
  HistoryDecoder(OutputFolder& output, const std::string& account_id, const TextMap& contacts)
      : output_(output), account_id_(account_id), contacts_(contacts) {}

  // `row` is a row of HistoryQuery.
  LineMessageInfo Decode(const SqliteStatement& row);

 private:
  // These work on `message_` and `parameters_`.
  void _GetMessageSender(std::string_view from_mid);
  void _DealMessageContent(const SqliteStatement& row);
  void _DealAgentDownloadInfo();
  void _DealFileMsgType();
  void _DealContactMsgType();
  void _DealPollMsgType();
  void _DealScheduleMsgType();
  void _DealLadderMsgType();
  void _DealEventUsersFromLocArgs();
  void _DealEventUsersFromContent();
  void _DealLocArgsUserMsgType();
  void _DealGroupEvent(bool has_server_id);
  void _DealCall();

  std::string_view Parameter(std::string_view key) const { return ValueOf(parameters_, key); }
  int32_t NumberParameter(std::string_view key) const;
  void ReplaceContentBy(std::string_view key);
  void Show(std::optional<Card> card);
  std::string MediaPath(std::string_view prefix, std::string_view suffix) const;

  OutputFolder& output_;
  const std::string& account_id_;
  const TextMap& contacts_;
  LineMessageInfo message_;
  TextMap parameters_;
};

}  // namespace qx::line
