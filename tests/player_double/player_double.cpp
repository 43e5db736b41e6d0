/*
 * Stands in for the player library: its PELMIX functions write their calls down as text and do
 * just enough for a test to see an effect. A test gets the player object through PELMIX_Double,
 * reads the calls and the stream input from it, makes chosen functions fail and fires the
 * callbacks that the program registered. Both sides work on that one object, and one mutex guards
 * its state. Callbacks are copied under the lock but run after it is released.
 */
#include "support/player_double.h"

#include <array>
#include <map>
#include <mutex>
#include <sstream>
#include <type_traits>
#include <utility>

#include "pelmix/pelmix.h"

namespace {

// A registered function with the number to hand back to it. A null function means that nothing is
// registered.
template <typename Function>
struct Callback {
  Function function = nullptr;
  uint32_t user = 0;
};

// Comes into being when its number is first used as a key of the map, so calls also work on a port
// that GetPort never gave out.
struct Port {
  bool taken = false;
  std::string input;
  float position = 0;
  std::array<int32_t, 4> color{};
  Callback<PELMIX_DrawCallback> onDraw;
  Callback<PELMIX_PortCallback> onEnd;
  Callback<PELMIX_InfoCallback> onInfo;
};

const uint8_t* BytesOf(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

struct Player final : sim::PlayerDouble {
  // Empties the list as it hands it over, so a second call gives just what was noted since the
  // first.
  std::vector<std::string> TakeCalls() override {
    return Locked([&] { return std::exchange(calls, {}); });
  }

  std::string Input(int32_t port) override {
    return Locked([&] { return ports[port].input; });
  }

  // Takes the name as the calls are noted, without the prefix: "OpenStream", not
  // "PELMIX_OpenStream". The setting stays until it is changed.
  void SetFailing(const std::string& function, bool fails) override {
    Locked([&] { failing[function] = fails; });
  }

  void SetTimes(uint32_t playedSeconds, int64_t timeStamp) override {
    Locked([&] { times = {playedSeconds, timeStamp}; });
  }

  // The callback must run without the lock: it may call PELMIX functions, which take the same
  // mutex, and a std::mutex locked twice by one thread is undefined behavior, in practice a
  // deadlock.
  void Draw(int32_t port, void* deviceContext) override {
    const auto callback = Locked([&] { return ports[port].onDraw; });
    if (callback.function) callback.function(port, deviceContext, callback.user);
  }

  void EndFile(int32_t port) override {
    const auto callback = Locked([&] { return ports[port].onEnd; });
    if (callback.function) callback.function(port, callback.user);
  }

  void DeliverInfo(int32_t port, int32_t type, const std::string& data) override {
    const auto callback = Locked([&] { return ports[port].onInfo; });
    if (!callback.function) return;
    callback.function(port, type, BytesOf(data), static_cast<int32_t>(data.size()), callback.user);
  }

  // Returns false when no capture is running, be it before the start or after StopAudioCapture, so
  // a test can tell that nobody took the samples.
  bool DeliverCapture(const std::string& samples) override {
    const auto callback = Locked([&] { return onCapture; });
    if (!callback.function) return false;
    callback.function(BytesOf(samples), static_cast<uint32_t>(samples.size()), callback.user);
    return true;
  }

  // The result is built by value before the lock is released. The work must not call Locked again,
  // as the mutex is not recursive.
  template <typename Work>
  std::invoke_result_t<Work> Locked(Work work) {
    const std::lock_guard lock(mutex);
    return work();
  }

  std::mutex mutex;
  std::vector<std::string> calls;
  std::map<std::string, bool> failing;
  std::map<int32_t, Port> ports;
  std::pair<uint32_t, int64_t> times;
  Callback<PELMIX_CaptureCallback> onCapture;
} player;

// Notes the call and, unless it is to fail, has its effect.
template <typename Effect, typename... Arguments>
int32_t Do(Effect effect, const std::string& function, Arguments... arguments) {
  // The text is put together before the lock is taken, as it needs nothing but the arguments.
  std::ostringstream call;
  // The first argument gets the empty separator, the later ones ", ", so 3 and 5 become "3, 5".
  // Without arguments the fold expands to nothing and leaves the variable unused.
  [[maybe_unused]] const char* separator = "";
  ((call << std::exchange(separator, ", ") << arguments), ...);
  // Noting, the check for failure and the effect share one lock, so the list has the calls in the
  // order in which their effects happened. A call that is to fail is noted as well, but changes
  // nothing.
  return player.Locked([&] {
    player.calls.push_back(function + "(" + call.str() + ")");
    if (player.failing[function]) return 0;
    effect();
    return 1;
  });
}

// For functions of which a test needs to see no more than the call and its result.
template <typename... Arguments>
int32_t Note(const std::string& function, Arguments... arguments) {
  return Do([] {}, function, arguments...);
}

}  // namespace

// The object has static storage, so the caller must not delete it. C linkage keeps the exported
// name unmangled.
extern "C" PELMIX_API sim::PlayerDouble* PELMIX_Double() { return &player; }

int32_t PELMIX_GetPort(int32_t* port) {
  *port = -1;
  // Finds the lowest free number: with 0 and 1 taken it gives 2. When GetPort is set to fail this
  // does not run, and the caller is left with -1.
  const auto take = [&] {
    for (*port = 0; player.ports[*port].taken;) ++*port;
    player.ports[*port].taken = true;
  };
  return Do(take, "GetPort");
}

int32_t PELMIX_FreePort(int32_t port) {
  // Only the mark is cleared. Input, position, colors and callbacks stay and are met by whoever
  // gets the number next.
  return Do([&] { player.ports[port].taken = false; }, "FreePort", port);
}

int32_t PELMIX_OpenStream(int32_t port, const uint8_t* header, uint32_t headerLength, uint32_t bufferSize) {
  // Begins the input afresh, without the header. Of the header just its first byte is noted, as an
  // int because a uint8_t would be written as a character. The header must therefore not be null
  // or empty.
  return Do([&] { player.ports[port].input.clear(); }, "OpenStream", port, int{*header}, headerLength,
            bufferSize);
}

int32_t PELMIX_InputData(int32_t port, const uint8_t* data, uint32_t length) {
  // The list of calls gets the length alone; the bytes themselves are read through Input.
  return Do([&] { player.ports[port].input.append(data, data + length); }, "InputData", port, length);
}

int32_t PELMIX_SetStreamOpenMode(int32_t port, uint32_t mode) {
  return Note("SetStreamOpenMode", port, mode);
}
int32_t PELMIX_SetDisplayBuf(int32_t port, uint32_t frames) { return Note("SetDisplayBuf", port, frames); }
int32_t PELMIX_ResetBuffer(int32_t port, uint32_t buffer) { return Note("ResetBuffer", port, buffer); }
int32_t PELMIX_ResetSourceBuffer(int32_t port) { return Note("ResetSourceBuffer", port); }
int32_t PELMIX_CloseStream(int32_t port) { return Note("CloseStream", port); }
int32_t PELMIX_OpenFile(int32_t port, const char* fileName) { return Note("OpenFile", port, fileName); }
int32_t PELMIX_CloseFile(int32_t port) { return Note("CloseFile", port); }
int32_t PELMIX_Play(int32_t port, uintptr_t window) { return Note("Play", port, window); }
int32_t PELMIX_Stop(int32_t port) { return Note("Stop", port); }
int32_t PELMIX_Pause(int32_t port, uint32_t pause) { return Note("Pause", port, pause); }
int32_t PELMIX_Fast(int32_t port) { return Note("Fast", port); }
int32_t PELMIX_Slow(int32_t port) { return Note("Slow", port); }
int32_t PELMIX_RefreshPlay(int32_t port) { return Note("RefreshPlay", port); }
int32_t PELMIX_PlaySoundShare(int32_t port) { return Note("PlaySoundShare", port); }
int32_t PELMIX_StopSoundShare(int32_t port) { return Note("StopSoundShare", port); }
int32_t PELMIX_StopDataRecord(int32_t port) { return Note("StopDataRecord", port); }

int32_t PELMIX_StartDataRecord(int32_t port, const char* fileName, int32_t type) {
  return Note("StartDataRecord", port, fileName, type);
}

int32_t PELMIX_CatchPic(int32_t port, const char* fileName, int32_t type) {
  return Note("CatchPic", port, fileName, type);
}

// The three getters of position and times are neither noted nor can they be made to fail, so
// polling them does not fill the list of calls.
float PELMIX_GetPlayPos(int32_t port) {
  return player.Locked([&] { return player.ports[port].position; });
}

int32_t PELMIX_SetPlayPos(int32_t port, float position) {
  return Do([&] { player.ports[port].position = position; }, "SetPlayPos", port, position);
}

// The times belong to the player as a whole, so the port makes no difference.
uint32_t PELMIX_GetPlayedTime(int32_t /*port*/) {
  return player.Locked([] { return player.times.first; });
}

int64_t PELMIX_GetCurTimeStamp(int32_t /*port*/) {
  return player.Locked([] { return player.times.second; });
}

// Notes the user number but keeps no callback, so this one is never fired.
int32_t PELMIX_SetFileRefCallBack(int32_t port, PELMIX_PortCallback /*callback*/, uint32_t user) {
  return Note("SetFileRefCallBack", port, user);
}

// The user number is missing from the noted call; it shows when EndFile hands it back.
int32_t PELMIX_SetFileEndCallBack(int32_t port, PELMIX_PortCallback callback, uint32_t user) {
  return Do([&] { player.ports[port].onEnd = {callback, user}; }, "SetFileEndCallBack", port);
}

int32_t PELMIX_RigisterDrawFun(int32_t port, PELMIX_DrawCallback callback, uint32_t user) {
  return Do([&] { player.ports[port].onDraw = {callback, user}; }, "RigisterDrawFun", port);
}

int32_t PELMIX_SetInfoFrameCallBack(int32_t port, PELMIX_InfoCallback callback, uint32_t user) {
  return Do([&] { player.ports[port].onInfo = {callback, user}; }, "SetInfoFrameCallBack", port);
}

int32_t PELMIX_SetColor(int32_t port, uint32_t region, int32_t brightness, int32_t contrast,
                        int32_t saturation, int32_t hue) {
  // There is one set of colors per port. The region is noted but does not choose among them.
  const auto store = [&] { player.ports[port].color = {brightness, contrast, saturation, hue}; };
  return Do(store, "SetColor", port, region, brightness, contrast, saturation, hue);
}

int32_t PELMIX_GetColor(int32_t port, uint32_t region, int32_t* brightness, int32_t* contrast,
                        int32_t* saturation, int32_t* hue) {
  const auto load = [&] {
    size_t index = 0;
    // The order must match the one in which SetColor stores the values. On a failure the caller's
    // variables keep what they held.
    for (int32_t* value : {brightness, contrast, saturation, hue}) *value = player.ports[port].color[index++];
  };
  return Do(load, "GetColor", port, region);
}

int32_t PELMIX_StartAudioCapture(PELMIX_CaptureCallback callback, int32_t bitsPerSample,
                                 int32_t samplesPerSecond, int32_t blockLength, uint32_t user) {
  // There is one capture for the whole library, not one per port: a second start replaces the
  // first callback.
  const auto store = [&] { player.onCapture = {callback, user}; };
  return Do(store, "StartAudioCapture", bitsPerSample, samplesPerSecond, blockLength);
}

int32_t PELMIX_StopAudioCapture() {
  return Do([] { player.onCapture = {}; }, "StopAudioCapture");
}
