// A query for the details of a record, in a table that not every version of the app has.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "common/sqlite/query.h"
#include "common/sqlite/rowjson.h"

namespace qx::whatsapp {

// One that did not prepare finds nothing, and says why when a record first needs it.
class Lookup {
 public:
  using Complaint = std::function<void(const std::string& sqlite_message)>;

  Lookup(SqliteDatabase& database, std::string_view sql, Complaint complain)
      : rows_(database.Prepare(sql)),
        failure_(rows_ ? "" : GetLastErrorMessage(database)),
        complain_(std::move(complain)) {}

  // With the usual line of a handler.
  Lookup(SqliteDatabase& database, std::string_view sql, SourceLine where = {})
      : Lookup(database, sql, [where](const std::string& message) {
          LogAt(LogLevel::Error, {"sqlite error message : %s.", where}, message);
        }) {}

  template <typename... Values>
  SqliteStatement& With(const Values&... values) {
    if (!failure_.empty()) complain_(std::exchange(failure_, {}));
    return rows_.With(values...);
  }

 private:
  SqliteStatement rows_;
  std::string failure_;
  Complaint complain_;
};

// Adds the columns of the first row, if there is one.
inline void AddFirstRow(SqliteStatement& rows, Json::Value& record) {
  if (!rows.Next()) return;
  for (int column = 0; column < rows.ColumnCount(); ++column) RowColumnToJson(rows, column, record);
}

}  // namespace qx::whatsapp
