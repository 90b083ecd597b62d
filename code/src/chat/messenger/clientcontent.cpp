#include "chat/messenger/clientcontent.h"

#include <algorithm>

#include "chat/messenger/chatreader.h"
#include "common/json.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"

namespace qx::messenger {
namespace {

enum class ContentType { Text = 0, Notice = 1, Attachment = 2, OtherAttachment = 3 };

struct CardKind {
  int32_t target_type;
  UniversalType type;
  bool is_missed_call = false;
};
constexpr CardKind kCardKinds[] = {
    {3003, UniversalType::Location},        {3010, UniversalType::ContactCard},
    {4000, UniversalType::VoiceCall},       {4001, UniversalType::VideoCall},
    {4002, UniversalType::VoiceCall, true}, {4003, UniversalType::VideoCall, true},
    {4004, UniversalType::VoiceCall},       {4005, UniversalType::VideoCall},
};

}  // namespace

ClientContent::ClientContent(SqliteDatabase& db)
    : cards_(db, "SELECT target_type, title_text, subtitle_text FROM client_xmas WHERE attachment_pk = ?",
             {QueryLog::SqliteError, "IosMessengerDataPackage::DealClientCtaMessage"}),
      attachments_(
          db, "SELECT filename, content_token, preview_content_token FROM client_attachments WHERE pk = ?",
          {QueryLog::SqliteError, "IosMessengerDataPackage::DealClientMessageMediaPath"}),
      stored_files_(db, "SELECT persisted_path FROM client_attachment_store_keys WHERE content_token = ?",
                    {QueryLog::SqliteError, "IosMessengerDataPackage::GetClientMediaPersistentPath"}) {
  EnsureIndex(db, "client_xmas", {"attachment_pk"});
  EnsureIndex(db, "client_attachments", {"pk"});
  EnsureIndex(db, "client_attachment_store_keys", {"content_token"});
}

void ClientContent::Describe(Json::Value& message) {
  Json::Value content_type;
  if (!message.removeMember("message_content_type", &content_type)) return;
  switch (ContentType{JsonInt(content_type)}) {
    case ContentType::Text:
      return SetKind(message, UniversalType::Text);
    case ContentType::Notice:
      return SetKind(message, UniversalType::SystemNotice);
    case ContentType::Attachment:
    case ContentType::OtherAttachment:
      return DealClientMessageType(message);
  }
}

void ClientContent::DealClientMessageType(Json::Value& message) {
  Json::Value stored_type;
  if (!message.removeMember("attachment_type", &stored_type)) return;
  const AttachmentType type{JsonInt(stored_type)};
  const std::string attachment_pk = MemberText(message, "attachment_pk");
  message.removeMember("attachment_pk");

  if (const auto kind = type == AttachmentType::File ? UniversalType::File : KindOfMedia(type)) {
    SetKind(message, *kind);
  }
  if (attachment_pk.empty()) return;
  if (type == AttachmentType::CallToAction) {
    DealClientCtaMessage(attachment_pk, message);
  } else {
    DealClientMessageMediaPath(attachment_pk, message);
  }
}

void ClientContent::DealClientCtaMessage(const std::string& attachment_pk, Json::Value& message) {
  SqliteStatement& card = cards_.Get().With(attachment_pk);
  while (card.Next()) {
    AddRowToJson(card, message, Blobs::AreText);
    const auto* kind =
        std::ranges::find(kCardKinds, MemberInt(message, "target_type"), &CardKind::target_type);
    if (kind == std::end(kCardKinds)) continue;
    SetKind(message, kind->type);
    if (kind->is_missed_call) message["call_type"_key] = "missed";
  }
}

void ClientContent::DealClientMessageMediaPath(const std::string& attachment_pk, Json::Value& message) {
  SqliteStatement& attachment = attachments_.Get().With(attachment_pk);
  if (!attachment.Next()) return;
  if (const std::string name = attachment.ColumnText(0); !name.empty()) message["filename"_key] = name;
  GetClientMediaPersistentPath(attachment.ColumnTextView(1), "media_path", message);
  GetClientMediaPersistentPath(attachment.ColumnTextView(2), "preview_media_path", message);
}

void ClientContent::GetClientMediaPersistentPath(std::string_view token, const char* key,
                                                 Json::Value& message) {
  if (token.empty()) return;
  SqliteStatement& file = stored_files_.Get().With(token);
  if (file.Next() && !file.ColumnTextView(0).empty()) message[key] = file.ColumnText(0);
}

}  // namespace qx::messenger
