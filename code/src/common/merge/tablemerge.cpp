#include "common/merge/tablemerge.h"

#include <algorithm>
#include <optional>

#include "common/merge/phoneschema.h"
#include "common/sqlite/query.h"
#include "common/sqlite/schema.h"

namespace qx {
namespace {

// The rows of the second copy and the insert that takes them, both in the order of the fields.
class RowTransfer {
 public:
  // With `passes_over_known_keys` a row whose key the primary copy holds is passed over by the insert itself,
  // where the primary copy has an index over the key.
  RowTransfer(const TableMerge& merge, bool passes_over_known_keys) : merge_(merge) {
    std::vector<std::string> names = SelectFieldNames(merge.fields, AnyField);
    const std::string table = QuoteName(merge.table);
    // OR ABORT also overrules a schema's ON CONFLICT REPLACE, which would put an old row over a live one, and
    // an IGNORE, which would refuse a row without saying why.
    const std::string insert = "INSERT OR ABORT INTO " + table + "(" + JoinNames(names) + ") VALUES(" +
                               MakePlaceholderList(names.size()) + ")";
    const std::string key = JoinFieldNames(merge.fields, IsUniqueField);
    // A known row then costs no failed write. It holds for the key alone: other constraints still refuse.
    if (passes_over_known_keys && !key.empty()) {
      insert_ = PrepareWithStandIns(merge.primary, insert + " ON CONFLICT (" + key + ") DO NOTHING");
    }
    if (!insert_) insert_ = PrepareWithStandIns(merge.primary, insert);
    if (!insert_) {
      LogQueryFailure(merge.primary, {});
      return;
    }
    // Whatever a copy says of its own rows, the primary copy no longer holds them: the staged copy of an
    // earlier job marks that day's live rows 0.
    names.pop_back();
    rows_ = Query(merge.second, "SELECT " + JoinNames(names) + ", 1 AS is_deleted FROM " + table);
  }

  bool IsPossible() const { return static_cast<bool>(rows_); }
  const SqliteStatement& row() const { return rows_; }

  bool NextRow() { return !merge_.stop.IsRaised() && !merge_.primary.damaged() && rows_.Next(); }

  // The insert, holding the current row exactly as it is stored.
  SqliteStatement& BindRow() {
    insert_.Reset();
    for (int i = 0; i < std::ssize(merge_.fields); ++i) insert_.Bind(i + 1, rows_.ColumnValue(i));
    return insert_;
  }

  bool Insert() { return insert_.Step() == SQLITE_DONE && sqlite3_changes(merge_.primary.handle()) > 0; }

  // After an insert that failed: whether a constraint refused the row, rather than the file.
  bool IsRefused() const { return IsRowRefused(insert_.last_result()); }

 private:
  const TableMerge& merge_;
  SqliteStatement insert_;
  SqliteStatement rows_;
};

// Asks whether the primary copy holds a row with the same values in some of the fields, compared by
// `comparison`: "=", or "IS" for NULL to match NULL.
class FieldTest {
 public:
  FieldTest(const TableMerge& merge, FieldPredicate accept, std::string_view comparison = "=")
      : primary_(merge.primary) {
    std::vector<std::string> names;
    for (int column = 0; column < std::ssize(merge.fields); ++column) {
      if (!accept(merge.fields[column])) continue;
      names.push_back(merge.fields[column].field_name);
      columns_.push_back(column);
    }
    if (names.empty()) return;
    own_index_ = EnsureIndex(primary_, merge.table, names);
    std::string condition;
    for (const std::string& name : names) {
      condition.append(condition.empty() ? "" : " AND ").append(QuoteName(name)).append(" ");
      condition.append(comparison).append(" ?");
    }
    test_ = Query(primary_, "SELECT 1 FROM " + QuoteName(merge.table) + " WHERE " + condition);
  }
  FieldTest(const FieldTest&) = delete;
  FieldTest& operator=(const FieldTest&) = delete;

  // Left behind, the index would change the order in which packagers meet the rows.
  ~FieldTest() {
    test_.Finalize();
    if (!own_index_.empty()) primary_.ChangeSchema("DROP INDEX " + QuoteName(own_index_), /*may_fail=*/true);
  }

  const std::vector<int>& columns() const { return columns_; }

  bool HasType(const SqliteStatement& row, int type) const {
    return std::ranges::any_of(columns_, [&](int column) { return row.ColumnType(column) == type; });
  }

  // Reset at once, so that the index may be dropped or another made.
  bool IsTaken(const SqliteStatement& row) {
    test_.Reset();
    for (int i = 0; i < std::ssize(columns_); ++i) test_.Bind(i + 1, row.ColumnValue(columns_[i]));
    const bool is_taken = test_.Next();
    test_.Reset();
    return is_taken;
  }

 private:
  SqliteDatabase& primary_;
  std::vector<int> columns_;
  std::string own_index_;
  SqliteStatement test_;
};

// Apps leave key fields empty (a draft has no address yet), and a key that holds a NULL equals no other:
// the unique index lets every copy add such a row again. So the primary copy knows such a row when it holds
// one with the same values in every field but the ids, NULL matching NULL.
class KeylessRows {
 public:
  explicit KeylessRows(const TableMerge& merge) : merge_(merge) {
    for (int column = 0; column < std::ssize(merge.fields); ++column) {
      if (IsUniqueField(merge.fields[column])) key_columns_.push_back(column);
    }
  }

