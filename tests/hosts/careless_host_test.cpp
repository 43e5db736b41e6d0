// Hosts that call VELTRA_Cleanup late or never. Each is a child process, so that its device outlives it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/shared_library.h"
#include "quarvel/quarvel.h"
#include "runtime/immortal.h"
#include "support/media_stream.h"
#include "support/recorder.h"
#include "support/temp_folder.h"

// The name is looked up at every call, so after a reload the call goes to the library as it is
// now, and no pointer from before an Unload() is used again. decltype takes the signature from the
// header.
#define CALL(function, ...) library->Find<decltype(function)>(#function)(__VA_ARGS__)

namespace TQ_QUARVEL {
namespace {

constexpr char kDevicePort[] = "QUARVEL_TEST_DEVICE_PORT";
// Three clips' worth, so that frames of one clip that were already queued do not satisfy a wait
// for more.
constexpr int kSeveralClips = 3 * sim::kClipPictures;
constexpr sim::Duration kClipInterval{10};

// Still used while the process exits: by the handler that ExitsWhileStreamingAndIsServedToTheEnd
// registers, and by the plugin's last work.
Immortal<SharedLibrary> library;
// Raised by the frame, draw and raw data callbacks alike. Atomic, because the main thread polls it
// while they run.
std::atomic<int> callbacks = 0;
std::atomic<bool> exitInCallback = false;

// _Exit skips exit handlers and static destructors. A failed check thus ends the child at once
// with a failure code, even when it is made during exit, where a second std::exit would be
// undefined behaviour.
void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "failed: %s\n", what);
  std::_Exit(EXIT_FAILURE);
}

void Load() {
  *library = SharedLibrary(QUARVEL_LIBRARY);
  Require(static_cast<bool>(*library), "load");
}

// Gives up the host's hold by assigning an empty library. The tests then expect callbacks to keep
// coming.
void Unload() { *library = {}; }

// The total is absolute, not an increase: a caller that wants n more passes callbacks + n.
void AwaitCallbacks(int total) {
  Require(sim::Eventually([&] { return callbacks >= total; }), "further callbacks");
}

void OnFrame(int32_t, const VELTRA_StreamFrameInfo*, VELTRA_USER) {
  // Leaves from inside the callback, so static destructors and exit handlers run on top of the
  // library's own frames.
  if (exitInCallback) std::exit(EXIT_SUCCESS);
  ++callbacks;
}

// A session with a stream that goes to a callback and to the player.
int32_t StartSession() {
  VELTRA_DeviceInfo info{};
  const auto port = static_cast<uint16_t>(std::atoi(std::getenv(kDevicePort)));
  const int32_t loginId =
      CALL(VELTRA_Login, "127.0.0.1", port, sim::kUser, sim::kPassword, &info, nullptr, VELTRA_SOCKET_TCP);
  Require(loginId > 0 && info.serialNumber[0] != '\0', "login");
  const VELTRA_RealPlayInfo view{.window = QUARVEL_REAL_PLAYER ? VELTRA_HIDDEN_WINDOW : 0};
  const int32_t stream = CALL(VELTRA_RealPlay, loginId, &view);
  Require(stream > 0 && CALL(VELTRA_SetRealDataCallBack_V2, stream, OnFrame, 0), "live view");
  // Waits for one frame beyond the present count, so the session is known to stream on return,
  // also when StartSession runs a second time and the count is already high.
  AwaitCallbacks(callbacks + 1);
  return loginId;
}

int32_t Start() {
  Load();
  Require(CALL(VELTRA_Init, nullptr, 0), "init");
  CALL(VELTRA_SetConnectTime, static_cast<int32_t>(sim::kPatience.count()), 1);
  return StartSession();
}

// The lambda captures nothing, so it converts to the plain function pointer that the plugin takes,
// and it finds VELTRA_Cleanup only when it runs. The lifetime of the returned object decides when
// that is: the plugin's static destructor makes the call.
SharedLibrary LoadPluginThatCleansUp() {
  SharedLibrary plugin(QUARVEL_HOST_PLUGIN);
  plugin.Find<void(void (*)())>("SetLastWork")(
      [] { library->Find<decltype(VELTRA_Cleanup)>("VELTRA_Cleanup")(); });
  return plugin;
}

// The child runs the test again from its start, and knows itself by the port that the parent has published.
class CarelessHost : public testing::Test {
 protected:
  CarelessHost() {
    // The child is started anew instead of going on from a fork, which would copy the parent
    // without the threads of its device.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the child the port is set, so no second device is made and device_ stays empty. A
    // variable that is set but empty counts as unset.
    if (const char* port = std::getenv(kDevicePort); port && *port) return;
    device_.emplace();
    // The default answer goes first, and only a "Start" then begins the clip, on the media link
    // that was claimed for the same session.
    device_->On(sim::kMonitorControl, [this](const sim::Request& request) {
      device_->AnswerByDefault(request);
      if (request.Action() == "Start") StreamForEver(*device_->Claimed(sim::Link::kMedia, request.sessionId));
    });
    Publish(std::to_string(device_->Port()));
  }

  ~CarelessHost() override {
    // Stopped while the fixture is still whole, because the request handler reaches device_
    // through this.
    if (device_) device_->Stop();
    Publish("");
  }

  static void ExpectCleanExit(void (*host)()) {
    // If the host returns, std::exit still runs the handlers and static destructors, so a crash
    // there changes the status and fails the test. A host may also end the process itself, as long
    // as the status is success.
    EXPECT_EXIT((host(), std::exit(EXIT_SUCCESS)), testing::ExitedWithCode(EXIT_SUCCESS), "");
  }

