#include "support/hosttest.h"

namespace qx::test {
namespace {

class SafariBookmarks : public HostTest {
 protected:
  static constexpr int32_t kKind = 4;

  std::string MakeBookmarks(const std::string& folder, const std::string& rows) {
    return MakeDatabase(folder + "/Bookmarks.db", R"(
        CREATE TABLE bookmarks (id INTEGER PRIMARY KEY, parent INTEGER, type INTEGER, title TEXT, url TEXT);
        INSERT INTO bookmarks VALUES )" + rows);
  }
  Request BookmarksRequest(const std::string& live) const {
    return NewRequest(5).Primary("safari_file_path", live);
  }
};

TEST_F(SafariBookmarks, ListsTheFoldersAboveEachRowOfACopyThatWasNeverMerged) {
  const auto live = MakeBookmarks("live", R"(
      (0, NULL, 1, 'Root', NULL), (1, 0, 1, 'Travel', ''), (2, 1, 0, 'Trains', 'https://rail.example'),
      (3, 2, 0, 'Under a bookmark', 'u'), (4, 4, 1, 'Loop', NULL), (5, NULL, NULL, '', NULL))");

  EXPECT_EQ(Package(BookmarksRequest(live), kKind), JsonOf(R"([
      {"type": 1, "utf_Title": "Root"},
      {"type": 1, "utf_Title": "Travel", "folder": "Root", "folders": ["Root"]},
      {"type": 0, "utf_Title": "Trains", "Url": "https://rail.example", "folder": "Travel",
       "folders": ["Travel", "Root"]},
      {"type": 0, "utf_Title": "Under a bookmark", "Url": "u"},
      {"type": 1, "utf_Title": "Loop", "folder": "Loop", "folders": ["Loop"]}])"));
}

TEST_F(SafariBookmarks, PutsARecoveredBookmarkInItsFolderThoughItsIdWasReused) {
  Configure("ios", "safari", "bookmarks", {"id:rowid", "parent", "type", "title:unique", "url"});
  const auto live = MakeBookmarks("live", "(1, NULL, 1, 'Travel', NULL), (2, NULL, 0, 'New', 'n')");
  const auto older = MakeBookmarks("older", "(1, NULL, 1, 'Travel', NULL), (2, 1, 0, 'Old', 'o')");

  const Json::Value result = Package(BookmarksRequest(live).Seconds("safari_files_path", {older}), kKind);

  EXPECT_THAT(Column(result, "tag"), ElementsAre("", "", "deleted"));
  EXPECT_THAT(Column(result, "folder"), ElementsAre("", "", "Travel"));
}

TEST_F(SafariBookmarks, RecoversABookmarkWithoutTitleOnce) {
  Configure("ios", "safari", "bookmarks", {"id:rowid", "parent", "type", "title:unique", "url"});
  const std::string both = "(1, NULL, 1, 'Travel', NULL), (2, 1, 0, NULL, 'kept')";
  const auto live = MakeBookmarks("live", both);
  const auto older = MakeBookmarks("older", both + ", (3, 1, 0, NULL, 'gone')");

  const Json::Value result = Package(BookmarksRequest(live).Seconds("safari_files_path", {older}), kKind);

  EXPECT_THAT(Column(result, "Url"), ElementsAre("", "kept", "gone"));
  EXPECT_THAT(Column(result, "tag"), ElementsAre("", "", "deleted"));
}

class SafariHistory : public HostTest {
 protected:
  static constexpr int32_t kKind = 5;