  bool HasNoKey(const SqliteStatement& row) const {
    return std::ranges::any_of(key_columns_, [&](int column) { return row.ColumnIsNull(column); });
  }

  // The lookup, and the index under it, are made for the first such row: most tables have none.
  bool IsKnown(const SqliteStatement& row) {
    if (!same_row_) same_row_.emplace(merge_, IsComparedField, "IS");
    return same_row_->IsTaken(row);
  }

 private:
  static bool IsComparedField(const TableFieldInfo& field) {
    return !IsRowIdField(field) && field.field_name != "is_deleted";
  }

  const TableMerge& merge_;
  std::vector<int> key_columns_;
  std::optional<FieldTest> same_row_;
};

// Rows that a constraint of the primary copy refuses, told once for the table. Those that an app's own unique
// key refuses are mostly rows that the primary copy holds already.
class RefusedRows {
 public:
  explicit RefusedRows(const TableMerge& merge) : merge_(merge) {}
  RefusedRows(const RefusedRows&) = delete;
  RefusedRows& operator=(const RefusedRows&) = delete;

  ~RefusedRows() {
    if (count_ == 0) return;
    LogAt(LogLevel::Warning, "%d rows of table %s in second file %s were refused by the primary copy: %s.",
          count_, merge_.table, merge_.second.path(), message_);
  }

  bool IsFirst() const { return count_ == 0; }

  // SQLite's message is that of the first row refused.
  void Add(std::string message) {
    if (count_++ == 0) message_ = std::move(message);
  }

  std::string LastMessage() const { return sqlite3_errmsg(merge_.primary.handle()); }

 private:
  const TableMerge& merge_;
  int64_t count_ = 0;
  std::string message_;
};

int64_t GreatestValue(SqliteDatabase& database, const std::string& table, const std::string& field) {
  SqliteStatement greatest =
      database.Prepare("SELECT MAX(" + QuoteName(field) + ") FROM " + QuoteName(table));
  return greatest.Next() ? greatest.ColumnInt64(0) : 0;
}

// Hands out ids above those of both copies, so that a renumbered row clashes with no later one.
class RowIdSource {
 public:
  RowIdSource(const TableMerge& merge, const std::vector<int>& columns) {
    for (const int column : columns) {
      const std::string& field = merge.fields[column].field_name;
      ids_.push_back({column, std::max(GreatestValue(merge.primary, merge.table, field),
                                       GreatestValue(merge.second, merge.table, field))});
    }
  }

  // Past the greatest integer there is no next one; NULL lets SQLite pick a free one.
  void BindNext(SqliteStatement& insert) const {
    for (const auto& [column, greatest] : ids_) {
      if (greatest < INT64_MAX) {
        insert.Bind(column + 1, greatest + 1);
      } else {
        sqlite3_bind_null(insert.handle(), column + 1);
      }
    }
  }

  void Advance() {
    for (Id& id : ids_) id.greatest += id.greatest < INT64_MAX ? 1 : 0;
  }

  // For a row that kept its ids. A damaged copy may have failed to tell its greatest.
  void StayAbove(const SqliteStatement& row) {
    for (Id& id : ids_) id.greatest = std::max(id.greatest, row.ColumnInt64(id.column));
  }

 private:
  struct Id {
    int column;
    int64_t greatest;
  };
  std::vector<Id> ids_;
};

}  // namespace

bool CopyRowsToTable(const TableMerge& merge) {
  RowTransfer transfer(merge, /*passes_over_known_keys=*/true);
  if (!transfer.IsPossible()) return false;
  KeylessRows keyless(merge);
  // Made at the first refused row: a known row that breaks another constraint is refused by that first, and
  // where the insert cannot name the unique index, the index refuses every known row.
  std::optional<FieldTest> key;
  RefusedRows refused(merge);
  merge.primary.BeginTransaction();
  while (transfer.NextRow()) {
    const SqliteStatement& row = transfer.row();
    if (keyless.HasNoKey(row) && keyless.IsKnown(row)) continue;
    transfer.BindRow();
    if (transfer.Insert() || !transfer.IsRefused()) continue;
    std::string message = refused.IsFirst() ? refused.LastMessage() : std::string();
    if (!key) key.emplace(merge, IsUniqueField);
    if (!key->IsTaken(row)) refused.Add(std::move(message));
  }
  merge.primary.CommitTransaction();
  return true;
}

bool MergeRowsByKey(const TableMerge& merge) {
  RowTransfer transfer(merge, /*passes_over_known_keys=*/false);
  if (!transfer.IsPossible()) return false;
  FieldTest key(merge, IsUniqueField);
  FieldTest row_id(merge, IsRowIdField);
  RowIdSource free_ids(merge, row_id.columns());
  KeylessRows keyless(merge);
  RefusedRows refused(merge);

  merge.primary.BeginTransaction();
  while (transfer.NextRow()) {
    const SqliteStatement& row = transfer.row();
    if (keyless.HasNoKey(row) ? keyless.IsKnown(row) : key.IsTaken(row)) continue;
    SqliteStatement& insert = transfer.BindRow();
    const bool clashes = row_id.HasType(row, SQLITE_INTEGER) && row_id.IsTaken(row);
    if (clashes) free_ids.BindNext(insert);
    if (!transfer.Insert()) {
      if (transfer.IsRefused()) refused.Add(refused.LastMessage());
      continue;
    }
    if (clashes) {
      free_ids.Advance();
    } else {
      free_ids.StayAbove(row);
    }
  }
  merge.primary.CommitTransaction();
  return true;
}

}  // namespace qx
