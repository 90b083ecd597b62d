#include <windows.h>

#include "common/plist/propertylist.h"
#include "platform/plist/corefoundation.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

class CoreFoundationSearch : public HostTest {
 protected:
  CoreFoundationSearch() {
    SetEnvironmentVariableW(L"APPDATA", NativePath(SourcePath("appdata")).c_str());
    SetEnvironmentVariableW(L"CommonProgramFiles", NativePath(SourcePath("common")).c_str());
  }

  std::string Install(const std::string& folder) {
    return MakeFile(folder + "/CoreFoundation.dll",
                    FileBytes(QX_BUILD_FOLDER "/fixtures/CoreFoundation.dll"));
  }

  // The file that a table's functions come from.
  static fs::path SourceOf(const CoreFoundationEntryPoints& table) {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(table.CFRelease),
                       &module);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    return path;
  }
};

TEST_F(CoreFoundationSearch, TakesTheFirstFolderThatHasTheLibrary) {
  const fs::path current_folder = fs::current_path();
  EXPECT_FALSE(LoadCoreFoundation());

  for (const char* folder : {"common/Apple/Mobile Device Support", "common/Apple/Apple Application Support",
                             "appdata/Quillmere/Apple Application Support"}) {
    const std::string library = Install(folder);
    EXPECT_EQ(SourceOf(LoadCoreFoundation().value()), NativePath(library));
  }
  EXPECT_EQ(fs::current_path(), current_folder);
  EXPECT_EQ(CPListDictionary(QX_BUILD_FOLDER "/fixtures/everytype.binary.plist").GetString("wide"),
            "Zoë 世界 😀");
}

TEST_F(CoreFoundationSearch, TriesTheCurrentFolderAfterALibraryThatDoesNotLoad) {
  MakeFile("appdata/Quillmere/Apple Application Support/CoreFoundation.dll", "not a library");
  Install("common/Apple/Mobile Device Support");
  const std::string library = Install("current");
  const fs::path current_folder = fs::current_path();

  fs::current_path(NativePath(SourcePath("current")));
  const auto table = LoadCoreFoundation();
  fs::current_path(current_folder);

  EXPECT_EQ(SourceOf(table.value()), NativePath(library));
}

}  // namespace
}  // namespace qx::test
