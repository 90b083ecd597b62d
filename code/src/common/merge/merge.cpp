#include "common/merge/merge.h"

#include <algorithm>
#include <utility>

#include "common/files.h"
#include "common/merge/copyfields.h"
#include "common/merge/phoneschema.h"
#include "common/merge/tablemerge.h"
#include "common/sqlite/createtable.h"
#include "common/sqlite/query.h"
#include "common/sqlite/schema.h"
#include "common/text.h"

namespace qx {
namespace {

enum class Strategy { Whole, ByKey };

SdkResult FailToLoadConfig(SourceLine where = {}) {
  LogAt(LogLevel::Error, {"Fail to load config.", where});
  return SdkResult::LoadConfigError;
}

SdkResult FailToOpen(SourceLine where = {}) {
  LogAt(LogLevel::Error, {"Fail to open db.", where});
  return SdkResult::OpenDbError;
}

// Uses up every copy in the queue, logging each with why it is not merged, and notes them as not merged.
void PassOverCopies(FileQueue& queue, std::string_view why) {
  for (std::string second; queue.Pop(second);) {
    // A copy that could not be staged has been logged already.
    if (!second.empty()) LogAt(LogLevel::Error, "Second file %s is not merged: %s.", second, why);
    queue.NoteUnmerged();
  }
}

TableColumnMap ReadTableColumns(SqliteDatabase& database, const std::vector<ScanTableInfo>& tables) {
  TableColumnMap columns;
  for (const ScanTableInfo& table : tables) {
    TableInfo info;
    if (!GetTableSchema(database, table.table_name, info)) continue;
    std::set<std::string>& names = columns[table.table_name];
    // SQLite's own list is the authority where it has one: it leaves out generated columns, for one.
    for (std::string& name : GetColumnNames(database, table.table_name)) names.insert(std::move(name));
    if (!names.empty() && !info.is_virtual) continue;
    for (ColumnDefinition& column : info.columns) names.insert(std::move(column.column_name));
  }
  return columns;
}

void AddIsDeletedColumnToTables(SqliteDatabase& database, const TableColumnMap& tables, int value) {
  for (const auto& [table, columns] : tables) {
    if (!database.damaged() && CheckIsTableExist(database, table) &&
        !TableHasColumn(database, table, "is_deleted")) {
      AddIsDeletedColumn(database, table, value);
    }
  }
}

// An index that exists already, or that the primary copy's own duplicates forbid, is simply not made.
void CreateUniqueIndexes(SqliteDatabase& database, const TableFieldMap& tables) {
  for (const auto& [table, fields] : tables) {
    const std::string key = JoinFieldNames(fields, IsUniqueField);
    if (key.empty()) continue;
    database.ChangeSchema("PRAGMA journal_mode=WAL", /*may_fail=*/true);
    database.ChangeSchema("CREATE UNIQUE INDEX " + QuoteName(table + "_unique_key_index") + " ON " +
                          QuoteName(table) + "(" + key + ")");
  }
}

class Merge {
 public:
  Merge(Strategy strategy, const std::string& primary_path, const StopFlag& stop)
      : strategy_(strategy), primary_(primary_path), stop_(stop) {}

  SdkResult Run(SqliteConfig& config, FileQueue& second_paths, ConfigSystemType system, ConfigDataType data) {
    if (const SdkResult result = Prepare(config, system, data); result != SdkResult::Ok) return result;
    if (!nothing_to_merge_.empty()) {
      PassOverCopies(second_paths, nothing_to_merge_);
      return SdkResult::Ok;
    }
    // Copies that another call of the filter queues meanwhile are merged too.
    bool has_opened = true;
    do {
      has_opened = MergeQueue(second_paths);
      MergePartTables(second_paths);
    } while (has_opened && CanGoOn() && !second_paths.Empty());
    if (!has_opened) return FailToOpen();
    // Damage stays, so failing the filter would cost what the primary copy still holds.
    if (primary_.corrupt()) {
      PassOverCopies(second_paths, "the primary copy is damaged");
      return SdkResult::Ok;
    }
    if (!primary_.damaged()) return SdkResult::Ok;
    LogAt(LogLevel::Error, "Fail to merge into %s.", primary_.path());
    return SdkResult::SqlStepError;
  }

 private:
  // The tables of a copy that lack some configured column. A row that several copies hold must have what any
  // of them knows of it, and the first copy to give a row decides its values: so these tables are merged
  // after those of every copy taken with it that holds them whole.
  struct PartTables {
    std::string path;
    TableFieldMap tables;
  };

