#include "personal/safari/iossafarihisdatapackage.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "common/json.h"
#include "common/jsonwriter.h"
#include "common/lookup.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"
#include "common/sqlite/sidetable.h"
#include "common/text.h"
#include "job/filterrun.h"
#include "job/packagerun.h"

namespace qx {
namespace {

constexpr std::string_view kHistoryKey = "safariHis_file_path";
constexpr int32_t kHistoryEntryType = 2;

// A recovered address that holds only this byte and blanks is debris from free space.
constexpr char kHistoryMarker = '\xE8';
constexpr std::string_view kAddressStarts[] = {"http://", "https://"};
// What is left of an address whose scheme ran into the next one.
constexpr std::string_view kBareSchemes[] = {"http", "https"};

constexpr const char* kTitlesQuery =
    "SELECT history_item, title FROM history_visits WHERE title IS NOT NULL AND title != ''";
constexpr const char* kItemsQuery =
    "SELECT url AS Url, domain_expansion AS domain, id, is_deleted FROM history_items";
enum ItemColumn { kId = 2, kIsDeleted };

ById<std::string> ReadTitles(JobRun& run, SqliteDatabase& database) {
  ById<std::string> titles;
  SqliteStatement rows = QuerySideTable(database, kTitlesQuery);
  while (run.NextRow(rows)) titles.try_emplace(rows.ColumnInt64(0), rows.ColumnTextView(1));
  return titles;
}

std::string CleanHistoryUrl(std::string url) {
  std::erase(url, kHistoryMarker);
  return TrimLeadingSpace(url).empty() ? std::string() : url;
}

bool BeginsAddress(std::string_view text) {
  return std::ranges::any_of(kAddressStarts, [&](std::string_view start) { return text.starts_with(start); });
}

// `url` cut before every address that begins after its start. An address within another, as an encoded
// parameter ("http%3A%2F%2F") or a word ("httpd"), does not begin with a scheme and a slash.
std::vector<std::string_view> SplitAtAddresses(std::string_view url) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t at = url.find('h', 1); at != std::string_view::npos; at = url.find('h', at + 1)) {
    if (!BeginsAddress(url.substr(at))) continue;
    pieces.push_back(url.substr(start, at - start));
    start = at;
  }
  pieces.push_back(url.substr(start));
  return pieces;
}

// The address of a rebuilt row may run on into those of its neighbours; each becomes an entry.
void AppendRecoveredEntry(Json::Value entry, JsonArrayWriter& entries) {
  const std::string url = MemberText(entry, "Url");
  const bool is_filler = url.find(kHistoryMarker) != std::string::npos && CleanHistoryUrl(url).empty();
  if (is_filler && !HasMember(entry, "title")) return;

  const std::vector<std::string_view> pieces = SplitAtAddresses(url);
  if (pieces.size() < 2) {
    entries.Append(entry);
    return;
  }
  // Distinct, and sorted so that both systems report them alike.
  for (const std::string_view piece : std::set(pieces.begin(), pieces.end())) {
    if (std::ranges::find(kBareSchemes, piece) != std::end(kBareSchemes)) continue;
    entry["Url"_key] = std::string(piece);
    entries.Append(entry);
  }
}

}  // namespace

SdkResult IOSSafariHisDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop) {
  return RunMergeFilter({.name = "IOSSafariHisDataFilter",
                         .primary_key = kHistoryKey,
                         .queue_key = "safariHis_files_path",
                         .merge = MergeSecondaryDatabases,
                         .system = ConfigSystemType::Ios,
                         .data = ConfigDataType::SafariHistory},
                        record, config, stop);
}

SdkResult IOSSafariHisDataPackage(const JobRecord& record, PackageResultCallback callback,
                                  const StopFlag& stop) {
  PackageRun run(record, callback, stop, "IOSSafariHisDataPackage");
  SqliteDatabase* database = run.OpenMainDatabase(kHistoryKey);
  if (database == nullptr) return run.result();
  EnsureIsDeletedColumn(*database, {"history_items"});

  const ById<std::string> titles = ReadTitles(run, *database);
  if (run.stopped()) return SdkResult::Ok;

  JsonArrayWriter entries;
  SqliteStatement rows = run.QueryRecords(*database, "history_items", {kItemsQuery}, {QueryLog::Silent});
  while (run.NextRow(rows)) {
    Json::Value entry = RowToJson(rows, 0, kId);
    const bool has_url = HasMember(entry, "Url");
    const bool is_deleted = rows.ColumnInt64(kIsDeleted) != 0;
    const std::string* title = FindIn(titles, rows.ColumnInt64(kId));
    entry["type"_key] = kHistoryEntryType;
    if (is_deleted) TagDeleted(entry);
    if (title != nullptr) entry["title"_key] = *title;

    if (is_deleted && has_url) {
      AppendRecoveredEntry(std::move(entry), entries);
    } else if (has_url || title != nullptr) {
      entries.Append(entry);
    }
  }
  return run.DeliverText(ResultKind::SafariHistory,
                         entries.size() > 0 ? entries.Finish() : JsonToString(EmptyJsonValue()));
}

}  // namespace qx
