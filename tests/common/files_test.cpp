#include "common/files.h"

#include "common/log.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

using Files = HostTest;

TEST_F(Files, AreListedByName) {
  const std::vector expected = {MakeFile("d/.hidden.j", ""), MakeFile("d/a/é.jpg", ""),
                                MakeFile("d/b.J", "")};
  std::error_code no_links_here;
  std::filesystem::create_directory_symlink(NativePath(SourcePath("d")), NativePath(SourcePath("d/a/loop")),
                                            no_links_here);
  std::vector<std::string> paths, names;

  EXPECT_TRUE(ListFilesRecursive(SourcePath("d"), paths));
  EXPECT_EQ(paths, expected);
  EXPECT_TRUE(ListDirectory(SourcePath("d"), "", names) && ListDirectory(SourcePath("d"), ".j", names));
  EXPECT_THAT(names, ElementsAre("a", "b.J", "b.J"));

  EXPECT_FALSE(ListFilesRecursive(SourcePath("missing"), paths) ||
               ListDirectory(SourcePath("d"), ".x", names));
  EXPECT_THAT(LogText(),
              testing::AllOf(HasSubstr("folder open fail : "), HasSubstr("2 error code 2, at line ")));
}

TEST_F(Files, HaveAKindOnlyByTheExactExtension) {
  EXPECT_EQ(GetFileKindByExtension(".JPG"), FileKind::Unknown);
  EXPECT_EQ(GetFileKindByExtension(LowerCaseExtension("a.b.JPG")), FileKind::Image);
  EXPECT_EQ(GetFileKindByExtension(LowerCaseExtension("pdf")), FileKind::Unknown);
}

TEST_F(Files, StayBelowTheirFolderWhateverPathIsStored) {
  EXPECT_EQ(ToSafeRelativePath(R"(../a\..\.. /b/..)"), R"(.._/a\.._\.. _/b/.._)");
  for (const char* path : {"", "/a//./b/", "..a/b../c..d: e?.mp3"}) EXPECT_EQ(ToSafeRelativePath(path), path);
}

using Logging = HostTest;

TEST_F(Logging, NamesTheReportingLineAndKeepsEachEntryOnOneLine) {
  const auto report = [](SourceLine where = {}) {
    LogIn(LogLevel::Warning, "Job::Step", {"%s and %d", where}, "%d\n%n", -7);
  };
  report();
  EXPECT_EQ(LogLines().back(), "2 [Job::Step](" + std::to_string(__LINE__ - 1) + "): %d %n and -7");
}

}  // namespace
}  // namespace qx::test
