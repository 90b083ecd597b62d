#include "common/json.h"
#include "common/sqlite/chatkey.h"
#include "common/sqlite/createtable.h"
#include "common/sqlite/fieldrecord.h"
#include "common/sqlite/query.h"
#include "common/sqlite/rowjson.h"
#include "common/sqlite/rowvalue.h"
#include "common/sqlite/schema.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

using Sqlite = HostTest;

TEST_F(Sqlite, StatementsMayOutliveTheirConnection) {
  const auto path =
      MakeDatabase("db", "CREATE VIRTUAL TABLE t USING fts4(a); INSERT INTO t VALUES ('x'), ('y')");
  SqliteStatement rows;
  {
    SqliteDatabase database(path);
    ASSERT_EQ(database.OpenStaged(), SQLITE_OK);
    rows = database.Prepare("SELECT a FROM t");
    ASSERT_TRUE(rows.Next());
    ASSERT_EQ(database.OpenStaged(), SQLITE_OK);  // Often gets the same handle again.
    EXPECT_FALSE(rows);
    rows = database.Prepare("SELECT a FROM t");
    ASSERT_TRUE(rows.Next());
  }
  EXPECT_FALSE(rows.Next());
  EXPECT_EQ(rows.ColumnText(0), "");
  EXPECT_FALSE(RemoveFile(path));
}

TEST_F(Sqlite, ReadsInPlaceWithoutTouchingTheFolder) {
  const auto path =
      MakeDatabase("a%41 #b&c=d", "PRAGMA journal_mode = WAL; CREATE TABLE t (a); INSERT INTO t VALUES (7)");
  Call([&](auto) {
    SqliteDatabase database(path);
    EXPECT_EQ(database.OpenInPlace(), SQLITE_OK);
    SqliteStatement rows = database.Prepare("SELECT a FROM t");
    EXPECT_TRUE(rows.Next() && rows.ColumnInt(0) == 7);
    EXPECT_FALSE(PathExists(path + "-shm"));
    EXPECT_EQ(database.Execute("DELETE FROM t"), SQLITE_READONLY);
    EXPECT_EQ(SqliteDatabase(SourcePath("missing")).OpenInPlace(), SQLITE_CANTOPEN);
    return 0;
  });
}

TEST_F(Sqlite, RemembersDamageUnlessTheLookupMayFail) {
  const auto path =
      MakeDatabase("db", "CREATE TABLE t (a);" + Series(2000) + "INSERT INTO t SELECT i FROM n");
  DamageLastRows(path, "t");
  SqliteDatabase database(path);
  ASSERT_EQ(database.OpenStaged(), SQLITE_OK);

  EXPECT_FALSE(database.Prepare("SELECT sum(a) FROM t").AllowToFail().Next());
  EXPECT_FALSE(database.damaged());
  EXPECT_FALSE(database.Prepare("SELECT sum(a) FROM t").Next());
  EXPECT_TRUE(database.damaged());
}

TEST_F(Sqlite, ACopyThatIsCutShortStillTakesTheDeletedColumn) {
  for (const double fraction : {0.5, 0.99}) {
    const auto path = MakeDatabase(std::to_string(fraction),
                                   "CREATE TABLE t (a);" + Series(5000) + "INSERT INTO t SELECT i FROM n");
    CutShort(path, fraction);
    SqliteDatabase database(path);
    ASSERT_EQ(database.OpenStaged(), SQLITE_OK);
    database.BeginReading();

    EnsureIsDeletedColumn(database, {"t", "absent"});

    EXPECT_TRUE(database.damaged());
    EXPECT_TRUE(database.Prepare("SELECT a FROM t WHERE is_deleted = 0").Next()) << LogText();
  }
}

TEST_F(Sqlite, IndexesOnlyWhatTheAppHasNot) {
  SqliteDatabase database(
      MakeDatabase("db", "CREATE TABLE t (id INTEGER PRIMARY KEY, a, b); CREATE INDEX by_a ON t (a)"));
  ASSERT_EQ(database.OpenStaged(), SQLITE_OK);

  EXPECT_EQ(EnsureIndex(database, "t", {"id"}) + EnsureIndex(database, "t", {"a"}) +
                EnsureIndex(database, "t", {"c"}),
            "");
  EXPECT_NE(EnsureIndex(database, "t", {"a", "b"}), "");
  EXPECT_NE(EnsureIndex(database, "t", {"b"}), "");
  EXPECT_EQ(EnsureIndex(database, "t", {"b"}), "");
}

