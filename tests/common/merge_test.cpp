#include "common/merge/merge.h"

#include "support/hosttest.h"

namespace qx::test {
namespace {

constexpr const char* kNotes = "CREATE TABLE t (id INTEGER PRIMARY KEY, key TEXT, body TEXT);";

class Merge : public HostTest {
 protected:
  std::string Copy(const std::string& script) {
    std::string path = TempPath("copy" + std::to_string(++copy_count_));
    RunSql(path, script);
    return path;
  }

  void Scan(const std::string& table, const std::vector<std::string>& fields) {
    Configure("ios", "note", table, fields);
  }

  SdkResult Fold(MergeRoutine routine, const std::string& primary, const std::vector<std::string>& seconds) {
    for (const std::string& path : seconds) queue_.Push(path);
    return routine(*CreateSqliteConfig(config_database()), primary, queue_, ConfigSystemType::Ios,
                   ConfigDataType::Note, stop_);
  }

  // Merges one copy into a primary copy of its own, which must succeed. Whether the copy was told.
  bool FoldTells(MergeRoutine routine, const std::string& copy, ConfigDataType data = ConfigDataType::Note) {
    FileQueue queue;
    queue.Push(copy);
    EXPECT_EQ(
        routine(*CreateSqliteConfig(config_database()), primary_, queue, ConfigSystemType::Ios, data, stop_),
        SdkResult::Ok);
    EXPECT_TRUE(queue.Empty());
    return queue.HasUnmerged();
  }