  bool CanGoOn() const { return !stop_.IsRaised() && !primary_.damaged(); }

  SdkResult Prepare(SqliteConfig& config, ConfigSystemType system, ConfigDataType data) {
    std::vector<ScanTableInfo> tables;
    if (!config.GetScanTableInfo(system, data, tables)) return FailToLoadConfig();
    if (tables.empty()) {
      nothing_to_merge_ = "the configuration holds no table for " + std::string(SystemTypeName(system)) +
                          " " + std::string(GetConfigDataTypeName(data));
      return SdkResult::Ok;
    }
    if (primary_.OpenStaged() != SQLITE_OK) return FailToOpen();
    AcceptPhoneSchema(primary_);

    columns_ = ReadTableColumns(primary_, tables);
    AddIsDeletedColumnToTables(primary_, columns_, 0);
    TableFieldMap lacking;
    if (!config.GetResultFieldInfo(system, data, columns_, fields_, &lacking)) return FailToLoadConfig();
    LeaveOutUnmatchedTables(lacking);
    if (!primary_.damaged()) CreateUniqueIndexes(primary_, fields_);
    for (auto& [table, fields] : fields_) {
      fields.push_back({.field_name = "is_deleted", .field_type_text = "INTEGER"});
    }
    return SdkResult::Ok;
  }

  // Without one of its key fields a table's rows cannot be matched with those of a copy, and each would come
  // again with every copy that holds it.
  void LeaveOutUnmatchedTables(const TableFieldMap& lacking) {
    for (const auto& [table, fields] : lacking) {
      const auto key = std::ranges::find_if(fields, IsUniqueField);
      if (key == fields.end()) continue;
      LogAt(LogLevel::Error, "Table %s of primary file %s has no key field %s, and is not merged.", table,
            primary_.path(), key->field_name);
      fields_.erase(table);
      has_unmatched_tables_ = true;
    }
    if (fields_.empty() && has_unmatched_tables_) {
      nothing_to_merge_ = "the primary copy lacks a key field of every table to merge";
    }
  }

  // Takes copies until the queue is empty, a stop, damage to the primary copy or a copy that does not open.
  // False for the last, which goes back to the queue as one that may open next time.
  bool MergeQueue(FileQueue& queue) {
    for (std::string path; CanGoOn() && queue.Pop(path);) {
      if (!MergeCopy(path, queue)) {
        queue.Push(path);
        return false;
      }
      Settle(path, queue);
    }
    return true;
  }

  // What becomes of a copy, merged as far as it went, when the primary copy has been found damaged. One whose
  // write failed for another reason, as on a full disk, is kept for the next call: used up, it would be
  // reported merged.
  void Settle(const std::string& path, FileQueue& queue) {
    if (primary_.corrupt()) {
      LogAt(LogLevel::Error, "Second file %s is merged only in part: the primary copy is damaged.", path);
      queue.NoteUnmerged();
    } else if (primary_.damaged()) {
      queue.Push(path);
    }
  }

  // False when the copy does not open, which may be otherwise next time. One that cannot ever be read, or
  // only in part, is logged, used up and noted in the queue, so that the packager does not report success.
  bool MergeCopy(const std::string& path, FileQueue& queue) {
    if (path.empty()) {  // Staging has logged the source.
      queue.NoteUnmerged();
      return true;
    }
    if (IsSameFile(path, primary_.path())) return true;

    SqliteDatabase second(path);
    if (const int result = OpenCopy(second); result != SQLITE_OK) {
      if (result != SQLITE_NOTADB) return false;
      LogAt(LogLevel::Error, "Second file %s is not a database.", path);
      queue.NoteUnmerged();
      return true;
    }
    AddIsDeletedColumnToTables(second, columns_, 1);
    CopyFields copy = MatchCopyFields(second, fields_);
    PartTables part{.path = path};
    for (auto table = copy.fields.begin(); table != copy.fields.end();) {
      if (table->second.size() < fields_.at(table->first).size()) {
        part.tables.insert(copy.fields.extract(table++));
      } else {
        ++table;
      }
    }
    const bool is_whole = MergeTables(second, copy.fields) && copy.is_whole && !has_unmatched_tables_;
    if (!is_whole) queue.NoteUnmerged();
    // After a stop or damage the copy is settled as a whole.
    if (!part.tables.empty() && CanGoOn()) part_tables_.push_back(std::move(part));
    return true;
  }