TEST_F(Sqlite, TurnsARowIntoJsonInBothWays) {
  SqliteDatabase database(TempPath("db"));
  ASSERT_EQ(database.Open(), SQLITE_OK);
  SqliteStatement row = database.Prepare(
      "SELECT 1 << 40 AS i, 2.5 AS r, 'a' || char(0) || 'b' AS t, '' AS e, X'0102' AS b, NULL AS n, 'x' AS "
      "twice, 7 AS twice");
  ASSERT_TRUE(row.Next());
  const Json::Value direct = RowToJson(row);
  const FieldRecord record = ReadRecord(row);
  row.Finalize();

  Json::Value from_record;
  FieldRecordToJson(record, from_record);
  EXPECT_EQ(direct, JsonOf(R"({"i": 1099511627776, "r": 2.5, "t": "a", "twice": 7})"));
  EXPECT_EQ(from_record,
            JsonOf(R"({"i": 1099511627776, "r": 2.5, "t": "a", "e": "", "b": "AQI=", "twice": "x"})"));
  EXPECT_EQ(GetFieldType(record, "n"), FieldType::None);
  EXPECT_EQ(GetIntField(record, "r"), 0);
  EXPECT_EQ(GetDoubleField(record, "r"), 2.5);
  EXPECT_EQ(GetBlobField(record, "b"), "\x01\x02");
}

TEST_F(Sqlite, ReadsABlobAsTextOnlyWhereTheColumnsAreMeantAsText) {
  SqliteDatabase database(TempPath("db"));
  ASSERT_EQ(database.Open(), SQLITE_OK);
  SqliteStatement row = database.Prepare(
      "SELECT CAST('caf\xc3\xa9' AS BLOB) AS text, X'61006200' AS cut, X'' AS empty, X'ff41' AS invalid, 3 "
      "AS n");
  ASSERT_TRUE(row.Next());

  // Skipped first: once SQLite has read a blob as text, it may report the column as text.
  EXPECT_EQ(RowToJson(row), JsonOf(R"({"n": 3})"));
  EXPECT_EQ(RowText(row, 0), "");
  Json::Value as_text = RowToJson(row, Blobs::AreText);
  EXPECT_EQ(as_text["text"], "caf\u00e9");
  EXPECT_EQ(as_text["cut"], "a");
  EXPECT_FALSE(as_text.isMember("empty"));
  EXPECT_EQ(as_text["invalid"], JsonString("\xff"
                                           "A"));
  EXPECT_EQ(RowText(row, 0, Blobs::AreText), "caf\xc3\xa9");
  // Still bytes, so that binding the column binds them.
  EXPECT_EQ(row.ColumnType(0), SQLITE_BLOB);
}

