// The app has two families of tables: the "client" ones, and the "server" ones that mirror the service.
// Their columns differ, but their chats are walked, and their messages written, in the same way.
#pragma once

#include <json/value.h>

#include <functional>
#include <optional>
#include <string>

#include "chat/universaltype.h"
#include "common/sqlite/sidetable.h"
#include "job/jobrun.h"

namespace qx::messenger {

// The "attachment_type" of both families. A call to action is a card: a call, a location, a profile.
enum class AttachmentType {
  Sticker = 1,
  Image = 2,
  AnimatedImage = 3,
  Video = 4,
  Audio = 5,
  File = 6,
  CallToAction = 7
};

// The kind of a sticker, image, video or audio attachment.
std::optional<UniversalType> KindOfMedia(AttachmentType type);

struct RecordQuery {
  std::string_view step;  // for the log
  std::string_view table;
  const char* sql;
};

struct ChatFamily {
  int32_t chat_type;
  RecordQuery chats;  // the first column is "chat_id", the last the thread's type
  // All messages, without a condition or an order: the reader picks those of a chat by `chat_column`, and
  // orders them by `time_column`.
  RecordQuery messages;
  const char* chat_column;
  const char* time_column;
  // The chats that hold messages but that `chats` leaves out, with the same first and last columns. Those
  // that no table holds any more are tagged deleted. A NULL "chat_id" stands for the messages that name no
  // chat, and comes last.
  const char* unlisted_chats;
  std::string_view group_thread_type;
  bool reports_thread_type;
};

class ChatReader {
 public:
  // `members` takes the id of a group. `classify` gives a message its kind.
  ChatReader(JobRun& run, SqliteDatabase& db, const ChatFamily& family, std::string self_id,
             LazySideQuery members, std::function<void(Json::Value&)> classify)
      : run_(run),
        db_(db),
        family_(family),
        self_id_(std::move(self_id)),
        members_(std::move(members)),
        classify_(std::move(classify)) {}

  // Appends the chats to `result["chat_info"]`.
  void ReadInto(Json::Value& result);

 private:
  SqliteStatement Prepare(const RecordQuery& query, SourceLine where = {});
  SqliteStatement PrepareMessages(std::string_view condition, SourceLine where = {});
  void ReadChats(SqliteStatement& rows, bool are_unlisted, Json::Value& result);
  Json::Value ReadChat(const SqliteStatement& row, bool is_unlisted);
  void WriteMessages(SqliteStatement& rows, Json::Value& chat);

  JobRun& run_;
  SqliteDatabase& db_;
  ChatFamily family_;
  std::string self_id_;
  LazySideQuery members_;
  std::function<void(Json::Value&)> classify_;
  std::optional<SqliteStatement> messages_;  // prepared for the first chat
};

}  // namespace qx::messenger
