// Sorts the messages of the iOS Messages database into sessions: one for each chat identifier, and further
// ones for the messages that have lost their chat. Only ids and dates are held, so that a whole database
// never has to fit in memory.
#pragma once

#include <json/value.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "job/jobrun.h"
#include "phone/addressbook.h"
#include "phone/iossmsmessages.h"

namespace qx::iosmessages {

struct ChatSessionRecord {
  Json::Value values;   // the session's own
  Json::Value members;  // null when there are none
  std::vector<MessageRef> messages;
};

// The rows that AddChat takes.
std::string_view ChatQuery(SqliteDatabase& database);

class SessionList {
 public:
  SessionList(JobRun& run, SqliteDatabase& database, const AddressBookMap& contacts);

  // False, and nothing is added, when the chat's members or messages cannot be queried.
  bool AddChat(const SqliteStatement& chat_row);

  // Call after the last chat. False when the messages cannot be queried.
  bool AttachOrphanMessages();

  // The session with the latest message first, each with its oldest message first. The messages point into
  // this list.
  std::vector<ChatSessionRecord> TakeSorted();

 private:
  struct Orphan {
    MessageRef message;
    int64_t handle_id;
  };
  using OrphanRoomGroups = std::map<std::string, std::vector<Orphan>>;
  // Both lead to a position in `sessions_`.
  using ChatIdentifierIndex = std::map<std::string, size_t>;
  using HandleSessionIndex = std::map<int64_t, size_t>;

  Json::Value ReadMember(const SqliteStatement& row) const;
  Json::Value GetHandleMember(int64_t handle_id);
  Json::Value GetChatMembers(SqliteStatement& rows, bool is_group, Chat& chat) const;
  void GetChatMessages(const Chat& chat, std::vector<MessageRef>& messages);

  // The session of the identifier in `values`; one that is new takes the values and the members.
  size_t FindOrAddSession(Json::Value values, Json::Value members);
  size_t SessionOfRoom(const std::string& room, const std::vector<Orphan>& orphans);
  size_t SessionOfHandle(int64_t handle_id);

  JobRun& run_;
  SqliteDatabase& database_;
  const AddressBookMap& contacts_;
  SqliteStatement group_members_;
  SqliteStatement live_members_;
  SqliteStatement handle_;
  SqliteStatement chat_messages_;

  std::deque<Chat> chats_;
  std::vector<ChatSessionRecord> sessions_;
  ChatIdentifierIndex chat_identifier_index_;
  HandleSessionIndex handle_session_index_;
};

}  // namespace qx::iosmessages
