/*
 * Checks the platform helpers against the running system: where the test program lies, what a
 * loaded or unloaded library yields, and how file names pass through the local code page.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/code_page.h"
#include "platform/shared_library.h"
#include "support/temp_folder.h"

namespace TQ_QUARVEL {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr char kProgram[] = "platform_tests.exe";
constexpr char kSystemLibrary[] = "msvcrt.dll";
#else
constexpr char kProgram[] = "platform_tests";
constexpr char kSystemLibrary[] = "libc.so.6";
#endif

TEST(Platform, TheModuleFolderIsWhereThisProgramLies) {
  EXPECT_TRUE(ModuleFolder().is_absolute());
  EXPECT_TRUE(fs::exists(ModuleFolder() / kProgram)) << ModuleFolder();
}

TEST(Platform, ALoadedLibraryGivesItsFunctions) {
  const SharedLibrary library(kSystemLibrary);
  ASSERT_TRUE(library);
  const auto toUpper = library.Find<int(int)>("toupper");
  ASSERT_NE(toUpper, nullptr);
  EXPECT_EQ(toUpper('q'), 'Q');
  EXPECT_EQ(library.Find<void()>("NoSuchFunction"), nullptr);
}

TEST(Platform, ALibraryThatDidNotLoadGivesNotEvenTheProcessesOwnFunctions) {
  const sim::TempFolder folder;
  const fs::path broken = folder.Path() / SharedLibraryFileName("Broken");
  sim::SaveFile(broken, "no library");
  // A file with a library's name but other content, a missing file and an empty path must all
  // leave no handle. With glibc a null handle means RTLD_DEFAULT, so a lookup that used it would
  // find the process's own toupper.
  for (const fs::path& file : {broken, folder.Path() / "missing", fs::path()}) {
    const SharedLibrary library(file);
    EXPECT_FALSE(library) << file;
    EXPECT_EQ(library.Find<int(int)>("toupper"), nullptr) << file;
  }
}

TEST(Platform, AFileNameInTheLocalCodePageKeepsItsCharacters) {
  // The bytes C2 B0 are the degree sign U+00B0 in UTF-8.
  const std::string local = ConvertUtf8ToLocal("20\xC2\xB0.jpg");
  const fs::path path = PathFromLocalText(local);
  EXPECT_EQ(path, fs::path(u8"20\u00B0.jpg"));
  EXPECT_EQ(LocalTextFromPath(path), local);
}

}  // namespace
}  // namespace TQ_QUARVEL
