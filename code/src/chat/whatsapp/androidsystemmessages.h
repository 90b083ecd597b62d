// System messages of the newer Android layout, whose details lie in a table for each kind of event.
#pragma once

#include "chat/whatsapp/androidmessages.h"
#include "common/sqlite/lazyquery.h"

namespace qx::whatsapp {

// From a row id of `jid` to the JID. The owner has none.
using WhatsAppJidMap = std::unordered_map<int64_t, std::string>;

WhatsAppJidMap LoadWhatsAppJidMap(SqliteDatabase& database);

class SystemMessages {
 public:
  SystemMessages(SqliteDatabase& database, const WhatsAppJidMap& jids, const WhatsAppNameMap& names);

  // `object` is what the message has in place of a thumbnail: in one that came over from the older layout,
  // a Java object. `sender` is its row id in `jid`.
  void AddDetails(Json::Value& message, const std::string& chat_jid, std::optional<int64_t> sender,
                  ByteView object);

 private:
  void GetWhatsAppSystemParticipants(Json::Value& message);
  void GetWhatsAppSubgroupSubject(Json::Value& message);
  void GetWhatsAppParentGroupName(Json::Value& message);

  const WhatsAppJidMap& jids_;
  const WhatsAppNameMap& names_;
  SqliteStatement participants_;
  LazyQuery subgroups_;
  LazyQuery parent_groups_;
};

}  // namespace qx::whatsapp
