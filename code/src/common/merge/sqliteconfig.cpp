#include "common/merge/sqliteconfig.h"

#include <chrono>
#include <span>
#include <thread>

#include "common/files.h"
#include "common/log.h"

namespace qx {
namespace {

constexpr std::string_view kSystemTypeNames[] = {"android", "ios"};
constexpr std::string_view kDataTypeNames[] = {"contact", "sms",       "callhistory", "note",    "whatsapp",
                                               "safari",  "safariHis", "calendar",    "reminder"};

std::string_view NameAt(std::span<const std::string_view> names, size_t index) {
  return index < names.size() ? names[index] : "";
}

constexpr auto kLockPollInterval = std::chrono::microseconds(100);

}  // namespace

int SqliteConfig::WaitForLock(void* config, int attempts) {
  auto& self = *static_cast<SqliteConfig*>(config);
  const auto now = std::chrono::steady_clock::now();
  if (attempts == 0) self.waiting_since_ = now;
  if (self.stop_.IsRaised() || now - self.waiting_since_ >= kConfigLockWait) return 0;
  std::this_thread::sleep_for(kLockPollInterval);
  return 1;
}

bool SqliteConfig::HasReadAll(const SqliteStatement& rows) const {
  if (!rows) {
    Log(LogLevel::Error, "Fail to read config db %s : %s", database_.path(), GetLastErrorMessage(database_));
  }
  return rows.last_result() == SQLITE_DONE;
}

std::string_view SystemTypeName(ConfigSystemType system) {
  return NameAt(kSystemTypeNames, static_cast<size_t>(system));
}

std::string_view GetConfigDataTypeName(ConfigDataType data) {
  return NameAt(kDataTypeNames, static_cast<size_t>(data));
}

bool SqliteConfig::GetScanTableInfo(ConfigSystemType system, ConfigDataType data,
                                    std::vector<ScanTableInfo>& tables) {
  SqliteStatement rows = database_.Prepare(R"(
      SELECT table_name, is_small_table, is_virtual_table, scan_type, flexible_cnt
      FROM scan_table_info WHERE system_type = ? AND data_type = ?)");
  rows.With(SystemTypeName(system), GetConfigDataTypeName(data));
  while (rows.Next()) {
    tables.push_back({.scan_type = rows.ColumnInt(3),
                      .flexible_cnt = rows.ColumnInt(4),
                      .is_virtual_table = rows.ColumnInt(2) == 1,
                      .is_small_table = rows.ColumnInt(1) == 1,
                      .table_name = rows.ColumnText(0)});
  }
  return HasReadAll(rows);
}

bool SqliteConfig::GetResultFieldInfo(ConfigSystemType system, ConfigDataType data,
                                      const TableColumnMap& columns, TableFieldMap& fields,
                                      TableFieldMap* lacking) {
  SqliteStatement rows = database_.Prepare(R"(
      SELECT table_name, field_name, field_type_text, field_type, is_unique_field, is_row_id_field
      FROM result_field_info WHERE system_type = ? AND data_type = ?)");
  rows.With(SystemTypeName(system), GetConfigDataTypeName(data));
  while (rows.Next()) {
    const auto table = columns.find(rows.ColumnText(0));
    if (table == columns.end()) continue;
    TableFieldInfo field = {.is_unique_field = rows.ColumnInt(4),
                            .is_row_id_field = rows.ColumnInt(5),
                            .field_name = rows.ColumnText(1),
                            .field_type_text = rows.ColumnText(2)};
    if (table->second.contains(field.field_name)) {
      fields[table->first].push_back(std::move(field));
    } else if (lacking != nullptr) {
      (*lacking)[table->first].push_back(std::move(field));
    }
  }
  return HasReadAll(rows);
}

bool SqliteConfig::GetIndexFieldInfo(IndexFieldMap& indexes) {
  SqliteStatement rows =
      database_.Prepare("SELECT table_name, field_name FROM index_field_info WHERE data_type = ?");
  rows.With(GetConfigDataTypeName(ConfigDataType::Contact));
  while (rows.Next()) indexes[rows.ColumnText(0)].push_back(rows.ColumnText(1));
  return HasReadAll(rows);
}

std::string GetConfigDbPath(std::string_view folder) {
  // Without a folder, the name alone would lead to the root or the current folder.
  return folder.empty() ? std::string() : JoinPath(folder, "QXDataConfiger.db");
}

std::unique_ptr<SqliteConfig> CreateSqliteConfig(const std::string& path, const StopFlag& stop) {
  std::unique_ptr<SqliteConfig> config(new SqliteConfig(path, stop));
  sqlite3* const handle =
      config->database_.OpenExisting() == SQLITE_OK ? config->database_.handle() : nullptr;
  if (handle == nullptr) {
    Log(LogLevel::Error, "Fail to open config db %s", path);
    return nullptr;
  }
  // Only a wish: the file may be read-only, or in use.
  sqlite3_exec(handle, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_busy_handler(handle, SqliteConfig::WaitForLock, config.get());
  return config;
}

}  // namespace qx
