// Android messages of the newer layout: a narrow row of `message`, and further tables that refer to it.
#include "chat/whatsapp/androidmessages.h"
#include "chat/whatsapp/androidsystemmessages.h"
#include "common/json.h"
#include "common/lookup.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"
#include "common/text.h"

namespace qx::whatsapp {
namespace {

// In both queries, the columns before the first of these go into the object as they are.
enum MessageColumn { kSender = 8, kIsDeleted };
enum QuoteColumn { kQuoteSender = 2, kQuoteText };

constexpr std::string_view kDetailTables[] = {
    "message_link",
    "message_media",
    "message_quoted",
    "message_system",
    "message_system_chat_participant",
    "message_system_group_with_parent",
    "message_system_sibling_group_link_change",
    "message_thumbnail",
    "message_vcard",
};

// The notice that a chat is encrypted heads the chat, whenever it came.
constexpr std::string_view kIsNotice = "(message_type IS 0 AND action_type IS 19)";

SqliteStatement QueryMessages(JobRun& run, SqliteDatabase& database, bool notices) {
  const std::string sql = R"(
      SELECT message._id AS row_id, from_me AS is_from_me, )" +
                          AndroidDateExpression("timestamp") + R"( AS send_date,
             message_type AS type, status AS send_status, text_data AS content, key_id,
             ifnull(action_type, 0) AS size, sender_jid_row_id, message.is_deleted
      FROM message LEFT JOIN message_system ON message_row_id = message._id
      WHERE chat_row_id IS ? AND key_id IS NOT NULL AND )" +
                          (notices ? "" : "NOT ") + std::string(kIsNotice) + R"(
      ORDER BY row_id)";
  return run.QueryRecords(database, "message", {sql}, {QueryLog::Silent});
}

// The table is wide, and has gained its columns one by one.
std::string MediaQuery(SqliteDatabase& database) {
  std::vector<std::string> columns;
  for (const std::string name : {"file_path", "file_size", "media_name", "media_duration"}) {
    columns.push_back(TableHasColumn(database, "message_media", name) ? name : "NULL");
  }
  return "SELECT " + Join(columns, ", ") + " FROM message_media WHERE message_row_id = ?";
}

// The row id of the message, then the picture.
std::string ThumbnailQuery(SqliteDatabase& database) {
  std::vector<std::string> columns = GetColumnNames(database, "message_thumbnail");
  columns.resize(2);
  return "SELECT " + QuoteName(columns[1]) + " FROM message_thumbnail WHERE " + QuoteName(columns[0]) +
         " = ?";
}

constexpr std::string_view kQuoteQuery = R"(
    SELECT message_type AS q_type, key_id AS q_key_id, sender_jid_row_id, text_data
    FROM message_quoted
    WHERE message_row_id = ?)";

class NewerMessages {
 public:
  NewerMessages(JobRun& run, SqliteDatabase& database, const WhatsAppNameMap& names)
      : run_(run),
        jids_(LoadWhatsAppJidMap(database)),
        view_once_(LoadWhatsAppViewOnceStates(database)),
        durations_(LoadWhatsAppEphemeralSettings(database)),
        has_media_(database.Prepare("SELECT 1 FROM message_media").Next()),
        system_messages_(database, jids_, names),
        notices_(QueryMessages(run, database, /*notices=*/true)),
        others_(QueryMessages(run, database, /*notices=*/false)),
        media_(database.Prepare(MediaQuery(database))),
        quote_(database.Prepare(kQuoteQuery)),
        thumbnail_(database.Prepare(ThumbnailQuery(database))),
        cards_(database.Prepare("SELECT vcard FROM message_vcard WHERE message_row_id = ?")),
        link_(database.Prepare("SELECT 1 FROM message_link WHERE message_row_id = ?")) {}

  void Export(ChatOutput& chat) {
    // A chat without a row id has messages here only when it has no JID either: it holds those that name no
    // chat.
    std::optional<int64_t> row_id;
    if (HasMember(chat.chat(), "chat_row_id")) {
      row_id = MemberInt64(chat.chat(), "chat_row_id");
    } else if (!chat.jid().empty()) {
      return;
    }
    for (SqliteStatement* rows : {&notices_, &others_}) {
      for (rows->With(row_id); run_.NextRow(*rows);) {
        Json::Value message = RowToJson(*rows, 0, kSender, Blobs::AreText);
        std::optional<int64_t> sender;
        if (!rows->ColumnIsNull(kSender)) {
          sender = rows->ColumnInt64(kSender);
          message["sender_id"_key] = ValueOf(jids_, *sender);
        }
        if (rows == &others_) {
          if (rows->ColumnInt64(kIsDeleted) != 0) TagDeleted(message);
          AddDetails(chat, message, sender);
        }
        SetUniversalType(message, view_once_, Layout::Newer);
        NormaliseSendStatus(chat.chat(), message, Layout::Newer);
        chat.Add(message);
      }
    }
  }

