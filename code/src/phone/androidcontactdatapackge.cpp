#include "phone/androidcontactdatapackge.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "common/digest.h"
#include "common/json.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/schema.h"
#include "job/filterrun.h"
#include "job/packagerun.h"
#include "phone/androidcontactkinds.h"

namespace qx {
namespace {

using androidcontacts::ContactKind;

constexpr std::string_view kContactsKey = "contact_file_path";
constexpr std::string_view kCustomTypeNumber = "0";
constexpr size_t kSmallestPhoto = 256;

struct Item {
  Json::Value value;
  bool has_custom_type = false;
};

// Of two items of one kind, the later one takes the place of the earlier unless it stands lower.
struct Standing {
  bool is_live = true;
  bool has_standard_type = true;
  auto operator<=>(const Standing&) const = default;
};

// The items of one kind in the order of their rows, and the one that the kind's own member names: the last,
// unless it stands lower than an earlier one.
class KindItems {
 public:
  explicit KindItems(const ContactKind& kind) : kind_(&kind) {}
  const ContactKind* kind() const { return kind_; }

  void Add(Json::Value item, Standing standing) {
    if (items_.empty() || !(standing < kept_standing_)) {
      kept_ = items_.size();
      kept_standing_ = standing;
    }
    items_.push_back(std::move(item));
  }

  // A kind that comes once keeps the shape that hosts have always read.
  void MoveInto(Json::Value& contact) {
    const std::string name(kind_->name);
    if (items_.size() > 1) {
      Json::Value& list = contact[name + "_list"] = Json::arrayValue;
      for (const Json::Value& item : items_) list.append(item);
    }
    contact[name] = std::move(items_[kept_]);
  }

 private:
  const ContactKind* kind_;
  std::vector<Json::Value> items_;
  size_t kept_ = 0;
  Standing kept_standing_;
};

// Puts a label in the place of the type number. Nothing when there is no label for it.
std::optional<Item> LabelItem(const ContactKind& kind, Json::Value value) {
  const std::string custom_label = MemberText(value, "custom_type");
  const std::string number = MemberText(value, "type");
  if (number.empty() && custom_label.empty()) return Item{std::move(value)};

  const bool is_custom = number == kCustomTypeNumber;
  const std::string_view label = number.empty() || is_custom ? custom_label : FindTypeLabel(kind, number);
  if (label.empty()) return std::nullopt;
  value["type"_key] = JsonString(label);
  value.removeMember("custom_type");
  return Item{std::move(value), is_custom};
}

// The provider keeps each name, number or photo as one row of `data`.
class ContactReader {
 public:
  ContactReader(JobRun& run, SqliteDatabase& database) : run_(run), database_(database) {
    EnsureIndex(database, "data", {"raw_contact_id"});
    EnsureIsDeletedColumn(database, {"data"});
    data_rows_ = QueryData("rowid, mimetype_id, is_deleted", "raw_contact_id");
    SqliteStatement types =
        run.QueryRecords(database, "mimetypes", {"SELECT _id, mimetype FROM mimetypes"}, {QueryLog::Silent});
    while (types.Next()) {
      kinds_.emplace(types.ColumnInt64(0), androidcontacts::FindContactKind(types.ColumnTextView(1)));
    }
  }

  // Null when no row gives an item. Phones keep several numbers, addresses or groups for one person: a kind
  // that comes more than once is also listed whole. Of its items, one from an older copy yields to a live
  // one, and then one of a custom type to any other.
  Json::Value Read(int64_t raw_contact_id) {
    Json::Value contact;
    std::vector<KindItems> kinds;
    data_rows_.With(raw_contact_id);
    while (run_.NextRow(data_rows_)) {
      const ContactKind* kind = kinds_[data_rows_.ColumnInt64(1)];
      if (kind == nullptr) continue;
      std::optional<Item> item = ReadItem(*kind, data_rows_.ColumnInt64(0));
      if (!item) continue;
      const Standing standing{data_rows_.ColumnInt64(2) == 0, !item->has_custom_type};
      auto of_kind = std::ranges::find(kinds, kind, &KindItems::kind);
      if (of_kind == kinds.end()) of_kind = kinds.emplace(kinds.end(), *kind);
      of_kind->Add(std::move(item->value), standing);
    }
    for (KindItems& items : kinds) items.MoveInto(contact);
    return contact;
  }

 private:
  SqliteStatement QueryData(std::string_view columns, const char* key) {
    const std::string sql = "SELECT " + std::string(columns) + " FROM data WHERE " + key + " = ?";
    return run_.QueryRecords(database_, "data", {sql}, {QueryLog::Silent});
  }

  std::optional<Item> ReadItem(const ContactKind& kind, int64_t row_id) {
    const auto [query, is_new] = item_queries_.try_emplace(&kind);
    SqliteStatement& row = query->second;
    if (is_new) row = QueryData(kind.columns, "rowid");
    if (!row.With(row_id).Next()) return std::nullopt;
    return kind.name == androidcontacts::kPhotoKind ? SavePhoto(row_id, row.ColumnBlob(0))
                                                    : LabelItem(kind, RowToJson(row));
  }

  std::optional<Item> SavePhoto(int64_t row_id, ByteView photo) {
    if (photo.size() < kSmallestPhoto) return std::nullopt;
    const std::string name = std::to_string(row_id) + "_" + std::to_string(Fnv1a64(photo)) + ".thumb";
    const std::optional<std::string> path = run_.output().WriteExtract(name, photo);
    if (!path) return std::nullopt;
    Item item;
    item.value["photo_thumb_path"_key] = *path;
    return item;
  }

  JobRun& run_;
  SqliteDatabase& database_;
  SqliteStatement data_rows_;
  std::map<int64_t, const ContactKind*> kinds_;  // by the id of the MIME type; null for an unknown one
  std::map<const ContactKind*, SqliteStatement> item_queries_;
};

std::vector<int64_t> ReadRawContactIds(JobRun& run, SqliteDatabase& database) {
  std::vector<int64_t> ids;
  SqliteStatement rows =
      run.QueryRecords(database, "data", {"SELECT DISTINCT raw_contact_id FROM data"}, {QueryLog::Silent});
  while (run.NextRow(rows)) ids.push_back(rows.ColumnInt64(0));
  return ids;
}

}  // namespace

SdkResult AndroidContactDataFilter(JobRecord& record, SqliteConfig& config, const StopFlag& stop) {
  return RunMergeFilter({.name = "AndroidContactDataFilter",
                         .primary_key = kContactsKey,
                         .queue_key = "contact_files_path",
                         .merge = MergeSecondaryDatabases,
                         .system = ConfigSystemType::Android,
                         .data = ConfigDataType::Contact},
                        record, config, stop);
}

SdkResult AndroidContactDataPackage(const JobRecord& record, PackageResultCallback callback,
                                    const StopFlag& stop) {
  PackageRun run(record, callback, stop, "AndroidContactDataPackage");
  SqliteDatabase* database = run.OpenMainDatabase(kContactsKey);
  if (database == nullptr) return run.result();

  // Before the reader's index exists, which could change their order.
  const std::vector<int64_t> ids = ReadRawContactIds(run, *database);
  ContactReader reader(run, *database);

  Json::Value result;
  Json::Value& contacts = result["raw_contacts"] = EmptyJsonValue();
  for (const int64_t id : ids) {
    if (run.stopped()) break;
    if (Json::Value contact = reader.Read(id); !contact.isNull()) contacts.append(std::move(contact));
  }
  return run.Deliver(ResultKind::AndroidPhone, result);
}

}  // namespace qx
