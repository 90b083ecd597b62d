// Android messages of the older layout: nearly everything is in one row of `messages`, and the column
// `thumb_image` holds whichever Java object the type of message calls for.
#include "chat/whatsapp/androidmessages.h"
#include "chat/whatsapp/javablobs.h"
#include "common/json.h"
#include "common/sqlite/chatkey.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/rowvalue.h"
#include "common/sqlite/schema.h"

namespace qx::whatsapp {
namespace {

// The columns before the first of these go into the message as they are.
enum MessageColumn { kIsDeleted = 11, kRawData, kThumbImage, kKeyId, kQuotedRowId };
constexpr int kQuotedContent = 5;

// The notice that a chat is encrypted heads the chat, whenever it came.
constexpr std::string_view kIsNotice = "(media_wa_type IS 0 AND media_size IS 19)";

// `unmoved` holds a condition that the rows must meet, or nothing.
SqliteStatement QueryMessages(JobRun& run, SqliteDatabase& database, bool notices,
                              const std::string& unmoved) {
  const std::string sql = R"(
      SELECT _id AS row_id, remote_resource AS sender_id, key_from_me AS is_from_me, )" +
                          AndroidDateExpression("timestamp") + R"( AS send_date,
             media_wa_type AS type, status AS send_status, data AS content, media_name, media_size AS size,
             media_duration, media_caption, is_deleted, raw_data, thumb_image, key_id, quoted_row_id
      FROM messages
      WHERE )" + OfChatJidSql(database, "?1") +
                          " AND " + (notices ? "" : "NOT ") + std::string(kIsNotice) +
                          (unmoved.empty() ? "" : " AND " + unmoved) + R"(
      ORDER BY timestamp, rowid)";
  return run.QueryRecords(database, "messages", {sql}, {QueryLog::Silent});
}

constexpr std::string_view kQuoteQuery = R"(
    SELECT media_wa_type AS q_type, media_duration AS q_media_duration, remote_resource AS quote_sender_id,
           key_id AS q_key_id, media_name AS q_media_name,
           CASE WHEN media_wa_type = 0 THEN data
                ELSE ifnull(thumb_image, (SELECT data FROM messages WHERE key_id = quote.key_id)) END
    FROM messages_quotes AS quote
    WHERE _id = ?)";

// A picture is named by the JID and the key of its message, either of which the app may store as bytes. Call
// after IndexLookups.
std::string ThumbnailQuery(SqliteDatabase& database, bool of_one_message) {
  const std::string of_chat = TextKeyMatchSql(database, "message_thumbnails", "key_remote_jid", "?1");
  if (!of_one_message) {
    return "SELECT key_id, thumbnail FROM message_thumbnails WHERE " + of_chat +
           " AND typeof(thumbnail) = 'blob'";
  }
  return "SELECT thumbnail FROM message_thumbnails WHERE " + of_chat + " AND " +
         TextKeyMatchSql(database, "message_thumbnails", "key_id", "?2") +
         " AND typeof(thumbnail) = 'blob' AND length(thumbnail) > 0 ORDER BY rowid DESC";
}

void IndexLookups(SqliteDatabase& database) {
  EnsureIndex(database, "messages", {"key_remote_jid"});
  EnsureIndex(database, "message_thumbnails", {"key_remote_jid", "key_id"});
  EnsureIndex(database, "messages_quotes", {"_id"});
  const bool has_quotes_by_key =
      database.Prepare("SELECT 1 FROM messages_quotes WHERE media_wa_type IS NOT 0 AND thumb_image IS NULL")
          .Next();
  if (has_quotes_by_key) EnsureIndex(database, "messages", {"key_id"});
}

// Whom or what a system message is about.
std::vector<std::string> SubjectsOf(const Json::Value& message, int64_t action, ByteView object,
                                    const std::string& chat_jid) {
  std::vector<std::string> texts;
  switch (action) {
    case kJoinAction:
    case kLeaveAction:
    case kMemberNumberAction:
      if (HasMember(message, "sender_id")) texts.push_back(MemberText(message, "sender_id"));
      break;
    case kBroadcastAction:
    case kLeaveManyAction:
    case kRemoveAction:
    case kPromoteAction:
    case kDemoteAction:
    case kInviteLinkAction:
      ParseJavaStringArray(object, texts);
      [[fallthrough]];
    case kRenameAction:
      ParseJavaString(object, texts);
      break;
    case kContactNumberAction:
      texts.push_back(chat_jid);
      [[fallthrough]];
    case kAddAction:
      ParseJavaStringArray(object, texts);
      break;
    default:
      break;
  }
  return texts;
}

