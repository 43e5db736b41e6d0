// The package as an application meets it: the program in a folder of its own, the package's bin/ on PATH, and
// libraries with the player's and the reader's names in the current folder and on PATH ahead of the package.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/media_stream.h"
#include "support/picture.h"
#include "support/recorder.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr sim::Duration kClipInterval{10};
// The application's exit code when the live view does not start: without a player, as it has no window.
constexpr DWORD kLiveViewFailed = 5;

fs::path Absolute(const char* path) { return fs::absolute(path).make_preferred(); }

fs::path Mark(const fs::path& library) { return fs::path(library) += ".loaded"; }

// This process's environment with another PATH, as CreateProcessW takes it.
std::wstring EnvironmentWithPath(const std::wstring& path) {
  std::wstring block;
  const wchar_t* strings = GetEnvironmentStringsW();
  for (const wchar_t* each = strings; *each; each += wcslen(each) + 1) {
    if (_wcsnicmp(each, L"PATH=", 5) != 0) block.append(each).push_back(L'\0');
  }
  FreeEnvironmentStringsW(const_cast<wchar_t*>(strings));
  block.append(L"PATH=" + path).push_back(L'\0');
  return block;
}

// The program's exit code; nothing when it cannot start or does not end in time, and is then ended.
std::optional<DWORD> RunProgram(const fs::path& program, const std::wstring& arguments,
                                const fs::path& folder, const std::wstring& path) {
  std::wstring commandLine = L"\"" + program.wstring() + L"\" " + arguments;
  std::wstring environment = EnvironmentWithPath(path);
  STARTUPINFOW startup{.cb = sizeof(STARTUPINFOW)};
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      CREATE_UNICODE_ENVIRONMENT, environment.data(), folder.c_str(), &startup, &process)) {
    return std::nullopt;
  }
  std::optional<DWORD> exitCode;
  if (WaitForSingleObject(process.hProcess, 2 * sim::kPatience.count()) == WAIT_OBJECT_0) {
    DWORD code = 0;
    if (GetExitCodeProcess(process.hProcess, &code)) exitCode = code;
  } else {
    TerminateProcess(process.hProcess, 1);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return exitCode;
}

fs::path SystemFolder() {
  std::wstring folder(MAX_PATH, L'\0');
  folder.resize(GetSystemDirectoryW(folder.data(), MAX_PATH));
  return folder;
}

std::wstring Wide(const std::string& text) { return {text.begin(), text.end()}; }

class LibrarySearch : public testing::Test {
 protected:
  LibrarySearch() {
    recorder.On(sim::kMonitorControl, [this](const sim::Request& request) {
      recorder.AnswerByDefault(request);
      if (request.Action() != "Start") return;
      const sim::Packet clip{.messageId = sim::kMonitorData, .body = sim::Clip().Bytes()};
      const auto again = [bytes = clip.Bytes()](std::string& out) {
        out += bytes;
        return true;
      };
      recorder.Claimed(sim::Link::kMedia, request.sessionId)->Stream(again, kClipInterval);
    });
    for (const fs::path& place : {bin, current, earlierOnPath}) fs::create_directories(place);
    for (const fs::directory_entry& file : fs::directory_iterator(Absolute(QUARVEL_PACKAGE_BIN))) {
      if (file.path().extension() == ".dll") fs::copy_file(file.path(), bin / file.path().filename());
      if (file.path().filename().string().starts_with("avutil-")) ffmpegName = file.path().filename();
    }
    for (const fs::path& place : {current, earlierOnPath}) {
      for (const fs::path& name : {fs::path("Korrin.dll"), fs::path("Pelmix.dll"), ffmpegName}) {
        fs::copy_file(Absolute(QUARVEL_PLANTED_LIBRARY), place / name);
        planted.push_back(place / name);
      }
    }
  }
  ~LibrarySearch() override { recorder.Stop(); }

  // The application's exit code.
  std::optional<DWORD> RunApplication() const {
    const std::wstring arguments = L"127.0.0.1 " + std::to_wstring(recorder.Port()) + L" " +
                                   Wide(sim::kUser) + L" " + Wide(sim::kPassword) + L" \"" +
                                   picture.wstring() + L"\"";
    const std::wstring path =
        earlierOnPath.wstring() + L";" + bin.wstring() + L";" + SystemFolder().wstring();
    return RunProgram(Absolute(QUARVEL_APPLICATION), arguments, current, path);
  }

  void ExpectNoMarks() const {
    for (const fs::path& library : planted) EXPECT_FALSE(fs::exists(Mark(library))) << library;
  }

  sim::Recorder recorder;
  const sim::TempFolder folder;
  const fs::path bin = folder.Path() / "bin";
  const fs::path current = folder.Path() / "current";
  const fs::path earlierOnPath = folder.Path() / "planted";
  const fs::path picture = folder.Path() / "picture.jpg";
  fs::path ffmpegName;  // a library that the player needs
  std::vector<fs::path> planted;
};

TEST_F(LibrarySearch, AProgramElsewherePlaysLiveWithThePackageOnPathAndLoadsNoPlantedLibrary) {
  // A planted library that is loaded leaves its mark.
  const fs::path probe = folder.Path() / "probe.dll";
  fs::copy_file(Absolute(QUARVEL_PLANTED_LIBRARY), probe);
  FreeLibrary(LoadLibraryW(probe.c_str()));
  ASSERT_TRUE(fs::exists(Mark(probe)));

  EXPECT_EQ(RunApplication(), 0U);
  EXPECT_EQ(sim::DecodePictures(picture.string()).size(), 1U);
  ExpectNoMarks();
}

TEST_F(LibrarySearch, ALibraryMissingFromThePackageIsLookedForNowhereElse) {
  ASSERT_FALSE(ffmpegName.empty());
  fs::remove(bin / ffmpegName);
  EXPECT_EQ(RunApplication(), kLiveViewFailed);
  ExpectNoMarks();
}

}  // namespace
