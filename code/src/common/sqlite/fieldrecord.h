// One row as typed values by column name, and the helpers that write such rows by a list of fields.
#pragma once

#include <json/value.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/sqlite/sqlitedatabase.h"

namespace qx {

enum class FieldType { None = -1, Integer = 0, Real = 1, Text = 2, Blob = 3 };

// A name holds at most one value of each type. Values are never converted: asked for as another type, a
// value is absent, and reads as 0 or empty.
class FieldRecord {
 public:
  struct BlobValue {
    Bytes bytes;
  };
  using Value = std::variant<int64_t, double, std::string, BlobValue>;  // in the order of FieldType
  struct Field {
    std::string name;
    Value value;
  };

  void Set(std::string_view name, Value value);
  const Value* Find(std::string_view name, FieldType type) const;
  const std::vector<Field>& fields() const { return fields_; }

 private:
  std::vector<Field> fields_;  // A row has few, so a search beats hashing.
};

// Of a name with several values: text before integer, real and blob.
FieldType GetFieldType(const FieldRecord& record, std::string_view name);
std::string GetTextField(const FieldRecord& record, std::string_view name);
int64_t GetIntField(const FieldRecord& record, std::string_view name);
double GetDoubleField(const FieldRecord& record, std::string_view name);
Bytes GetBlobField(const FieldRecord& record, std::string_view name);

// By the type of the value in this row; NULL stores nothing.
void ReadColumnIntoRecord(const SqliteStatement& row, int column, FieldRecord& record);
FieldRecord ReadRecord(const SqliteStatement& row);

// Sets one member for each name, empty texts included and blobs as Base64. Of a name with several values,
// the type that comes last in FieldType wins.
void FieldRecordToJson(const FieldRecord& record, Json::Value& object);

struct TableFieldInfo {
  int32_t is_unique_field = 0;
  int32_t is_row_id_field = 0;
  std::string field_name;
  std::string field_type_text;
};
using FieldList = std::vector<TableFieldInfo>;

using FieldPredicate = bool (*)(const TableFieldInfo&);
bool AnyField(const TableFieldInfo& field);
bool IsUniqueField(const TableFieldInfo& field);
bool IsRowIdField(const TableFieldInfo& field);

std::vector<std::string> SelectFieldNames(const FieldList& fields, FieldPredicate accept);

// Pieces of SQL, with every name quoted: "`a`,`b`", "?,?" and "`a` = ? AND `b` = ?".
std::string JoinNames(const std::vector<std::string>& names);
std::string JoinFieldNames(const FieldList& fields, FieldPredicate accept);
std::string MakePlaceholderList(size_t count);
std::string BuildWhereClause(const std::vector<std::string>& names);

bool PrepareInto(SqliteDatabase& database, std::string_view sql, SqliteStatement& statement);

// Binds one parameter for each field, NULL where the record has no value, and runs the statement. True when
// it ran to its end; `last_result` tells why not.
bool BindRowAndStep(const FieldList& fields, const FieldRecord& record, SqliteStatement& statement);

// Binds only the fields that the record has, and answers whether the query's first value is non-zero.
bool BindRowAndTest(const FieldList& fields, const FieldRecord& record, SqliteStatement& statement);

}  // namespace qx