  FileQueue queue_;
  StopFlag stop_;
  std::string primary_;
  int copy_count_ = 0;
};

class EitherMerge : public Merge, public testing::WithParamInterface<MergeRoutine> {
 protected:
  SdkResult Fold(const std::string& primary, const std::vector<std::string>& seconds) {
    return Merge::Fold(GetParam(), primary, seconds);
  }
};
INSTANTIATE_TEST_SUITE_P(, EitherMerge,
                         testing::Values(MergeSecondaryDatabases, MergeSecondaryDatabasesByKey),
                         [](const auto& routine) { return routine.index == 0 ? "Whole" : "ByKey"; });

std::string Notes(const std::string& rows) {
  return kNotes + ("INSERT INTO t VALUES " + rows + ";");
}

TEST_P(EitherMerge, AddsEachUnknownRowOnceAndMarksIt) {
  Scan("t", {"key:unique", "body", "not_in_the_primary"});
  Scan("keyless", {"n"});
  Scan("unmerged", {});
  Configure("android", "note", "t", {"id"});
  const std::string others =
      "CREATE TABLE keyless (n); CREATE TABLE unmerged (n); INSERT INTO keyless VALUES (1);";
  const auto primary = Copy(Notes("(1, 'a', 'live')") + others);

  EXPECT_EQ(Fold(primary, {Copy(Notes("(1, 'b', 'first'), (2, 'a', 'old')") + others),
                           Copy(Notes("(7, 'b', 'again')"))}),
            SdkResult::Ok);

  EXPECT_THAT(SqlRows(primary, "SELECT * FROM t"), ElementsAre("1|a|live|0", "2|b|first|1"));
  EXPECT_THAT(SqlRows(primary, "SELECT * FROM keyless"), ElementsAre("1|0", "1|1"));
  EXPECT_THAT(SqlRows(primary, "SELECT count(is_deleted) FROM unmerged"), ElementsAre("0"));
  EXPECT_THAT(SqlRows(primary, "SELECT name FROM sqlite_master WHERE type = 'index'; PRAGMA journal_mode"),
              ElementsAre("t_unique_key_index", "wal"));
  EXPECT_THAT(LogText(), HasSubstr("has no table keyless"));
}

// An older version of the app may lack a column, a table or all of them; a database of another app lacks all.
TEST_P(EitherMerge, MergesWhatACopyOfAnotherVersionHoldsAndTellsWhatItCannot) {
  Scan("t", {"key:unique", "body", "extra"});
  Scan("u", {"n"});
  struct Case {
    std::string copy;
    std::vector<std::string> rows;  // of t, then of u
    bool is_told;
    std::string logged;
  };
  const Case cases[] = {
      {"CREATE TABLE t (key, body); INSERT INTO t VALUES ('a', 'old'), ('b', 'older');"
       "CREATE TABLE u (n); INSERT INTO u VALUES (5)",
       {"a|old|none|1", "b|older|none|1", "5|1"},
       false,
       "Table t of second file %s has no field extra"},
      {"CREATE TABLE t (BODY, Extra, KEY); INSERT INTO t VALUES ('old', 'x', 'a')",
       {"a|old|x|1"},
       false,
       "Second file %s has no table u"},
      {"CREATE TABLE t (body, extra); INSERT INTO t VALUES ('old', 'x'); CREATE TABLE u (n)",
       {},
       true,
       "Table t of second file %s has no key field key"},
      {"CREATE TABLE sms (address, body); INSERT INTO sms VALUES ('555', 'hi')",
       {},
       true,
       "Second file %s holds none of the tables to merge"},
      {"PRAGMA user_version = 1", {}, true, "Second file %s holds none of the tables to merge"},
  };
  for (const Case& each : cases) {
    primary_ =
        Copy("CREATE TABLE t (id INTEGER PRIMARY KEY, key, body, extra DEFAULT 'none'); CREATE TABLE u (n)");
    const std::string copy = Copy(each.copy);

    EXPECT_EQ(FoldTells(GetParam(), copy), each.is_told) << each.copy;

    const std::string logged =
        each.logged.substr(0, each.logged.find("%s")) + copy + each.logged.substr(each.logged.find("%s") + 2);
    EXPECT_THAT(LogText(), HasSubstr(logged));
    std::vector<std::string> rows = SqlRows(primary_, "SELECT key, body, extra, is_deleted FROM t");
    for (std::string& row : SqlRows(primary_, "SELECT * FROM u")) rows.push_back(std::move(row));
    EXPECT_EQ(rows, each.rows) << each.copy;
  }
}

TEST_P(EitherMerge, TellsCopiesThatTheConfigurationDoesNotDescribe) {
  Scan("t", {"key:unique"});
  primary_ = Copy(kNotes);

  EXPECT_TRUE(FoldTells(GetParam(), Copy(Notes("(1, 'a', '')")), ConfigDataType::Sms));

  EXPECT_THAT(LogText(), HasSubstr("the configuration holds no table for ios sms"));
  EXPECT_THAT(SqlRows(primary_, "SELECT count(*) FROM t"), ElementsAre("0"));
}

// An app's own unique key mostly refuses rows that the primary copy holds already.
TEST_P(EitherMerge, TellsTheRowsThatAConstraintRefusesOnceForEachTable) {
  Scan("t", {"key:unique", "body"});
  Scan("u", {"n"});
  primary_ = Copy(
      "CREATE TABLE t (id INTEGER PRIMARY KEY, key TEXT, body TEXT NOT NULL);"
      "CREATE TABLE u (n CHECK (n > 0)); INSERT INTO t VALUES (1, 'a', 'live')");
  const std::string copy = Copy(
      "CREATE TABLE t (id, key, body); CREATE TABLE u (n);"
      "INSERT INTO t VALUES (1, 'a', 'live'), (2, 'b', NULL), (3, 'c', NULL), (4, 'd', 'new');"
      "INSERT INTO u VALUES (1), (-1)");

  EXPECT_FALSE(FoldTells(GetParam(), copy));

  EXPECT_THAT(SqlRows(primary_, "SELECT key, body FROM t"), ElementsAre("a|live", "d|new"));
  EXPECT_THAT(LogText(), HasSubstr("2 rows of table t in second file " + copy +
                                   " were refused by the primary copy: NOT NULL constraint failed: t.body"));
  EXPECT_THAT(LogText(), HasSubstr("1 rows of table u in second file " + copy +
                                   " were refused by the primary copy: CHECK constraint failed"));
}

// Nothing more can be merged into a damaged primary copy, but what it still holds is worth delivering.
// Building the unique index meets the damage before any copy; without one, the first copy's rows meet it.
TEST_P(EitherMerge, TellsEveryCopyWhenThePrimaryCopyIsDamaged) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"key:unique", "body"}, " is not merged: the primary copy is damaged"},
      {{"body"}, " is merged only in part: the primary copy is damaged"},
  };
  for (const auto& [fields, first_told] : cases) {
    RunSql(config_database(), "DROP TABLE IF EXISTS scan_table_info; DROP TABLE IF EXISTS result_field_info");
    Scan("t", fields);
    primary_ = Copy(kNotes + Series(2000) + "INSERT INTO t SELECT i, 'key ' || i, 'some text' FROM n");
    DamageLastRows(primary_, "t");
    const std::vector seconds = {Copy(Notes("(1, 'a', 'old')")), Copy(Notes("(2, 'b', 'older')"))};
    FileQueue queue;

    for (const std::string& second : seconds) queue.Push(second);
    EXPECT_EQ(GetParam()(*CreateSqliteConfig(config_database()), primary_, queue, ConfigSystemType::Ios,
                         ConfigDataType::Note, stop_),
              SdkResult::Ok);

    EXPECT_TRUE(queue.Empty());
    EXPECT_TRUE(queue.HasUnmerged());
    EXPECT_THAT(LogText(), HasSubstr("malformed"));
    EXPECT_THAT(LogText(), HasSubstr("Second file " + seconds[0] + first_told));
    EXPECT_THAT(LogText(),
                HasSubstr("Second file " + seconds[1] + " is not merged: the primary copy is damaged"));
  }
}