  std::string MakeHistory(const std::string& folder, const std::string& script) {
    return MakeDatabase(folder + "/History.db", R"(
        CREATE TABLE history_items (id INTEGER PRIMARY KEY, url TEXT, domain_expansion TEXT);
        CREATE TABLE history_visits (id INTEGER PRIMARY KEY, history_item INTEGER, title TEXT);)" +
                                                    script);
  }
  Request HistoryRequest(const std::string& live) const {
    return NewRequest(6).Primary("safariHis_file_path", live);
  }
};

TEST_F(SafariHistory, TitlesEachLiveEntryByItsFirstTitledVisitAndNeverSplitsIt) {
  const auto live = MakeHistory("live", R"(
      INSERT INTO history_items VALUES (1, 'https://a.example/?to=http://b.example', 'a'), (2, NULL, 'b'), (3, '', NULL);
      INSERT INTO history_visits VALUES (1, 1, ''), (2, 1, 'First'), (3, 1, 'Second'), (4, 3, 'Only a title'))");

  EXPECT_EQ(Package(HistoryRequest(live), kKind), JsonOf(R"([
      {"Url": "https://a.example/?to=http://b.example", "domain": "a", "title": "First", "type": 2},
      {"title": "Only a title", "type": 2}])"));
}

// An address that names another within it, encoded or as a mere word, is one address.
TEST_F(SafariHistory, SplitsRecoveredAddressesThatRanTogetherAndDropsFiller) {
  Configure("ios", "safariHis", "history_items", {"id:rowid", "url:unique", "domain_expansion"});
  const auto live =
      MakeHistory("live", "INSERT INTO history_visits VALUES (1, 1, 'Both'), (2, 6, 'Titled filler')");
  const auto older = MakeHistory("older", R"(
      INSERT INTO history_items (id, url) VALUES (1, 'https://ahttp://b'), (2, 'http://chttp://c'),
          (3, 'httpshttp://d'), (4, 'ftp://e'), (5, CAST(x'E820E8' AS TEXT)), (6, CAST(x'E8' AS TEXT)),
          (7, 'https://sso.example.com/static/server.html?origin=http%3A%2F%2Fwww.example.com%2F'),
          (8, 'https://a.example.com/http://b.example.com/'), (9, 'http://f.example/?q=httpd'))");

  const Json::Value result = Package(HistoryRequest(live).Seconds("safariHis_files_path", {older}), kKind);

  EXPECT_THAT(Column(result, "Url"),
              ElementsAre("http://b", "https://a", "http://c", "http://d", "ftp://e", "\uFFFD",
                          "https://sso.example.com/static/server.html?origin=http%3A%2F%2Fwww.example.com%2F",
                          "http://b.example.com/", "https://a.example.com/", "http://f.example/?q=httpd"));
  EXPECT_THAT(Column(result, "title"),
              ElementsAre("Both", "Both", "", "", "", "Titled filler", "", "", "", ""));
  EXPECT_THAT(Column(result, "tag"), testing::Each("deleted"));
}

// The staged copy of an earlier job holds the live entries of that day, marked 0, which are deleted now.
TEST_F(SafariHistory, TagsEveryEntryOfACopyThatCarriesItsOwnMarks) {
  Configure("ios", "safariHis", "history_items", {"id:rowid", "url:unique", "domain_expansion"});
  const auto live =
      MakeHistory("live", "INSERT INTO history_items VALUES (1, 'https://live.example/', 'live')");
  const auto earlier = MakeHistory("earlier", R"(
      ALTER TABLE history_items ADD COLUMN is_deleted INTEGER DEFAULT 0;
      INSERT INTO history_items VALUES (2, 'https://then-live.example/', 'then', 0),
                                       (3, 'https://then-deleted.example/', 'gone', 1))");

  const Json::Value result = Package(HistoryRequest(live).Seconds("safariHis_files_path", {earlier}), kKind);

  EXPECT_THAT(Column(result, "domain"), ElementsAre("live", "then", "gone"));
  EXPECT_THAT(Column(result, "tag"), ElementsAre("", "deleted", "deleted"));
}

// The app declares its counts and a visit's time NOT NULL, without a default, so a row without them is
// refused.
TEST_F(SafariHistory, TheSampleConfigurationBringsBackADeletedEntryWithItsTitle) {
  UseSampleConfiguration();
  const std::string schema = R"(
      CREATE TABLE history_items (id INTEGER PRIMARY KEY AUTOINCREMENT, url TEXT NOT NULL UNIQUE,
          domain_expansion TEXT NULL, visit_count INTEGER NOT NULL, daily_visit_counts BLOB NOT NULL,
          should_recompute_derived_visit_counts INTEGER NOT NULL, visit_count_score INTEGER NOT NULL);
      CREATE TABLE history_visits (id INTEGER PRIMARY KEY AUTOINCREMENT,
          history_item INTEGER NOT NULL REFERENCES history_items(id) ON DELETE CASCADE, visit_time REAL NOT NULL,
          title TEXT NULL);
      INSERT INTO history_items VALUES (1, 'https://rail.example/', 'rail', 1, x'00', 0, 100);
      INSERT INTO history_visits VALUES (1, 1, 700000000.5, 'Trains');)";
  const auto live = MakeDatabase("live/History.db", schema);
  const auto older = MakeDatabase("older/History.db", schema + R"(
      INSERT INTO history_items VALUES (2, 'https://weather.example/', 'weather', 1, x'00', 0, 100);
      INSERT INTO history_visits VALUES (2, 2, 700000100.5, 'Forecast');)");

