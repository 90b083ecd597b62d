// Writes the messages of a Viber conversation to its files.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "chat/viber/attachments.h"
#include "chat/viber/calls.h"

namespace qx::viber {

class MessageExporter {
 public:
  // May index the database, so no query on it must be under way.
  MessageExporter(JobRun& run, SqliteDatabase& database, Attachments& attachments);

  // Lists the files in `conversation`. One that comes again shares the files of its first time.
  void SearchMessage(int64_t conversation_key, Json::Value& conversation);
  // The same for the messages that name no conversation. False when there are none.
  bool SearchUnnamedMessages(Json::Value& conversation);

 private:
  std::vector<std::string> WriteMessages(SqliteStatement& rows, const std::string& file_key);
  // Nothing for a row that is not reported.
  std::optional<Json::Value> ReadMessage(const SqliteStatement& row);

  JobRun& run_;
  Attachments& attachments_;
  CallLog call_log_;
  SqliteStatement rows_;
  SqliteStatement unnamed_rows_;
  std::map<int64_t, std::vector<std::string>> files_;  // by conversation
};

}  // namespace qx::viber