// A NULL in the key equals nothing, so only the whole row tells whether the primary copy has it.
TEST_P(EitherMerge, TakesARowWithoutKeyOnceUnlessThePrimaryHoldsItAll) {
  Scan("t", {"key:unique", "body"});
  const auto primary = Copy(Notes("(1, NULL, 'draft'), (2, 'a', 'live')"));
  const auto older =
      Copy(Notes("(1, NULL, 'draft'), (2, NULL, 'other'), (3, NULL, 'other'), (4, NULL, NULL)"));
  const auto oldest = Copy(Notes("(1, NULL, 'other'), (2, NULL, NULL), (3, NULL, 'new'), (4, 'a', 'old')"));

  EXPECT_EQ(Fold(primary, {older, oldest}), SdkResult::Ok);

  EXPECT_THAT(SqlRows(primary, "SELECT key, body, is_deleted FROM t"),
              ElementsAre("NULL|draft|0", "a|live|0", "NULL|other|1", "NULL|NULL|1", "NULL|new|1"));
  EXPECT_THAT(SqlRows(primary, "SELECT name FROM sqlite_master WHERE type = 'index'"),
              ElementsAre("t_unique_key_index"));
}

// An older version of the app kept no time; a message of one's own has no sender. In either order the copies
// give each message once, with its time.
TEST_P(EitherMerge, TakesARowWithWhatTheWholestCopyHoldsWhateverTheirOrder) {
  Scan("message", {"chat:unique", "key:unique", "sender:unique", "sent"});
  Scan("chat", {"id:unique", "subject"});
  const std::string schema = "CREATE TABLE message (id INTEGER PRIMARY KEY, chat, key, sender, sent);";
  const std::string whole = schema + R"(
      INSERT INTO message VALUES (1, 1, 'k1', NULL, 100), (2, 1, 'k2', 5, 200);
      CREATE TABLE chat (id, subject); INSERT INTO chat VALUES (1, 'Family'))";
  const std::string older = R"(
      CREATE TABLE message (id INTEGER PRIMARY KEY, chat, key, sender);
      INSERT INTO message VALUES (1, 1, 'k1', NULL), (2, 1, 'k2', 5), (3, 1, 'k3', NULL);
      CREATE TABLE chat (id, subject); INSERT INTO chat VALUES (1, 'Old name'))";

  for (const bool older_first : {true, false}) {
    primary_ = Copy(schema + "CREATE TABLE chat (id, subject)");
    const std::vector copies = {Copy(older_first ? older : whole), Copy(older_first ? whole : older)};

    EXPECT_EQ(Fold(primary_, copies), SdkResult::Ok);

    EXPECT_THAT(SqlRows(primary_, "SELECT key, sent, is_deleted FROM message ORDER BY key"),
                ElementsAre("k1|100|1", "k2|200|1", "k3|NULL|1"))
        << older_first;
    EXPECT_THAT(SqlRows(primary_, "SELECT subject FROM chat"),
                ElementsAre(older_first ? "Old name" : "Family"));
  }
}

TEST_P(EitherMerge, CopiesEveryKindOfColumnAndValueExactly) {
  const std::string schema =
      "CREATE TABLE `a b` (`order` LONG, tabbed\tTEXT, bare, data BLOB NOT NULL, PRIMARY KEY (`order`));";
  Scan("a b", {"order:unique", "tabbed", "bare", "data"});
  const auto primary = Copy(schema);

  Fold(primary, {Copy(schema + "INSERT INTO `a b` VALUES (1 << 40, 'a' || char(0) || 'b', 2.5, X'')")});

  EXPECT_THAT(SqlRows(primary, "SELECT `order`, hex(tabbed), bare, typeof(data) FROM `a b`"),
              ElementsAre("1099511627776|610062|2.5|blob"));
}