// The app keeps the page's title as the caption and its summary as the name of the media.
void AddLinks(ChatOutput& chat, Json::Value& message, std::string_view key_id, ByteView preview) {
  const std::vector<std::string> addresses = FindWebAddresses(MemberText(message, "content"));
  if (addresses.empty()) return;
  if (HasMember(message, "media_caption")) message["url_title"_key] = MemberText(message, "media_caption");
  if (Json::Value summary; message.removeMember("media_name", &summary)) {
    message["url_summary"_key] = std::move(summary);
  }
  chat.AttachThumbnail(message, "url_thumb_image_file", key_id, ExtractLinkPreview(preview));
  MarkAsLink(message, addresses);
}

class OlderMessages {
 public:
  OlderMessages(JobRun& run, SqliteDatabase& database, const WhatsAppNameMap& names,
                const MediaFolders& folders, const std::string& unmoved = {})
      : run_(run),
        names_(names),
        folders_(folders),
        view_once_(LoadWhatsAppViewOnceStates(database)),
        durations_(LoadWhatsAppEphemeralSettings(database)),
        notices_(QueryMessages(run, database, /*notices=*/true, unmoved)),
        others_(QueryMessages(run, database, /*notices=*/false, unmoved)),
        quote_(database.Prepare(kQuoteQuery)),
        thumbnail_(database.Prepare(ThumbnailQuery(database, /*of_one_message=*/true))),
        chat_thumbnails_(database.Prepare(ThumbnailQuery(database, /*of_one_message=*/false))) {}

  void Export(ChatOutput& chat) {
    for (SqliteStatement* rows : {&notices_, &others_}) {
      for (rows->With(chat.jid()); run_.NextRow(*rows);) {
        Json::Value message = RowToJson(*rows, 0, kIsDeleted, Blobs::AreText);
        NormaliseSendStatus(chat.chat(), message, Layout::Older);
        if (rows->ColumnInt64(kIsDeleted) != 0) TagDeleted(message);
        message["key_id"_key] = JsonString(rows->ColumnTextView(kKeyId));
        if (rows == &others_) AddDetails(chat, *rows, message);
        SetUniversalType(message, view_once_, Layout::Older);
        chat.Add(message);
      }
    }
    ExportWhatsAppThumbnailsOld(chat);
  }

 private:
  void AddDetails(ChatOutput& chat, const SqliteStatement& row, Json::Value& message) {
    const int32_t type = NumberOf(message, "type");
    const std::string_view key_id = row.ColumnTextView(kKeyId);
    const ByteView raw_data = row.ColumnBlob(kRawData);
    const ByteView object = row.ColumnBlob(kThumbImage);

    if (!object.empty() && type != kTextType && type != kLocationType) {
      // In a recovered row nothing can be relied on to be in its place.
      folders_.SetPaths(message, HasMember(message, "tag") ? ExtractMediaPath(object) : FindMediaPath(object),
                        MemberText(message, "media_name"), type, NumberOf(message, "is_from_me") == 1);
    }
    const bool has_own_picture = type != kContactListType && type != kTextType && !raw_data.empty();
    chat.AttachThumbnail(message, "thumbnail_file", key_id,
                         has_own_picture ? raw_data : FindThumbnail(chat, key_id));

    if (type == kContactListType) {
      chat.AttachCardList(message, key_id, raw_data);
    } else if (type == kContactType && HasMember(message, "content")) {
      if (chat.AttachCard(message, key_id, MemberText(message, "content"))) message.removeMember("content");
    } else if (type == kTextType) {
      AddSystemDetails(chat, message, object);
      AddLinks(chat, message, key_id, object);
    } else if (type == kOlderTimerChangeType) {
      SetTimerDuration(message, durations_);
    }
    if (const int64_t quote_id = row.ColumnInt64(kQuotedRowId);
        quote_id != 0 && quote_.With(quote_id).Next()) {
      message["quote_content"_key] = ReadQuote(chat);
    }
  }

