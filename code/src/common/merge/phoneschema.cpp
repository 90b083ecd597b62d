#include "common/merge/phoneschema.h"

#include <set>

#include "common/digest.h"

namespace qx {
namespace {

int CompareBytes(void* /*context*/, int a_size, const void* a, int b_size, const void* b) {
  return ByteView(static_cast<const char*>(a), a_size).compare(ByteView(static_cast<const char*>(b), b_size));
}

void SupplyCollation(void* /*context*/, sqlite3* handle, int /*encoding*/, const char* name) {
  sqlite3_create_collation(handle, name, SQLITE_UTF8, nullptr, CompareBytes);
}

// A function without arguments is there to make a new value, as `guid NOT NULL DEFAULT (ab_generate_guid())`
// does, so it gives a random identifier. Any other gives NULL, which every check accepts.
void StandIn(sqlite3_context* context, int argument_count, sqlite3_value** /*arguments*/) {
  if (argument_count > 0) return sqlite3_result_null(context);
  char random[16];
  sqlite3_randomness(sizeof random, random);
  std::string id = ToHex({random, sizeof random});
  for (const size_t hyphen : {8, 13, 18, 23}) id.insert(hyphen, "-");
  sqlite3_result_text(context, id.c_str(), -1, SQLITE_TRANSIENT);
}

// The function that the last error complains of, if it does.
std::string MissingFunction(const SqliteDatabase& database) {
  const std::string message = GetLastErrorMessage(database);
  for (const std::string_view complaint : {"unknown function: ", "no such function: "}) {
    if (message.starts_with(complaint)) {
      return message.substr(complaint.size(), message.find('(') - complaint.size());
    }
  }
  return {};
}

}  // namespace

void AcceptPhoneSchema(SqliteDatabase& database) {
  sqlite3_db_config(database.handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_collation_needed(database.handle(), nullptr, SupplyCollation);
}

SqliteStatement PrepareWithStandIns(SqliteDatabase& database, std::string_view sql) {
  std::set<std::string> supplied;
  while (true) {
    SqliteStatement statement = database.Prepare(sql);
    const std::string name = statement ? std::string() : MissingFunction(database);
    if (name.empty() || !supplied.insert(name).second) return statement;
    sqlite3_create_function(database.handle(), name.c_str(), -1, SQLITE_UTF8, nullptr, StandIn, nullptr,
                            nullptr);
  }
}

}  // namespace qx