TEST_P(EitherMerge, WritesToSchemasThatOnlyThePhoneCanRun) {
  const std::string schema = R"(
      CREATE TABLE person (name TEXT COLLATE PHONEBOOK, guid TEXT NOT NULL DEFAULT (ab_generate_guid()), UNIQUE(guid));
      CREATE INDEX by_name ON person (name);
      CREATE TABLE counts (n);
      CREATE TRIGGER counted AFTER INSERT ON person
        BEGIN INSERT INTO counts VALUES (ab_update_value_from_trigger(1, 'a', 2)); END;
      INSERT INTO person (name) VALUES ('Ann'))";
  Scan("person", {"name:unique"});
  const auto primary = Copy(schema);

  EXPECT_EQ(Fold(primary, {Copy(schema + ", ('Bob'), ('Cy')")}), SdkResult::Ok);

  EXPECT_THAT(SqlRows(primary, "SELECT name, is_deleted FROM person"), ElementsAre("Ann|0", "Bob|1", "Cy|1"));
  EXPECT_THAT(SqlRows(primary, "SELECT count(*) FROM counts"), ElementsAre("1"));
}

TEST_P(EitherMerge, SkipsRefusedRowsAndNeverReplacesALiveOne) {
  Scan("t", {"id", "key:unique", "body"});
  const auto primary = Copy(R"(
      CREATE TABLE t (id INTEGER PRIMARY KEY, key TEXT, body TEXT NOT NULL UNIQUE ON CONFLICT REPLACE);
      INSERT INTO t VALUES (1, 'a', 'live'))");
  const auto second = Copy(R"(
      CREATE TABLE t (id, key, body, is_deleted);
      INSERT INTO t VALUES (2, 'b', 'live', 1), (3, 'c', NULL, 1), ('text', 'd', 'x', 1), (5, 'e', 'kept', 0))");

  EXPECT_EQ(Fold(primary, {second}), SdkResult::Ok);

  EXPECT_THAT(SqlRows(primary, "SELECT * FROM t"), ElementsAre("1|a|live|0", "5|e|kept|1"));
}

TEST_P(EitherMerge, TakesWhatDamagedCopiesCanGiveAndGoesOn) {
  Scan("t", {"key:unique"});
  const auto many = [&](const std::string& prefix) {
    return Copy(kNotes + Series(2000) + "INSERT INTO t SELECT i, '" + prefix + "' || i, 'some text' FROM n");
  };
  const auto primary = Copy(kNotes);
  const auto damaged = many("damaged");
  DamageLastRows(damaged, "t");
  const auto cut = many("cut");
  CutShort(cut, 0.5);
  WriteFile(TempPath("junk"), std::string(500, 'j'));

  EXPECT_EQ(Fold(primary, {damaged, cut, TempPath("junk"), "", primary, many("sound")}), SdkResult::Ok);

  EXPECT_THAT(
      SqlRows(primary,
              "SELECT key, is_deleted FROM t WHERE key LIKE '%t100' OR key LIKE '%d100' OR key LIKE '%2000'"),
      UnorderedElementsAre("damaged100|1", "cut100|1", "sound100|1", "sound2000|1"));
  for (const auto& path : {damaged, cut, TempPath("junk")}) EXPECT_THAT(LogText(), HasSubstr(path));
}

TEST_P(EitherMerge, ReadsOddCopiesAndPassesOverViewsAndUnknownFormats) {
  Scan("t", {"key:unique", "body"});
  const auto primary = Copy(Notes("(1, 'ä', 'live')"));
  const auto utf16 = Copy("PRAGMA encoding = 'UTF-16be';" + Notes("(1, 'ä', 'old'), (2, 'ö', 'wide')"));
  const auto reshaped = Copy(R"(
      CREATE TABLE t (key PRIMARY KEY, body AS (upper(key))) WITHOUT ROWID; INSERT INTO t VALUES ('k'))");
  const auto view = Copy("CREATE VIEW t AS " + Series(3) + "SELECT i AS key, '' AS body FROM n");
  const auto unknown_format = Copy(kNotes);
  constexpr size_t kSchemaFormatByte = 47;
  WriteFile(unknown_format, FileBytes(unknown_format).replace(kSchemaFormatByte, 1, "\x7F"));

  EXPECT_EQ(Fold(primary, {unknown_format, view, utf16, reshaped}), SdkResult::Ok);

  EXPECT_THAT(SqlRows(primary, "SELECT key, body FROM t"), ElementsAre("ä|live", "ö|wide", "k|K"));
}

