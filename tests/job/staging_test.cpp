#include "job/staging.h"

#include "support/calllog.h"

namespace qx::test {
namespace {

using Staging = CallLogTest;

TEST_F(Staging, KeepsCopiesOfOneNameApartEachWithItsLog) {
  const auto first = MakeFile("a/sms.db", "first");
  const auto second = MakeFile("b/sms.db", "second");
  MakeFile("b/sms.db-wal", "second's log");
  StagingArea job;
  StagingArea other_job;

  EXPECT_EQ(job.CopyDatabaseToFolder(temp(), first), TempPath("sms.db"));
  EXPECT_EQ(job.CopyDatabaseToFolder(temp(), second), TempPath("sms(2).db"));
  EXPECT_EQ(other_job.CopyDatabaseToFolder(temp(), first), TempPath("sms(3).db"));

  EXPECT_EQ(FileBytes(TempPath("sms.db")), "first");
  EXPECT_FALSE(PathExists(TempPath("sms.db-wal")));
  EXPECT_EQ(FileBytes(TempPath("sms(2).db")), "second");
  EXPECT_EQ(FileBytes(TempPath("sms(2).db-wal")), "second's log");
}

TEST_F(Staging, ReplacesWhatAnEndedJobLeftAndItsStaleCompanions) {
  StagingArea().CopyDatabaseToFolder(temp(), MakeFile("old/sms.db", "old"));
  for (const char* name : {"sms.db-wal", "sms.db-shm", "sms.db-journal"}) WriteFile(TempPath(name), "stale");

  EXPECT_EQ(StagingArea().CopyDatabaseToFolder(temp(), MakeFile("new/sms.db", "new")), TempPath("sms.db"));

  std::vector<std::string> names;
  ListDirectory(temp(), "", names);
  EXPECT_THAT(names, ElementsAre("sms.db"));
  EXPECT_EQ(FileBytes(TempPath("sms.db")), "new");
}

TEST_F(Staging, ASourceInTheFolderIsItsOwnCopyAndNeverALeftover) {
  WriteFile(TempPath("calllog.db"), FileBytes(MakeCallLog("older", {"Bob"})));

  const auto result = Package(CallLogRequest(MakeCallLog("live", {"Ann"}), {TempPath("calllog.db")}), 0);

  EXPECT_THAT(Callers(result), ElementsAre("Ann", "Bob"));
}

TEST_F(Staging, ALinkInTheFolderDoesNotExposeItsSourceToTheMerge) {
  const auto live = MakeCallLog("live", {"Ann"});
  const Bytes before = FileBytes(live);
  std::filesystem::create_hard_link(NativePath(live), NativePath(TempPath("calllog.db")));

  const auto result = Package(CallLogRequest(live, {MakeCallLog("older", {"Bob"})}), 0);

  EXPECT_THAT(Callers(result), ElementsAre("Ann", "Bob"));
  EXPECT_TRUE(FileBytes(live) == before);
}

TEST_F(Staging, AReadOnlySourceGivesACopyThatCanBeMerged) {
  const auto live = MakeCallLog("live", {"Ann"});
  std::filesystem::permissions(NativePath(live), std::filesystem::perms::owner_read);

  EXPECT_THAT(Callers(Package(CallLogRequest(live, {MakeCallLog("older", {"Bob"})}), 0)),
              ElementsAre("Ann", "Bob"));
  std::filesystem::permissions(NativePath(live), std::filesystem::perms::owner_all);
}

TEST_F(Staging, AnswersNoPathForWhatItCannotCopy) {
  const auto file = MakeFile("sms.db", "bytes");
  StagingArea job;

  for (const auto& source : {SourcePath("missing"), backup(), file + "\xFF", file + '\0', std::string()}) {
    EXPECT_EQ(job.CopyDatabaseToFolder(temp(), source), "");
  }
  EXPECT_EQ(job.CopyDatabaseToFolder("", file), "");  // not the root of the drive
  EXPECT_THAT(LogLines(), testing::SizeIs(1));
  EXPECT_EQ(job.CopyDatabaseToFolder(TempPath("no folder"), file), "");
  EXPECT_THAT(LogLines().back(), testing::StartsWith("3 Fail to copy " + file));
}

}  // namespace
}  // namespace qx::test