  void AddSystemDetails(const ChatOutput& chat, Json::Value& message, ByteView object) const {
    const int64_t action = MemberInt64(message, "size");
    const std::vector<std::string> subjects = SubjectsOf(message, action, object, chat.jid());
    if (!subjects.empty()) message["sys_info"_key] = Terminated(subjects, ';');
    AddSystemNames(message, subjects, names_);

    if (action == kTimerAction) SetTimerDuration(message, durations_);
    if ((action == kAddAction || action == kContactNumberAction) && !HasMember(message, "sender_id")) {
      message["size"_key] = int64_t{kJoinAction};
    }
  }

  Json::Value ReadQuote(ChatOutput& chat) {
    Json::Value quote = RowToJson(quote_, 0, kQuotedContent, Blobs::AreText);
    const std::string key_id = MemberText(quote, "q_key_id");
    const int32_t type = NumberOf(quote, "q_type");
    if (type == kContactListType) {
      chat.AttachCardList(quote, key_id, quote_.ColumnBlob(kQuotedContent));
    } else if (type == kContactType) {
      chat.AttachCard(quote, key_id, quote_.ColumnTextView(kQuotedContent));
    } else if (type == kTextType) {
      quote["content"_key] = quote_.ColumnText(kQuotedContent);
    } else {
      DealWhatsAppQuoteMessage(quote, type, folders_, quote_.ColumnBlob(kQuotedContent));
    }
    chat.AttachThumbnail(quote, "thumbnail_file", key_id, FindThumbnail(chat, key_id));
    return quote;
  }

  // Borrowed until the next call.
  ByteView FindThumbnail(const ChatOutput& chat, std::string_view key_id) {
    return thumbnail_.With(chat.jid(), key_id).Next() ? thumbnail_.ColumnBlob(0) : ByteView();
  }

  // A picture can outlive its message. Those that a message has named are not written again.
  void ExportWhatsAppThumbnailsOld(ChatOutput& chat) {
    for (chat_thumbnails_.With(chat.jid()); run_.NextRow(chat_thumbnails_);) {
      chat.WriteThumbnail(RowText(chat_thumbnails_, 0, Blobs::AreText), chat_thumbnails_.ColumnBlob(1));
    }
  }

  JobRun& run_;
  const WhatsAppNameMap& names_;
  const MediaFolders& folders_;
  WhatsAppViewOnceMap view_once_;
  WhatsAppEphemeralMap durations_;
  SqliteStatement notices_;
  SqliteStatement others_;
  SqliteStatement quote_;
  SqliteStatement thumbnail_;
  SqliteStatement chat_thumbnails_;
};

}  // namespace

void ExportWhatsAppMessagesOld(JobRun& run, SqliteDatabase& database, WhatsAppChatMap& chats,
                               const WhatsAppNameMap& names, const MediaFolders& folders) {
  IndexLookups(database);
  OlderMessages messages(run, database, names, folders);
  // Every message of this layout names its chat by JID.
  WhatsAppUnlistedChatMap none;
  ExportChats(run, chats, none, [&](ChatOutput& chat) { messages.Export(chat); });
}

void ExportWhatsAppMessagesMoving(JobRun& run, SqliteDatabase& database, WhatsAppChatMap& chats,
                                  WhatsAppUnlistedChatMap& unlisted, const WhatsAppNameMap& names,
                                  const MediaFolders& folders) {
  IndexLookups(database);
  OlderMessages unmoved(run, database, names, folders, UnmovedCondition(database));
  // Those still waiting to move are older than any that the app has written since it began. A chat known by
  // its row id alone holds none of them; the one known by nothing holds those that name no JID.
  ExportWhatsAppMessagesNew(run, database, chats, unlisted, names, [&](ChatOutput& chat) {
    if (!chat.jid().empty() || !HasMember(chat.chat(), "chat_row_id")) unmoved.Export(chat);
  });
}

}  // namespace qx::whatsapp