// Also a copy that lacks a column, whose table is merged after those of the others.
TEST_P(EitherMerge, FailsWhenTheDiskIsFullAndKeepsTheCopyForTheNextCall) {
  Scan("t", {"key:unique", "body"});
  const auto limit_size = [](sqlite3* connection, char**, const void*) {
    sqlite3_exec(connection, "PRAGMA max_page_count = 10", nullptr, nullptr, nullptr);
    return SQLITE_OK;
  };
  for (const std::string table : {"t (id, key, body)", "t (key)"}) {
    const auto primary = Copy(kNotes);
    const auto second = Copy("CREATE TABLE " + table + ";" + Series(500) +
                             "INSERT INTO t (key) SELECT hex(zeroblob(200)) || i FROM n");
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(+limit_size));

    EXPECT_EQ(Fold(primary, {second}), SdkResult::SqlStepError) << table;
    EXPECT_THAT(LogText(), HasSubstr("disk is full"));

    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(+limit_size));
    EXPECT_EQ(Fold(primary, {}), SdkResult::Ok);
    EXPECT_THAT(SqlRows(primary, "SELECT count(*) FROM t"), ElementsAre("500")) << table;
  }
}

TEST_P(EitherMerge, KeepsTheQueueWhenACopyDoesNotOpen) {
  Scan("t", {"key:unique", "body"});
  WriteFile(TempPath("junk"), std::string(500, 'j'));

  EXPECT_EQ(Fold(TempPath("junk"), {TempPath("gone"), "next"}), SdkResult::OpenDbError);
  EXPECT_EQ(Fold(Copy(kNotes), {}), SdkResult::OpenDbError);

  std::string first, second;
  EXPECT_TRUE(queue_.Pop(first) && queue_.Pop(second) && queue_.Empty());
  EXPECT_EQ(first + second, "next" + TempPath("gone"));

  // A copy taken before it, which lacks a column, is merged all the same.
  const auto primary = Copy(kNotes);
  EXPECT_EQ(Fold(primary, {Copy("CREATE TABLE t (key); INSERT INTO t VALUES ('older')"), TempPath("gone")}),
            SdkResult::OpenDbError);
  EXPECT_THAT(SqlRows(primary, "SELECT key FROM t"), ElementsAre("older"));
  EXPECT_TRUE(queue_.Pop(first) && queue_.Empty());
  EXPECT_EQ(first, TempPath("gone"));
}

TEST_P(EitherMerge, CommitsTheRowsBeforeAStop) {
  Scan("t", {"key:unique"});
  const auto primary = Copy(kNotes);
  const std::vector seconds = {Copy(Notes("(1, 'a', ''), (2, 'b', ''), (3, 'c', '')")),
                               Copy(Notes("(4, 'd', '')"))};
  AtRow("is_deleted FROM `t`", 2, [&] { stop_.Raise(); });

  EXPECT_EQ(Fold(primary, seconds), SdkResult::Ok);

  EXPECT_THAT(SqlRows(primary, "SELECT key FROM t"), ElementsAre("a", "b"));
  EXPECT_FALSE(queue_.Empty());
}

TEST_F(Merge, OnlyTheMergeByKeyRenumbersAClashingRow) {
  Scan("t", {"id:rowid", "key:unique", "body"});
  const std::string live =
      Notes("(1, 'a', ''), (2, 'a', 'a twin forbids the unique index'), (5, 'b', ''), (6, NULL, 's')");
  const std::string older = Notes(
      "(1, 'c', ''), (2, 'd', ''), (3, NULL, ''), (4, 'a', ''), (9, 'e', ''), "
      "(7, NULL, 's'), (5, NULL, 'x')");
  const auto whole = Copy(live);
  const auto by_key = Copy(live);

  Fold(MergeSecondaryDatabases, whole, {Copy(older)});
  Fold(MergeSecondaryDatabasesByKey, by_key, {Copy(older)});

  const std::string merged = "SELECT id, key FROM t WHERE is_deleted";
  EXPECT_THAT(SqlRows(whole, merged), ElementsAre("3|NULL", "4|a", "9|e"));
  EXPECT_THAT(SqlRows(by_key, merged), ElementsAre("3|NULL", "9|e", "10|c", "11|d", "12|NULL"));
  EXPECT_THAT(SqlRows(by_key, "SELECT name FROM sqlite_master"), ElementsAre("t"));
  EXPECT_THAT(LogText(), HasSubstr("3 rows of table t in second file"));
  EXPECT_THAT(LogText(), HasSubstr("UNIQUE constraint failed: t.id"));
}

