#include "phone/iossmsmessages.h"

#include "common/files.h"
#include "common/json.h"
#include "common/lookup.h"
#include "common/sqlite/schema.h"
#include "common/text.h"
#include "phone/iosrecords.h"
#include "phone/iossmstext.h"

namespace qx::iosmessages {
namespace {

// An attachment's "type" is a FileKindNumber or one of these.
constexpr int kLocationAttachment = 7;
constexpr int kContactAttachment = 8;

constexpr int kAttributedBodyColumn = 0;
constexpr std::string_view kMessageArchives[] = {"attributedBody"};

// The columns of an attachment that hold property lists and tokens; all others are texts or numbers.
constexpr std::string_view kAttachmentArchives[] = {"user_info", "sticker_user_info", "attribution_info",
                                                    "ck_server_change_token_blob",
                                                    "sr_ck_server_change_token_blob"};

// `date` counts seconds in older databases and nanoseconds in newer ones; the first nine digits are seconds
// in both.
std::string MessagesDateExpression() {
  return AppleTimeSql("substr(date, 1, 9)", kMonthFirstFormat);
}

// With the owner's number, and without.
std::vector<std::string> MessageQueries(const std::string& further_columns) {
  const std::string select = R"(
      SELECT attributedBody, ROWID AS ROWID, handle_id, date, service, text, is_from_me, error AS send_status,
             guid, is_deleted, subject, )" +
                             MessagesDateExpression() + " AS send_date, " + further_columns;
  const std::string source = " FROM message WHERE ROWID = ?";
  return {select + ", destination_caller_id AS belong_number" + source, select + source};
}

// With iCloud, with stickers, and the oldest.
std::vector<std::string> AttachmentQueries() {
  const std::string minimal = R"(
      SELECT filename, mime_type, created_date, total_bytes, uti, transfer_name, guid AS attach_guid,
             start_date, is_outgoing, transfer_state, user_info, J.is_deleted)";
  const std::string medium = minimal + ", hide_attachment, is_sticker, sticker_user_info, attribution_info";
  const std::string full = medium + R"(,
      ck_sync_state, sr_ck_sync_state, ck_record_id, sr_ck_record_id, original_guid AS attach_original_guid,
      ck_server_change_token_blob, sr_ck_server_change_token_blob)";
  const std::string source = R"(
      FROM message_attachment_join AS J JOIN attachment ON attachment.ROWID = J.attachment_id
      WHERE J.message_id = ?)";
  return {full + source, medium + source, minimal + source};
}

// An older schema is no error, so only the failure of the last variant is logged.
SqliteStatement QueryAnySchema(SqliteDatabase& database, const std::vector<std::string>& variants,
                               SourceLine where = {}) {
  SqliteStatement statement = QueryFirst(database, variants, {QueryLog::Silent});
  if (!statement) LogQueryFailure(database, variants.back(), {}, where);
  return statement;
}

int AttachmentType(std::string_view mime_type, std::string_view filename) {
  if (Contains(mime_type, "audio")) return static_cast<int>(FileKind::Audio);
  if (Contains(mime_type, "video")) return static_cast<int>(FileKind::Video);
  if (mime_type == "text/vcard") return kContactAttachment;
  if (mime_type == "text/x-vlocation") return kLocationAttachment;
  return FileKindNumber(filename);
}

void DescribeFile(const Backup& backup, Json::Value& attachment) {
  const std::string filename = MemberText(attachment, "filename");
  attachment["media_path"_key] = filename;
  // The name begins with "~/", the root of the domain.
  if (const size_t slash = filename.find('/'); slash != std::string::npos && slash + 1 < filename.size()) {
    attachment["media_backup_path"_key] = backup.PathOf("MediaDomain", filename.substr(slash + 1));
  }
  // The app gives its own voice messages no MIME type.
  if (MemberText(attachment, "mime_type").empty() &&
      Member(attachment, "uti") == "com.apple.coreaudio-format") {
    attachment["mime_type"_key] = "audio/x-caf";
  }
  attachment["type"_key] = AttachmentType(MemberText(attachment, "mime_type"), filename);
}

void AddSenderName(const Chat& chat, Json::Value& message) {
  if (chat.sender_names.empty() || MemberInt64(message, "is_from_me") != 0) return;
  if (const auto* name = FindIn(chat.sender_names, MemberInt64(message, "handle_id"))) {
    message["sender_name"_key] = *name;
  }
}

}  // namespace

MessageReader::MessageReader(JobRun& run, SqliteDatabase& database, std::string backup_folder)
    : backup_(std::move(backup_folder)) {
  EnsureIndex(database, "message_attachment_join", {"message_id"});
  chat_message_ = QueryAnySchema(database, MessageQueries("has_dd_results, date_read"));
  orphan_message_ = QueryAnySchema(database, MessageQueries("cache_roomnames"));
  attachments_ = QueryAnySchema(database, AttachmentQueries());
  if (!attachments_ && CheckIsTableExist(database, "attachment")) run.Fail(SdkResult::SqlPrepareError);
  LoadRecoverableMessages(database);
}

std::optional<Json::Value> MessageReader::Read(const MessageRef& ref) {
  SqliteStatement& row = ref.chat != nullptr ? chat_message_ : orphan_message_;
  if (!row.With(ref.id).Next()) return std::nullopt;
  Json::Value message = RowToJsonWithTexts(row, kMessageArchives);

  const bool is_from_second_copy = ios::IsFromSecondCopy(message);
  if (is_from_second_copy || IsRecoverable(ref)) TagDeleted(message);
  if (ref.chat != nullptr) AddSenderName(*ref.chat, message);

  std::string text = CleanMessageText(MemberText(message, "text"));
  if (Json::Value attachments = GetMessageAttachments(ref.id, is_from_second_copy); !attachments.empty()) {
    message["media_info"_key] = std::move(attachments);
  } else if (text.empty()) {
    text = DecodeAttributedBody(row.ColumnBlob(kAttributedBodyColumn));
  }
  message["text"_key] = text;
  return message;
}

// Only iOS 16 and later have the table.
void MessageReader::LoadRecoverableMessages(SqliteDatabase& database) {
  SqliteStatement rows = database.Prepare("SELECT message_id, chat_id FROM chat_recoverable_message_join");
  while (rows.Next()) recoverable_[rows.ColumnInt64(0)].insert(rows.ColumnInt64(1));
}

bool MessageReader::IsRecoverable(const MessageRef& ref) const {
  const std::set<int64_t>* chats = FindIn(recoverable_, ref.id);
  return chats != nullptr && (ref.chat == nullptr || chats->contains(ref.chat->id));
}

Json::Value MessageReader::GetMessageAttachments(int64_t message_id, bool include_deleted) {
  Json::Value attachments;
  attachments_.With(message_id);
  while (attachments_.Next()) {
    Json::Value attachment = RowToJsonWithTexts(attachments_, kAttachmentArchives);
    if (ios::IsFromSecondCopy(attachment)) {
      if (!include_deleted) continue;
      TagDeleted(attachment);
    }
    DescribeFile(backup_, attachment);
    attachments.append(std::move(attachment));
  }
  return attachments;
}

}  // namespace qx::iosmessages
