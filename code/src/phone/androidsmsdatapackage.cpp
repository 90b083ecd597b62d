#include "phone/androidsmsdatapackage.h"

#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <unordered_map>

#include "common/json.h"
#include "common/lookup.h"
#include "common/sqlite/query.h"
#include "common/text.h"
#include "job/filterrun.h"
#include "job/packagerun.h"
#include "platform/unicode.h"

namespace qx {
namespace {

constexpr std::string_view kMessagesKey = "sms_file_path";

using CanonicalAddressMap = std::unordered_map<std::string, std::string>;
using ThreadAddressMap = std::unordered_map<int64_t, std::set<std::string>>;
using SessionMap = std::map<std::string, Json::Value>;  // address to messages
using MmsMessageMap = std::unordered_map<int64_t, Json::Value>;

constexpr const char* SmsBoxNames[] = {"all", "inbox", "sent", "draft", "outbox", "failed", "queued"};
constexpr auto kMmsBoxNames = std::span(SmsBoxNames).first<5>();

// Every part, in the order the phone wrote them.
constexpr const char* kPartQuery = "SELECT mid, ct, _data, text FROM part";

// A phone keeps a row for a message sent, for one received, and for one announced but not yet downloaded
// (as any that arrives while mobile data is off). Its other rows report on a message: delivered, or read.
bool IsMessageRow(int64_t kind) {
  return kind == 128 || kind == 130 || kind == 132;
}

Json::StaticString BoxName(std::span<const char* const> names, int64_t box) {
  return Json::StaticString(box >= 0 && box < std::ssize(names) ? names[box] : "unknow");
}

std::string StripNumberSeparators(std::string number) {
  std::erase_if(number, [](char character) { return Contains("()- ", {&character, 1}); });
  return number;
}

std::vector<std::string> SplitByWhitespace(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

std::string GetPrefixBeforeDelimiter(const std::string& text) {
  return text.substr(0, text.find('/'));
}

CanonicalAddressMap ReadCanonicalAddresses(SqliteDatabase& database) {
  CanonicalAddressMap addresses;
  SqliteStatement rows = database.Prepare("SELECT CAST(_id AS TEXT), address FROM canonical_addresses");
  while (rows.Next()) addresses.emplace(rows.ColumnText(0), rows.ColumnText(1));
  return addresses;
}

// An MMS, and an SMS that has no address of its own (most drafts), names only its thread. Who takes part in
// that is known from the thread's SMS and from its recipient list.
ThreadAddressMap ReadThreadAddresses(SqliteDatabase& database) {
  ThreadAddressMap threads;
  const auto add = [&](int64_t thread, std::string address) {
    address = StripNumberSeparators(std::move(address));
    if (!address.empty()) threads[thread].insert(std::move(address));
  };

  // A text without thread says nothing of who takes part in any thread.
  SqliteStatement senders =
      database.Prepare("SELECT DISTINCT thread_id, address FROM sms WHERE thread_id IS NOT NULL");
  while (senders.Next()) add(senders.ColumnInt64(0), senders.ColumnText(1));

  const CanonicalAddressMap canonical = ReadCanonicalAddresses(database);
  SqliteStatement recipients = database.Prepare("SELECT _id, recipient_ids FROM threads WHERE _id != 0");
  while (recipients.Next()) {
    for (const std::string& id : SplitByWhitespace(recipients.ColumnText(1))) {
      add(recipients.ColumnInt64(0), ValueOf(canonical, id));
    }
  }
  return threads;
}

std::optional<int64_t> ThreadOf(const SqliteStatement& row, int column) {
  return row.ColumnIsNull(column) ? std::nullopt : std::optional(row.ColumnInt64(column));
}

// The sessions, and the addresses of each thread, read when a message first needs them.
class Sessions {
 public:
  explicit Sessions(SqliteDatabase& database) : database_(database) {}

  void Append(const std::string& address, Json::Value message) {
    sessions_[address].append(std::move(message));
  }

  // Into the session of each address of the thread. A message whose thread is unknown, is gone or names
  // nobody is still a message, and goes to the session without address.
  void AppendToThread(std::optional<int64_t> thread, Json::Value message) {
    if (!threads_) threads_ = ReadThreadAddresses(database_);
    const std::set<std::string>* addresses = thread ? FindIn(*threads_, *thread) : nullptr;
    if (addresses == nullptr) {
      unplaced_.append(std::move(message));
      return;
    }
    for (const std::string& address : *addresses) Append(address, message);
  }

  // The sessions by address, then the one without.
  void MoveInto(Json::Value& list) {
    const auto add = [&](const std::string& address, Json::Value& messages) {
      Json::Value& session = list.append(Json::Value());
      session["address"_key] = address;
      session["messages"_key] = std::move(messages);
    };
    for (auto& [address, messages] : sessions_) add(address, messages);
    if (!unplaced_.empty()) add("", unplaced_);
  }

 private:
  SqliteDatabase& database_;
  SessionMap sessions_;
  Json::Value unplaced_;
  std::optional<ThreadAddressMap> threads_;
};

void AddSmsMessages(JobRun& run, SqliteDatabase& database, Sessions& sessions) {
  const std::string columns = "SELECT address, " + AndroidDateExpression("date") + ", type, body, ";
  // Some versions keep no threads.
  SqliteStatement rows = run.QueryRecords(
      database, "sms", {columns + "thread_id FROM sms", columns + "NULL FROM sms"}, {QueryLog::Silent});
  while (run.NextRow(rows)) {
    Json::Value message;
    message["message_type"_key] = "sms";
    message["date"_key] = JsonString(rows.ColumnTextView(1));
    message["type"_key] = BoxName(SmsBoxNames, rows.ColumnInt64(2));
    message["body"_key] = JsonString(rows.ColumnTextView(3));
    if (const std::string address = StripNumberSeparators(rows.ColumnText(0)); !address.empty()) {
      sessions.Append(address, std::move(message));
    } else {
      sessions.AppendToThread(ThreadOf(rows, 4), std::move(message));
    }
  }
}

// Phones write a content type in either case ("text/x-vCard", "text/x-vcard"). The member takes the major
// type as written.
void AddMmsPart(const SqliteStatement& part, Json::Value& message) {
  const std::string content_type = part.ColumnText(1);
  const std::string lower = ToLowerAscii(content_type);
  // The SMIL part lays out the others on screen; it holds nothing of its own.
  if (!Contains(lower, "/") || lower == "application/smil") return;
  const std::string minor = GetSuffixAfterSlash(lower);
  const std::string path = part.ColumnText(2);
  const std::string text = part.ColumnText(3);
  if (!lower.starts_with("text/") && !path.empty()) {
    // The writer repairs values, but not keys.
    SetKeepingEvery(message, ToValidUtf8(GetPrefixBeforeDelimiter(content_type)), path);
  } else if (minor == "plain" && !text.empty()) {
    SetKeepingEvery(message, "text", text);
  } else if (minor == "x-vcard" && !path.empty()) {
    SetKeepingEvery(message, "vcard", path);
  }
}

void AddMmsMessages(JobRun& run, SqliteDatabase& database, Sessions& sessions) {
  MmsMessageMap messages;  // by the id of their row, from their parts
  SqliteStatement parts = run.QueryRecords(database, "part", {kPartQuery}, {QueryLog::Silent});
  while (run.NextRow(parts)) AddMmsPart(parts, messages[parts.ColumnInt64(0)]);
  if (run.stopped()) return;

  const std::string columns = "SELECT _id, thread_id, " + AndroidDateExpression("date") + ", msg_box, sub, ";
  // Without the kind of each row, the messages are those that parts name.
  SqliteStatement rows = run.QueryRecords(
      database, "pdu", {columns + "m_type FROM pdu ORDER BY _id", columns + "NULL FROM pdu ORDER BY _id"},
      {QueryLog::Silent});
  while (run.NextRow(rows)) {
    const auto parts_of = messages.find(rows.ColumnInt64(0));
    const bool has_parts = parts_of != messages.end();
    if (!has_parts && !IsMessageRow(rows.ColumnInt64(5))) continue;
    Json::Value message = has_parts ? std::move(parts_of->second) : Json::Value();
    message["message_type"_key] = "mms";
    message["date"_key] = rows.ColumnText(2);
    message["type"_key] = BoxName(kMmsBoxNames, rows.ColumnInt64(3));
    if (const std::string subject = rows.ColumnText(4); !subject.empty()) message["subject"_key] = subject;
    sessions.AppendToThread(ThreadOf(rows, 1), std::move(message));
  }
}

}  // namespace

SdkResult AndroidSmsDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop) {
  return RunMergeFilter({.name = "AndroidSmsDataFilter",
                         .primary_key = kMessagesKey,
                         .queue_key = "sms_files_path",
                         .merge = MergeSecondaryDatabases,
                         .system = ConfigSystemType::Android,
                         .data = ConfigDataType::Sms},
                        record, config, stop);
}

SdkResult AndroidSmsDataPackage(const JobRecord& record, PackageResultCallback callback,
                                const StopFlag& stop) {
  PackageRun run(record, callback, stop, "AndroidSmsDataPackage");
  SqliteDatabase* database = run.OpenMainDatabase(kMessagesKey);
  if (database == nullptr) return run.result();

  Sessions sessions(*database);
  AddSmsMessages(run, *database, sessions);
  AddMmsMessages(run, *database, sessions);

  Json::Value result;
  sessions.MoveInto(result["sessions"] = EmptyJsonValue());
  return run.Deliver(ResultKind::AndroidPhone, result);
}

}  // namespace qx