 private:
  static void Publish(const std::string& port) {
#ifdef _WIN32
    _putenv_s(kDevicePort, port.c_str());
#else
    setenv(kDevicePort, port.c_str(), 1);
#endif
  }

  static void StreamForEver(sim::Connection& link) {
    const sim::Packet clip{.messageId = sim::kMonitorData, .body = sim::Clip().Bytes()};
    const auto again = [bytes = clip.Bytes()](std::string& out) {
      out += bytes;
      return true;
    };
    link.Stream(again, kClipInterval);
  }

  std::optional<sim::Recorder> device_;
};

TEST_F(CarelessHost, UnloadsWhileStreamingAndFindsItsSessionAgain) {
  ExpectCleanExit([] {
    const int32_t loginId = Start();
    Unload();
    // Counted from after the unload, so these frames must come while the host holds no library.
    AwaitCallbacks(callbacks + kSeveralClips);
    Load();
    // The id dates from before the unload; that it still logs out shows that the session outlived
    // it.
    Require(CALL(VELTRA_Logout, loginId), "logout");
  });
}

TEST_F(CarelessHost, UnloadsWhileOnlyThePlayerRuns) {
  if (!QUARVEL_REAL_PLAYER) GTEST_SKIP() << "needs the real player";
  ExpectCleanExit([] {
    const sim::TempFolder folder;
    const std::string file = folder.File("clip.h264");
    sim::SaveFile(file, sim::Clip().Bytes());
    Load();
    const auto onDraw = [](int32_t, void*, VELTRA_USER) { ++callbacks; };
    Require(CALL(VELTRA_StartLocalPlay, file.c_str(), VELTRA_HIDDEN_WINDOW, onDraw, 0) > 0, "local play");
    Unload();
    // No session runs here, so only drawn pictures count. The total starts at zero and includes
    // pictures drawn before the unload.
    AwaitCallbacks(sim::kClipKeyInterval);
  });
}

TEST_F(CarelessHost, ExitsWhileStreamingAndIsServedToTheEnd) {
  ExpectCleanExit([] {
    // Registered before the library is loaded, so it runs after whatever the library leaves for the exit.
    std::atexit([] {
      AwaitCallbacks(callbacks + kSeveralClips);
      StartSession();
    });
    Start();
  });
}

TEST_F(CarelessHost, ExitsInsideACallback) {
  ExpectCleanExit([] {
    Start();
    exitInCallback = true;
    // Nobody signals this event. The main thread only waits for OnFrame to end the process; if the
    // wait fails instead, so does the child.
    Require(sim::Event().Wait(), "exit");
  });
}

TEST_F(CarelessHost, CleansUpWhileItsPluginIsUnloaded) {
  ExpectCleanExit([] {
    const int32_t loginId = Start();
    // The returned plugin is a temporary, gone at the end of this statement, so the cleanup runs
    // during its unloading and before the next line. Logout must then fail, as the session no
    // longer exists.
    LoadPluginThatCleansUp();
    Require(!CALL(VELTRA_Logout, loginId), "cleanup");
  });
}

TEST_F(CarelessHost, CleansUpInItsPluginAsTheProcessEnds) {
  ExpectCleanExit([] {
    Start();
    // Static, so the plugin is still loaded when the host returns, and its last work comes with
    // the end of the process.
    static const Immortal<SharedLibrary> plugin(LoadPluginThatCleansUp());
  });
}

#ifndef _WIN32  // There the copy stays mapped, and its folder cannot be removed.
// A copy of the library in a folder without the stream reader: only what needs the reader fails, and says so.
TEST_F(CarelessHost, ACopyWithoutItsReaderFailsOnlyTheFrameCallbacks) {
  ExpectCleanExit([] {
    const sim::TempFolder folder;
    const std::filesystem::path copy = folder.Path() / std::filesystem::path(QUARVEL_LIBRARY).filename();
    std::filesystem::copy_file(QUARVEL_LIBRARY, copy);
    *library = SharedLibrary(copy.string());
    Require(static_cast<bool>(*library), "load the copy");
    Require(CALL(VELTRA_Init, nullptr, 0), "init");
    CALL(VELTRA_SetConnectTime, static_cast<int32_t>(sim::kPatience.count()), 1);
    VELTRA_DeviceInfo info{};
    const auto port = static_cast<uint16_t>(std::atoi(std::getenv(kDevicePort)));
    const int32_t loginId =
        CALL(VELTRA_Login, "127.0.0.1", port, sim::kUser, sim::kPassword, &info, nullptr, VELTRA_SOCKET_TCP);
    Require(loginId > 0, "login");
    const VELTRA_RealPlayInfo view{};
    const int32_t stream = CALL(VELTRA_RealPlay, loginId, &view);
    Require(stream > 0, "live view");
    // Login and live view work without the reader; the frame callback is the first call here that
    // needs it.
    Require(!CALL(VELTRA_SetRealDataCallBack_V2, stream, OnFrame, 0), "frames without the reader");
    Require(CALL(VELTRA_GetLastError) == VELTRA_ERROR_PLAYER, "the reason");
    const auto onData = [](int32_t, int32_t, const uint8_t*, int32_t, VELTRA_USER) { ++callbacks; };
    Require(CALL(VELTRA_SetRealDataCallBack, stream, onData, 0), "raw data without the reader");
    // An absolute count of one is enough, since OnFrame was refused and nothing else has raised
    // the counter.
    AwaitCallbacks(1);
    CALL(VELTRA_Cleanup);
  });
}
#endif

}  // namespace
}  // namespace TQ_QUARVEL
