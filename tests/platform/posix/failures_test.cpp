// Failures that only this system lets a test bring about.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "job/outputfolder.h"
#include "support/calllog.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

using PosixFailures = CallLogTest;

TEST_F(PosixFailures, AFileThatDoesNotFitIsRemovedAndNotListed) {
  OutputFolder output(temp());
  const auto write = [&](size_t size) {
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit small{10, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const auto file = output.Write("file", FileMode::WriteBinary, [&] { return Bytes(size, 'x'); });
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_TRUE(file.error);
    EXPECT_FALSE(PathExists(file.path));
    return file.failed_stage;
  };

  EXPECT_EQ(write(1 << 20), WriteStage::Write);
  EXPECT_EQ(write(100), WriteStage::Flush);  // The buffer takes it, and the failure shows only later.
}

TEST_F(PosixFailures, AFolderThatCannotBeListedHidesNoOtherFile) {
  const std::string visible = MakeFile("dcim/a/1.jpg", "");
  MakeFile("dcim/z/2.jpg", "");
  std::filesystem::permissions(SourcePath("dcim/z"), std::filesystem::perms::none);
  std::vector<std::string> paths;

  constexpr uid_t kNobody = 65534;
  const bool was_root = geteuid() == 0 && seteuid(kNobody) == 0;  // Root may list anything.
  const bool is_listed = ListFilesRecursive(SourcePath("dcim"), paths);
  ASSERT_TRUE(!was_root || seteuid(0) == 0);
  std::filesystem::permissions(SourcePath("dcim/z"), std::filesystem::perms::owner_all);

  EXPECT_TRUE(is_listed);
  EXPECT_THAT(paths, ElementsAre(visible));
}

// Reading a pipe waits for a writer that may never come, and a device such as /dev/zero may never end.
TEST_F(PosixFailures, ASourceThatIsNoPlainFileIsAnsweredAsAMissingOne) {
  const std::string pipe = SourcePath("pipe");
  const std::string missing = SourcePath("missing");
  const std::string live = MakeCallLog("live", {"Ann"});
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((live + "-wal").c_str(), 0600), 0);
  const auto outcomes = [&](const std::string& source) {
    return std::tuple(RunHandler(CallLogRequest(source)).answer,
                      RunHandler(NewRequest(22).Primary("book_plist", source).Param(backup())).kinds,
                      RunNew(NewRequest(30).Primary("line_file_path", source)).answer);
  };

  EXPECT_EQ(outcomes(pipe), outcomes(missing));
  EXPECT_EQ(outcomes("/dev/null"), outcomes(missing));
  EXPECT_THAT(Callers(Package(CallLogRequest(live), 0)), ElementsAre("Ann"));
  EXPECT_THAT(LogText(), Not(HasSubstr("Fail to copy")));
}

// Should the library wait on a pipe, a writer that comes and goes after a while lets it read on, and the test
// fails rather than hangs.
class PipeReleaser {
 public:
  explicit PipeReleaser(const std::string& pipe)
      : thread_([pipe](const std::stop_token& done) {
          const auto release = std::chrono::steady_clock::now() + std::chrono::seconds(5);
          while (!done.stop_requested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (std::chrono::steady_clock::now() < release) continue;
            if (const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) close(writer);
          }
        }) {}

 private:
  std::jthread thread_;
};

// Databases that are read where the backup keeps them, and so never pass through staging.
TEST_F(PosixFailures, ADatabaseInTheBackupThatIsNoPlainFileIsAnsweredAsAMissingOne) {
  for (const auto& [request, name] :
       {std::pair("15-ios-line", "UnifiedGroup.sqlite"), std::pair("19-wechat", "message_1.sqlite")}) {
    SCOPED_TRACE(name);
    const Request sample = SampleRequest(request);
    const auto id = SqlRows(SourcePath("phone/backup/Manifest.db"),
                            "SELECT fileID FROM Files WHERE relativePath LIKE '%/" + std::string(name) + "'");
    ASSERT_EQ(id.size(), 1);
    const std::string path = SourcePath("phone/backup/" + id[0].substr(0, 2) + "/" + id[0]);
    const auto run = [&] {
      const auto start = std::chrono::steady_clock::now();
      const Outcome outcome = Run(sample);
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
      return std::tuple(outcome.answer, outcome.text);
    };

    fs::remove(NativePath(path));
    const auto missing = run();
    fs::create_directory(NativePath(path));
    EXPECT_EQ(run(), missing);
    fs::remove(NativePath(path));
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    {
      const PipeReleaser releaser(path);
      EXPECT_EQ(run(), missing);
    }
    EXPECT_THAT(LogText(), Not(HasSubstr("disk I/O error")));
    fs::remove(NativePath(path));
  }
}

}  // namespace
}  // namespace qx::test