// A column without a declared type keeps each key as the app wrote it; one of a number type makes a number of
// a text of digits, '07' included, and one of text makes a text of a number.
TEST_F(Sqlite, SeesAChatKeyTheSameWayInEveryStoredType) {
  SqliteDatabase database(TempPath("db"));
  ASSERT_EQ(database.Open(), SQLITE_OK);
  for (const char* sql :
       {"CREATE TABLE keys (id INTEGER PRIMARY KEY, loose, number INTEGER, text TEXT)",
        "CREATE INDEX by_loose ON keys (loose)", "CREATE INDEX by_number ON keys (number)",
        "CREATE INDEX by_text ON keys (text)",
        "INSERT INTO keys (loose) VALUES (7), (7.0), ('7'), (CAST('7' AS BLOB)), ('07'), (NULL), "
        "('x'), (7.5), (0.30000000000000004), ('0.3'), (0.3)",
        "UPDATE keys SET number = loose, text = loose"}) {
    ASSERT_TRUE(database.Prepare(sql).Step() == SQLITE_DONE) << sql;
  }
  const auto ids = [&](const std::string& condition) {
    std::vector<int64_t> found;
    SqliteStatement rows = database.Prepare("SELECT id FROM keys WHERE " + condition + " ORDER BY id");
    while (rows.Next()) found.push_back(rows.ColumnInt64(0));
    return found;
  };

  EXPECT_THAT(ids(ChatKeyMatchSql("loose", "7")), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(ids(ChatKeyMatchSql("number", "'7'")), ElementsAre(1, 2, 3, 4, 5));
  EXPECT_THAT(ids(ChatKeyMatchSql("text", "7.0")), ElementsAre(1, 3, 4));
  EXPECT_THAT(ids(ChatKeyMatchSql("loose", "CAST('07' AS BLOB)")), ElementsAre(5));
  EXPECT_THAT(ids(ChatKeyMatchSql("number", "'07'")), IsEmpty());
  EXPECT_THAT(ids(ChatKeyMatchSql("loose", "7.5")), ElementsAre(8));
  EXPECT_THAT(ids(ChatKeyMatchSql("loose", "NULL")), IsEmpty());
  // A real that SQLite would print as a shorter text is a key of its own, in the match and in the key alike.
  EXPECT_THAT(ids(ChatKeyMatchSql("loose", "'0.3'")), ElementsAre(10));
  EXPECT_THAT(ids(ChatKeyMatchSql("loose", "0.3")), ElementsAre(11));
  EXPECT_THAT(ids(ChatKeySql(ChatKey::Text, "loose") + " = '0.3'"), ElementsAre(10));
  EXPECT_THAT(ids(ChatKeyMatchSql("loose", "0.30000000000000004")), ElementsAre(9));
  EXPECT_THAT(ids(ChatKeySql(ChatKey::Integer, "loose") + " = 7"), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(ids(ChatKeySql(ChatKey::Integer, "loose") + " ISNULL"), ElementsAre(5, 6, 7, 8, 9, 10, 11));
  EXPECT_THAT(ids(ChatKeySql(ChatKey::Text, "loose") + " = 'x'"), ElementsAre(7));
  // Plain equality serves only a column that holds no other type than text.
  EXPECT_THAT(ids(TextKeyMatchSql(database, "keys", "text", "'7'")), ElementsAre(1, 3, 4));
  ASSERT_TRUE(database.Prepare("DELETE FROM keys WHERE typeof(text) = 'blob'").Step() == SQLITE_DONE);
  EXPECT_EQ(TextKeyMatchSql(database, "keys", "text", "?1"), "`text` = ?1");

  SqliteStatement plan =
      database.Prepare("EXPLAIN QUERY PLAN SELECT id FROM keys WHERE " + ChatKeyMatchSql("loose", "?1"));
  ASSERT_TRUE(plan.Next());
  EXPECT_THAT(plan.ColumnText(3), HasSubstr("USING COVERING INDEX by_loose"));
}

TEST_F(Sqlite, EscapedTextMatchesOnlyItself) {
  SqliteDatabase database(TempPath("db"));
  ASSERT_EQ(database.Open(), SQLITE_OK);
  SqliteStatement like = database.Prepare(R"(SELECT 1 WHERE ? LIKE ? ESCAPE '\')");

  EXPECT_TRUE(like.With("a_%\\", EscapeLike("a_%\\")).Next());
  EXPECT_FALSE(like.With("ab", EscapeLike("a_")).Next());
  EXPECT_FALSE(like.With("ab", EscapeLike("%")).Next());
}

TEST(CreateTable, ReadsTheColumnsOfRealSchemas) {
  const std::pair<const char*, std::vector<ColumnDefinition>> cases[] = {
      {"CREATE TABLE t (\"ROWID\" INTEGER PRIMARY KEY, b text,\nc\tBLOB)",
       {{"ROWID", 0, true}, {"b", 3}, {"c", 4}}},
      {"CREATE TABLE t (a LONG, b DECIMAL(9, 2), c, d Text, e BOOLEAN)",
       {{"a"}, {"b"}, {"c"}, {"d"}, {"e", 12}}},
      {"CREATE TABLE t (a REAL, PRIMARY KEY (a, b), UNIQUE(a, b), CONSTRAINT c CHECK (a > 0))", {{"a", 8}}},
      {"CREATE TABLE t ([a b] TEXT DEFAULT ',)', -- no, column\n unique_id TEXT)",
       {{"a b", 3}, {"unique_id", 3}}},
      {"CREATE VIRTUAL TABLE t USING fts4(tokenize=ab, First, CONSTRAINT c (a), PRIMARY KEY(a))",
       {{"docid", 0}, {"First", 3}, {"constraint", 13}, {"primary", 14}}},
      {"CREATE VIRTUAL TABLE t USING fts4(First, tokenize=ab)", {{"First", 3}}},
      {"CREATE TABLE t ) (", {}},
      {"CREATE TABLE t (')", {{"'"}}},
  };
  for (const auto& [sql, columns] : cases) EXPECT_EQ(ParseCreateTable(sql), columns) << sql;
}

TEST_F(Sqlite, FindsTheFirstNumberedSearchTable) {
  SqliteDatabase database(MakeDatabase("db", "CREATE TABLE fts_message_table_3 (a TEXT)"));
  ASSERT_EQ(database.OpenStaged(), SQLITE_OK);
  TableInfo info;

  EXPECT_FALSE(GetTableSchema(database, "other", info));
  EXPECT_TRUE(GetTableSchema(database, "fts_message_table_", info));
  EXPECT_EQ(info.table_name, "fts_message_table_");
  EXPECT_THAT(info.columns, ElementsAre(ColumnDefinition{"a", 3}));
}

}  // namespace
}  // namespace qx::test
