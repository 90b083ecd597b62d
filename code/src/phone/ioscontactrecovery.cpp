#include "phone/ioscontactrecovery.h"

#include "common/sqlite/schema.h"
#include "common/sqlite/sidetable.h"
#include "common/text.h"
#include "phone/ioscontactkeys.h"
#include "phone/ioscontactrebuilder.h"

namespace qx::ioscontacts {
namespace {

constexpr const char* kSearchTable = "(SELECT rowid AS docid, * FROM ABPersonFullTextSearch)";
constexpr std::string_view kContentTable = "ABPersonFullTextSearch_content";

constexpr const char* kIndexColumns =
    "docid, First, Last, Middle, Organization, Note, Phone, Email, Address, URL, RelatedNames, IM, "
    "SocialProfile";

// The phone's search table names a tokenizer that only the phone has, so SQLite refuses it. Its text lies in
// an ordinary table, though, where each column has its position before its name: "c16Phone".
std::string ContentTableSource(SqliteDatabase& address_book) {
  std::vector<std::string> columns = {"docid"};
  for (const std::string& column : GetColumnNames(address_book, kContentTable)) {
    const size_t name_start = column.find_first_not_of("0123456789", 1);
    if (!column.starts_with('c') || name_start == std::string::npos) continue;
    columns.push_back(QuoteName(column) + " AS " + QuoteName(column.substr(name_start)));
  }
  return "(SELECT " + Join(columns, ", ") + " FROM " + QuoteName(kContentTable) + ")";
}

std::string IndexSource(SqliteDatabase& address_book) {
  const bool needs_content_table = !address_book.Prepare(std::string("SELECT 1 FROM ") + kSearchTable) &&
                                   CheckIsTableExist(address_book, kContentTable);
  return needs_content_table ? ContentTableSource(address_book) : kSearchTable;
}

SqliteStatement QueryIndex(SqliteDatabase& address_book, const std::string& columns, SourceLine where = {}) {
  const std::string sql =
      "SELECT " + columns + " FROM " + IndexSource(address_book) + " WHERE Birthday IS NULL AND Date IS NULL";
  return QuerySideTable(address_book, sql, {}, where);
}

}  // namespace

std::vector<ContactRecord> RecoverDeletedContacts(JobRun& run, SqliteDatabase& address_book) {
  SqliteStatement person =
      address_book.Prepare("SELECT First, Last, Middle, Organization, Note FROM ABPerson WHERE ROWID = ?");
  ContactRebuilder rebuilder;
  if (SqliteStatement count = QueryIndex(address_book, "count(*)"); count.Next()) {
    rebuilder.Reserve(static_cast<size_t>(count.ColumnInt64(0)));
  }

  SqliteStatement rows = QueryIndex(address_book, kIndexColumns);
  while (run.NextRow(rows)) {
    const FieldRecord row = ReadRecord(rows);
    // The index holds the living too, under their own ids.
    const bool is_living = person.With(rows.ColumnInt64(0)).Next() &&
                           BuildContactNameKey(ReadRecord(person)) == BuildContactNameKey(row);
    if (!is_living) rebuilder.Add(row);
  }
  return std::move(rebuilder).TakeContacts();
}

}  // namespace qx::ioscontacts
