// The host's configuration database, which says what the merge copies for each platform and kind of data.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/sqlite/fieldrecord.h"
#include "common/sqlite/sqlitedatabase.h"

namespace qx {

enum class ConfigSystemType { Android = 0, Ios = 1 };
enum class ConfigDataType {
  Contact = 0,
  Sms,
  CallHistory,
  Note,
  WhatsApp,
  Safari,
  SafariHistory,
  Calendar,
  Reminder
};

// As the configuration spells them; empty for a number that has no name.
std::string_view SystemTypeName(ConfigSystemType system);
std::string_view GetConfigDataTypeName(ConfigDataType data);

struct ScanTableInfo {
  int32_t scan_type = 0;
  int32_t flexible_cnt = 0;
  bool is_virtual_table = false;
  bool is_small_table = false;
  std::string table_name;
};

// Each by table name.
using TableColumnMap = std::map<std::string, std::set<std::string>>;
using TableFieldMap = std::map<std::string, FieldList>;
using IndexFieldMap = std::map<std::string, std::vector<std::string>>;

// The queries append rows in the order stored. They answer false when the rows could not all be read, and
// wait for as long as someone else holds a lock on the file.
class SqliteConfig {
 public:
  bool GetScanTableInfo(ConfigSystemType system, ConfigDataType data, std::vector<ScanTableInfo>& tables);
  // Leaves out the fields that `columns` does not list, and of the tables that it does list puts those into
  // `lacking`.
  bool GetResultFieldInfo(ConfigSystemType system, ConfigDataType data, const TableColumnMap& columns,
                          TableFieldMap& fields, TableFieldMap* lacking = nullptr);
  // Only contacts have further indexes.
  bool GetIndexFieldInfo(IndexFieldMap& indexes);

 private:
  friend std::unique_ptr<SqliteConfig> CreateSqliteConfig(const std::string& path);
  explicit SqliteConfig(std::string path) : database_(std::move(path)) {}

  SqliteDatabase database_;
};

// Empty for an empty folder.
std::string GetConfigDbPath(std::string_view folder);

// Null, and logged, when the file does not open. The file is the host's, so a missing one is not created;
// one that is no database opens, and fails its queries.
std::unique_ptr<SqliteConfig> CreateSqliteConfig(const std::string& path);

}  // namespace qx
