#include "chat/line/iosmessages.h"

#include <chrono>

#include "chat/line/iosmessagecontent.h"
#include "chat/messagechunkfile.h"
#include "common/json.h"
#include "common/sqlite/query.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"
#include "common/text.h"
#include "platform/clock.h"

namespace qx::line {
namespace {

constexpr const char* kMessagesQuery = R"(
    SELECT ZCONTENTMETADATA, ZTHUMBNAIL, ZCONTENTTYPE AS type, ZTIMESTAMP, ZSENDER, ZID, ZTEXT AS text,
           ZSENDSTATUS AS send_status, ZADDRESSBOOKNAME AS contact_name, ZNAME AS from_id, ZREADCOUNT,
           ZLATITUDE, ZLONGITUDE, ZMESSAGETYPE, ZMID, ZMESSAGE.Z_ENT AS msg_ent, ZMESSAGE.Z_OPT AS msg_opt
    FROM ZMESSAGE LEFT JOIN ZUSER ON ZMESSAGE.ZSENDER = ZUSER.Z_PK
    WHERE ZCHAT = ?)";
enum Column { kMetadata, kThumbnail };

// Rows of this content type are no messages of the chat.
constexpr int32_t kHiddenContentType = 111;

// The time is in milliseconds. One of 19 digits is no time: it keeps an unsent message at the end of its
// chat.
constexpr size_t kDigitsOfSeconds = 10;
constexpr size_t kDigitsOfPlaceholder = 19;

int64_t NowInMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void SetSendDate(Json::Value& message) {
  std::string digits = std::to_string(MemberInt64(message, "ZTIMESTAMP"));
  if (digits.size() == kDigitsOfPlaceholder) {
    const int64_t now = NowInMilliseconds();
    message["ZTIMESTAMP"_key] = now;
    digits = std::to_string(now);
  }
  const int64_t seconds = ParseLeadingInteger(std::string_view(digits).substr(0, kDigitsOfSeconds));
  message["send_date"_key] = FormatLocalTime(seconds, kMonthFirstFormat.data());
}

void SetDelivery(Json::Value& message) {
  message["is_from_me"_key] = HasMember(message, "ZSENDER") ? 0 : 1;
  if (!HasMember(message, "send_status")) return;
  const int64_t status = MemberInt64(message, "send_status");
  message["send_status"_key] = status == 2 || status == 4 ? 1 : 0;
}

}  // namespace

MessageExporter::MessageExporter(JobRun& run, SqliteDatabase& database, const Account& account)
    : run_(run), account_(account) {
  EnsureIndex(database, "ZMESSAGE", {"ZCHAT"});
  rows_ = run.QueryRecords(database, "ZMESSAGE", {kMessagesQuery});
}

void MessageExporter::ExportLineMessages(int64_t chat_key, const std::string& chat_mid, Json::Value& chat) {
  ChunkWriter files(run_.output(), MessageChunkFile("line", std::to_string(chat_key)));
  for (rows_.With(chat_key); run_.NextRow(rows_);) {
    Json::Value message = RowToJson(rows_);
    const int32_t content_type = MemberInt(message, "type");
    if (content_type == kHiddenContentType) continue;
    SetDelivery(message);
    SetSendDate(message);

    const MessageSource source{account_, run_.output(), chat_mid, MemberText(message, "ZID"),
                               rows_.ColumnBlob(kMetadata)};
    ParseLineMessageContent(content_type, source, message);
    if (const ByteView thumbnail = rows_.ColumnBlob(kThumbnail); !thumbnail.empty()) {
      const auto path = run_.output().WriteExtract(source.message_id + ".thumb", thumbnail);
      if (path) message["backup_thumb"_key] = *path;
    }
    files.Add(message);
  }
  files.FinishInto(chat, kMessageFileList);
}

}  // namespace qx::line
