// Failures that only this system lets a test bring about.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "job/outputfolder.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

using PosixFailures = HostTest;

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

}  // namespace
}  // namespace qx::test