  const Outcome outcome = Run(HistoryRequest(live).Seconds("safariHis_files_path", {older}));

  EXPECT_EQ(outcome.answer, QX_OK) << LogText();
  EXPECT_THAT(Column(outcome.result, "Url"),
              ElementsAre("https://rail.example/", "https://weather.example/"));
  EXPECT_THAT(Column(outcome.result, "title"), ElementsAre("Trains", "Forecast"));
  EXPECT_THAT(Column(outcome.result, "tag"), ElementsAre("", "deleted"));
  EXPECT_THAT(LogText(), Not(HasSubstr("refused")));
}

class Safari : public SafariHistory {
 protected:
  std::string MakeBookmarks() {
    return MakeDatabase("live/Bookmarks.db", R"(
        CREATE TABLE bookmarks (id INTEGER PRIMARY KEY, parent INTEGER, type INTEGER, title TEXT, url TEXT);
        INSERT INTO bookmarks VALUES (1, NULL, 1, 'Travel', NULL), (2, 1, 0, 'Trains', 'https://rail.example'))");
  }
};

TEST_F(Safari, AStopLeavesNoResultAndIsLoggedAmongTheRecords) {
  const auto bookmarks = NewRequest(5).Primary("safari_file_path", MakeBookmarks());
  const auto history = HistoryRequest(MakeHistory("live", R"(
      INSERT INTO history_items VALUES (1, 'https://a.example', 'a'), (2, 'https://b.example', 'b');
      INSERT INTO history_visits VALUES (1, 1, 'A'), (2, 2, 'B'))"));
  const testing::Matcher<std::string> unlogged = Not(HasSubstr("stoped!"));
  const std::tuple<Request, const char*, testing::Matcher<std::string>> cases[] = {
      {bookmarks, "FROM bookmarks WHERE type = 1", unlogged},
      {bookmarks, "title AS utf_Title", HasSubstr("1 IOSSafariDataPackage stoped!")},
      {history, "FROM history_visits", unlogged},
      {history, "FROM history_items", HasSubstr("1 IOSSafariHisDataPackage stoped!")},
  };
  for (const auto& [request, sql, stop_line] : cases) {
    Init();
    const size_t log_before = LogText().size();
    StopAtRow(sql);
    const Outcome outcome = Run(request);
    EXPECT_EQ(outcome.answer, QX_STOPPED) << sql;
    EXPECT_THAT(outcome.kinds, IsEmpty()) << sql;
    EXPECT_THAT(LogText().substr(log_before), stop_line) << sql;
  }
}

}  // namespace
}  // namespace qx::test
