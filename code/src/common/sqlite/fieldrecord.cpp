#include "common/sqlite/fieldrecord.h"

#include "common/sqlite/query.h"
#include "common/text.h"
#include "platform/base64.h"

namespace qx {
namespace {

using BlobValue = FieldRecord::BlobValue;

FieldType TypeOf(const FieldRecord::Value& value) {
  return static_cast<FieldType>(value.index());
}

template <FieldType kType>
auto GetField(const FieldRecord& record, std::string_view name) {
  constexpr auto kIndex = static_cast<size_t>(kType);
  const FieldRecord::Value* value = record.Find(name, kType);
  return value != nullptr ? std::get<kIndex>(*value)
                          : std::variant_alternative_t<kIndex, FieldRecord::Value>();
}

const FieldRecord::Value* FindAnyValue(const FieldRecord& record, std::string_view name) {
  for (const FieldType type : {FieldType::Text, FieldType::Integer, FieldType::Real, FieldType::Blob}) {
    if (const FieldRecord::Value* value = record.Find(name, type)) return value;
  }
  return nullptr;
}

struct ValueBinder {
  SqliteStatement& statement;
  int index;

  void operator()(const BlobValue& blob) const { statement.Bind(index, Blob{blob.bytes}); }
  void operator()(const auto& value) const { statement.Bind(index, value); }
};

struct ValueToJson {
  Json::Value operator()(const BlobValue& blob) const { return Base64Encode(blob.bytes); }
  Json::Value operator()(const auto& value) const { return value; }
};

}  // namespace

void FieldRecord::Set(std::string_view name, Value value) {
  for (Field& field : fields_) {
    if (field.value.index() == value.index() && field.name == name) {
      field.value = std::move(value);
      return;
    }
  }
  fields_.push_back({std::string(name), std::move(value)});
}

const FieldRecord::Value* FieldRecord::Find(std::string_view name, FieldType type) const {
  for (const Field& field : fields_) {
    if (TypeOf(field.value) == type && field.name == name) return &field.value;
  }
  return nullptr;
}

FieldType GetFieldType(const FieldRecord& record, std::string_view name) {
  const FieldRecord::Value* value = FindAnyValue(record, name);
  return value != nullptr ? TypeOf(*value) : FieldType::None;
}

std::string GetTextField(const FieldRecord& record, std::string_view name) {
  return GetField<FieldType::Text>(record, name);
}

int64_t GetIntField(const FieldRecord& record, std::string_view name) {
  return GetField<FieldType::Integer>(record, name);
}

double GetDoubleField(const FieldRecord& record, std::string_view name) {
  return GetField<FieldType::Real>(record, name);
}

Bytes GetBlobField(const FieldRecord& record, std::string_view name) {
  return GetField<FieldType::Blob>(record, name).bytes;
}

void ReadColumnIntoRecord(const SqliteStatement& row, int column, FieldRecord& record) {
  switch (row.ColumnType(column)) {
    case SQLITE_INTEGER:
      return record.Set(row.ColumnName(column), row.ColumnInt64(column));
    case SQLITE_FLOAT:
      return record.Set(row.ColumnName(column), row.ColumnDouble(column));
    case SQLITE_TEXT:
      return record.Set(row.ColumnName(column), row.ColumnText(column));
    case SQLITE_BLOB:
      return record.Set(row.ColumnName(column), BlobValue{Bytes(row.ColumnBlob(column))});
    default:
      return;
  }
}

FieldRecord ReadRecord(const SqliteStatement& row) {
  FieldRecord record;
  for (int column = 0; column < row.ColumnCount(); ++column) ReadColumnIntoRecord(row, column, record);
  return record;
}

void FieldRecordToJson(const FieldRecord& record, Json::Value& object) {
  for (const FieldType type : {FieldType::Integer, FieldType::Real, FieldType::Text, FieldType::Blob}) {
    for (const auto& [name, value] : record.fields()) {
      if (TypeOf(value) == type) object[name] = std::visit(ValueToJson(), value);
    }
  }
}

bool AnyField(const TableFieldInfo& /*field*/) {
  return true;
}

bool IsUniqueField(const TableFieldInfo& field) {
  return field.is_unique_field != 0;
}

bool IsRowIdField(const TableFieldInfo& field) {
  return field.is_row_id_field != 0;
}

std::vector<std::string> SelectFieldNames(const FieldList& fields, FieldPredicate accept) {
  std::vector<std::string> names;
  for (const TableFieldInfo& field : fields) {
    if (accept(field)) names.push_back(field.field_name);
  }
  return names;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list.append(list.empty() ? "" : ",").append(QuoteName(name));
  return list;
}

std::string JoinFieldNames(const FieldList& fields, FieldPredicate accept) {
  return JoinNames(SelectFieldNames(fields, accept));
}

std::string MakePlaceholderList(size_t count) {
  return Join(std::vector<std::string>(count, "?"), ",");
}

std::string BuildWhereClause(const std::vector<std::string>& names) {
  std::string clause;
  for (const std::string& name : names) {
    clause.append(clause.empty() ? "" : " AND ").append(QuoteName(name) + " = ?");
  }
  return clause;
}

bool PrepareInto(SqliteDatabase& database, std::string_view sql, SqliteStatement& statement) {
  statement = database.Prepare(sql);
  return statement.last_result() == SQLITE_OK;
}

bool BindRowAndStep(const FieldList& fields, const FieldRecord& record, SqliteStatement& statement) {
  statement.Reset();
  int index = 0;
  for (const TableFieldInfo& field : fields) {
    ++index;
    if (const auto* value = FindAnyValue(record, field.field_name)) {
      std::visit(ValueBinder{statement, index}, *value);
    }
  }
  return statement.Step() == SQLITE_DONE;
}

bool BindRowAndTest(const FieldList& fields, const FieldRecord& record, SqliteStatement& statement) {
  int index = 0;
  for (const TableFieldInfo& field : fields) {
    if (const auto* value = FindAnyValue(record, field.field_name)) {
      std::visit(ValueBinder{statement, ++index}, *value);
    }
  }
  const bool is_found = statement.Next() && statement.ColumnInt(0) != 0;
  statement.Reset();
  return is_found;
}

}  // namespace qx