  // Merges what the copies taken hold of tables only in part, in the order in which they came.
  void MergePartTables(FileQueue& queue) {
    for (const PartTables& copy : std::exchange(part_tables_, {})) {
      if (stop_.IsRaised()) break;  // as with the rest of a copy at a stop
      if (!CanGoOn()) {
        Settle(copy.path, queue);
        continue;
      }
      SqliteDatabase second(copy.path);
      if (OpenCopy(second) != SQLITE_OK) {
        LogAt(LogLevel::Error, "Second file %s no longer opens, and is merged only in part.", copy.path);
        queue.NoteUnmerged();
        continue;
      }
      if (!MergeTables(second, copy.tables)) queue.NoteUnmerged();
      Settle(copy.path, queue);
    }
  }

  static int OpenCopy(SqliteDatabase& second) {
    if (const int result = second.OpenStaged(); result != SQLITE_OK) return result;
    AcceptPhoneSchema(second);
    // A view under a table's name holds no rows of its own, and may compute them without end.
    sqlite3_db_config(second.handle(), SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    return SQLITE_OK;
  }

  // Whether each table could be read, up to a stop or a failed write.
  bool MergeTables(SqliteDatabase& second, const TableFieldMap& tables) {
    bool is_whole = true;
    for (const auto& [table, fields] : tables) {
      if (!CanGoOn()) break;
      const bool by_key = strategy_ == Strategy::ByKey && !SelectFieldNames(fields, IsUniqueField).empty();
      if ((by_key ? MergeRowsByKey : CopyRowsToTable)({primary_, second, table, fields, stop_})) continue;
      LogAt(LogLevel::Error, "Table %s of second file %s cannot be read, and is not merged.", table,
            second.path());
      is_whole = false;
    }
    if (second.damaged() || second.corrupt()) {
      LogAt(LogLevel::Error, "Second file %s is damaged, and only what could be read of it is merged.",
            second.path());
      is_whole = false;
    }
    return is_whole;
  }

  Strategy strategy_;
  SQLite3Wrapper primary_;
  const StopFlag& stop_;
  TableColumnMap columns_;
  TableFieldMap fields_;
  std::string nothing_to_merge_;  // why no copy can be merged, when none can
  bool has_unmatched_tables_ = false;
  std::vector<PartTables> part_tables_;  // in the order of the queue
};

}  // namespace

SdkResult MergeSecondaryDatabases(SqliteConfig& config, const std::string& primary_path,
                                  FileQueue& second_paths, ConfigSystemType system, ConfigDataType data,
                                  const StopFlag& stop) {
  return Merge(Strategy::Whole, primary_path, stop).Run(config, second_paths, system, data);
}

SdkResult MergeSecondaryDatabasesByKey(SqliteConfig& config, const std::string& primary_path,
                                       FileQueue& second_paths, ConfigSystemType system, ConfigDataType data,
                                       const StopFlag& stop) {
  return Merge(Strategy::ByKey, primary_path, stop).Run(config, second_paths, system, data);
}

bool CanTakeCopies(const std::string& primary, std::string_view key, FileQueue& queue) {
  if (primary.empty()) {
    PassOverCopies(queue, std::string(key) + " names no file");
  } else if (SqliteDatabase(primary).OpenStaged() == SQLITE_NOTADB) {
    PassOverCopies(queue, std::string(key) + " is no database");
  } else {
    return true;
  }
  return false;
}

SdkResult CreateConfiguredIndexes(SqliteConfig& config, const std::string& path, FileQueue& second_paths) {
  IndexFieldMap indexes;
  config.GetIndexFieldInfo(indexes);
  SqliteDatabase database(path);
  if (database.OpenStaged() != SQLITE_OK) return FailToOpen();
  for (const auto& [table, fields] : indexes) {
    if (database.corrupt()) break;
    SqliteStatement create =
        Query(database, "CREATE INDEX " + QuoteName(table + Join(fields, "") + "_index") + " ON " +
                            QuoteName(table) + "(" + JoinNames(fields) + ")");
    if (!create) return SdkResult::SqlPrepareError;
    if (create.Step() != SQLITE_DONE) SQLite3Wrapper::SQLiteErrorLog(database);
  }
  // Building an index reads every row, and may find damage that the packager's own reading does not.
  if (!database.corrupt()) return SdkResult::Ok;
  LogAt(LogLevel::Error, "Primary file %s is damaged.", path);
  second_paths.NoteUnmerged();
  return SdkResult::SqlStepError;
}

}  // namespace qx