// An older copy holds mostly rows that the primary copy holds too. Such a row is passed over by the insert
// itself, without a failed write or a second look at its key; a row that another rule refuses is looked up,
// to tell it from a known one.
TEST_F(Merge, PassesOverAKnownRowWithoutLookingItUp) {
  Scan("t", {"key:unique", "body"});
  const auto primary = Copy(
      "CREATE TABLE t (id INTEGER PRIMARY KEY, key TEXT, body TEXT NOT NULL);"
      "INSERT INTO t (key, body) VALUES ('a', 'live'), ('b', 'live'), ('c', 'live')");
  const auto copy = Copy(
      "CREATE TABLE t (key, body);"
      "INSERT INTO t VALUES ('a', 'old'), ('b', 'old'), ('c', NULL), ('d', NULL), ('e', 'new')");
  static int key_lookups;
  key_lookups = 0;
  const auto count_key_lookups = [](sqlite3* connection, char**, const void*) {
    sqlite3_trace_v2(
        connection, SQLITE_TRACE_STMT,
        [](unsigned, void*, void* statement, void*) {
          key_lookups += std::string_view(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)))
                             .starts_with("SELECT 1 FROM `t` WHERE `key` = ?");
          return 0;
        },
        nullptr);
    return SQLITE_OK;
  };
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(+count_key_lookups));

  EXPECT_EQ(Fold(MergeSecondaryDatabases, primary, {copy}), SdkResult::Ok);
  sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(+count_key_lookups));

  EXPECT_THAT(SqlRows(primary, "SELECT key, body, is_deleted FROM t"),
              ElementsAre("a|live|0", "b|live|0", "c|live|0", "e|new|1"));
  EXPECT_THAT(LogText(), HasSubstr("1 rows of table t in second file " + copy +
                                   " were refused by the primary copy: NOT NULL constraint failed: t.body"));
  EXPECT_EQ(key_lookups, 2);  // those of 'c' and 'd'
}

TEST_F(Merge, RenumbersAboveTheMergedRowsWhenACopyHidesItsGreatestId) {
  Scan("t", {"id:rowid", "key:unique"});
  const auto primary = Copy(Notes("(1, 'a', '')"));
  const auto rebuilt =
      Copy("CREATE TABLE t (id, key); INSERT INTO t VALUES (2, 'b'), (1, 'c'), ('junk', 'd')");

  Fold(MergeSecondaryDatabasesByKey, primary, {rebuilt});

  EXPECT_THAT(SqlRows(primary, "SELECT id, key FROM t"), ElementsAre("1|a", "2|b", "3|c"));
}

TEST_F(Merge, CreatesTheConfiguredIndexesOnce) {
  Scan("t", {});
  RunSql(config_database(),
         "INSERT INTO index_field_info VALUES ('contact', 't', 'key'), ('contact', 't', 'body'), ('sms', "
         "'t', 'id')");
  const auto primary = Copy(kNotes);
  const auto config = CreateSqliteConfig(config_database());

  EXPECT_EQ(CreateConfiguredIndexes(*config, primary, queue_), SdkResult::Ok);
  EXPECT_THAT(SqlRows(primary, "SELECT name FROM pragma_index_info('tkeybody_index')"),
              ElementsAre("key", "body"));
  EXPECT_EQ(CreateConfiguredIndexes(*config, primary, queue_), SdkResult::SqlPrepareError);
  EXPECT_FALSE(queue_.HasUnmerged());
}

TEST_F(Merge, TellsDamageThatTheConfiguredIndexesMeet) {
  Scan("t", {});
  RunSql(config_database(), "INSERT INTO index_field_info VALUES ('contact', 't', 'body')");
  const auto primary = Copy(kNotes + Series(2000) + "INSERT INTO t SELECT i, i, 'text ' || i FROM n");
  DamageLastRows(primary, "t");

  EXPECT_EQ(CreateConfiguredIndexes(*CreateSqliteConfig(config_database()), primary, queue_),
            SdkResult::SqlStepError);

  EXPECT_TRUE(queue_.HasUnmerged());
  EXPECT_THAT(LogText(), HasSubstr("malformed"));
}

}  // namespace
}  // namespace qx::test