 private:
  void AddDetails(ChatOutput& chat, Json::Value& message, std::optional<int64_t> sender) {
    const int64_t id = MemberInt64(message, "row_id");
    const int32_t type = NumberOf(message, "type");
    const ByteView thumbnail = thumbnail_.With(id).Next() ? thumbnail_.ColumnBlob(0) : ByteView();

    DealWhatsAppMessageExtras(chat, message, sender, thumbnail);
    SaveWhatsAppThumbnailFile(chat, message, thumbnail);
    if (quote_.With(id).Next()) GetWhatsAppQuotedMessageNew(chat, message, id, thumbnail);
    if (has_media_ && type != kTextType && type != kLocationType && type != kSystemType) {
      SetWhatsAppMediaInfo(message, id, type);
    }
  }

  // What only messages of one type have.
  void DealWhatsAppMessageExtras(ChatOutput& chat, Json::Value& message, std::optional<int64_t> sender,
                                 ByteView thumbnail) {
    const int64_t id = MemberInt64(message, "row_id");
    const int32_t type = NumberOf(message, "type");
    if (type == kTextType) {
      const std::vector<std::string> addresses = FindWebAddresses(MemberText(message, "content"));
      if (!addresses.empty() && link_.With(id).Next()) MarkAsLink(message, addresses);
    } else if (type == kContactType || type == kContactListType) {
      SaveWhatsAppVcardFile(chat, message, id);
    } else if (type == kSystemType) {
      system_messages_.AddDetails(message, chat.jid(), sender, thumbnail);
      if (MemberInt64(message, "size") == kTimerAction) SetTimerDuration(message, durations_);
    } else if (type == kNewerTimerChangeType) {
      SetTimerDuration(message, durations_);
    }
  }

  static void SaveWhatsAppThumbnailFile(ChatOutput& chat, Json::Value& message, ByteView thumbnail) {
    if (thumbnail.empty()) return;
    chat.AttachThumbnail(message, "thumbnail_file", MemberText(message, "key_id"), thumbnail);
  }

  void SaveWhatsAppVcardFile(ChatOutput& chat, Json::Value& message, int64_t id) {
    std::vector<std::string> cards;
    for (cards_.With(id); cards_.Next();) cards.push_back(cards_.ColumnText(0));
    if (!cards.empty()) chat.AttachCard(message, MemberText(message, "key_id"), Terminated(cards, '\n'));
  }

  // The media and the thumbnail of a quote are those stored under the quoting message.
  void GetWhatsAppQuotedMessageNew(ChatOutput& chat, Json::Value& message, int64_t id, ByteView thumbnail) {
    Json::Value quote = RowToJson(quote_, 0, kQuoteSender, Blobs::AreText);
    if (media_.With(id).Next()) {
      const Json::Value media = RowToJson(media_, Blobs::AreText);
      quote["q_media_duration"_key] = Member(media, "media_duration");
      quote["q_media_name"_key] = Member(media, "media_name");
    }
    if (const std::string* sender = FindIn(jids_, quote_.ColumnInt64(kQuoteSender))) {
      quote["quote_sender_id"_key] = *sender;
    }

    const int32_t type = NumberOf(quote, "q_type");
    if (type == kTextType) {
      quote["content"_key] = quote_.ColumnText(kQuoteText);
    } else if (type == kContactType) {
      chat.AttachCard(quote, MemberText(quote, "q_key_id"), quote_.ColumnTextView(kQuoteText));
    } else if (type == kContactListType) {
      chat.AttachCardList(quote, MemberText(quote, "q_key_id"), thumbnail);
    } else {
      DealWhatsAppQuoteMessage(quote, type, kWhatsAppFolders, thumbnail);
    }
    if (HasMember(message, "thumbnail_file")) quote["thumbnail_file"_key] = Member(message, "thumbnail_file");
    message["quote_content"_key] = std::move(quote);
  }

  // Hosts expect WhatsApp's folders here, for WhatsApp Business too.
  void SetWhatsAppMediaInfo(Json::Value& message, int64_t id, int32_t type) {
    const Json::Value media = media_.With(id).Next() ? RowToJson(media_, Blobs::AreText) : Json::Value();
    const std::string name = MemberText(media, "media_name");
    kWhatsAppFolders.SetPaths(message, MemberText(media, "file_path"), name, type,
                              NumberOf(message, "is_from_me") == 1);
    message["size"_key] = MemberInt64(media, "file_size");
    message["media_duration"_key] = MemberInt(media, "media_duration");
    message["media_name"_key] = name;
  }

  JobRun& run_;
  WhatsAppJidMap jids_;
  WhatsAppViewOnceMap view_once_;
  WhatsAppEphemeralMap durations_;
  bool has_media_;
  SystemMessages system_messages_;
  SqliteStatement notices_;
  SqliteStatement others_;
  SqliteStatement media_;
  SqliteStatement quote_;
  SqliteStatement thumbnail_;
  SqliteStatement cards_;
  SqliteStatement link_;
};

}  // namespace

void ExportWhatsAppMessagesNew(JobRun& run, SqliteDatabase& database, WhatsAppChatMap& chats,
                               WhatsAppUnlistedChatMap& unlisted, const WhatsAppNameMap& names,
                               const AddMessages& add_first) {
  EnsureIndex(database, "message", {"chat_row_id"});
  for (const std::string_view table : kDetailTables) EnsureIndex(database, table, {"message_row_id"});
  NewerMessages messages(run, database, names);
  ExportChats(run, chats, unlisted, [&](ChatOutput& chat) {
    if (add_first) add_first(chat);
    if (!run.stopped()) messages.Export(chat);
  });
}

}  // namespace qx::whatsapp
