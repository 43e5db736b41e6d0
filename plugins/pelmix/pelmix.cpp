/*
 * Turns the library's flat C calls into work on numbered ports and on a single microphone. A call
 * that names a port goes through WithPort, which looks the port up under portMutex, releases the
 * mutex and runs the work on a shared pointer, so the port outlives the call even if another
 * thread frees its number meanwhile. An unused number and an exception in the work both come back
 * as an empty value, which the caller sees as 0. Audio capture is separate from the ports and has
 * its own mutex.
 */
#include "pelmix/pelmix.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <exception>
#include <type_traits>
#include <utility>

#include "pelmix/port.h"

namespace pelmix {
namespace {

// portMutex guards the table of ports, not what happens inside a port; captureMutex guards
// microphone. The talk port has the last place in the table.
struct Player {
  std::mutex portMutex;
  std::array<std::shared_ptr<Port>, PELMIX_TALK_PORT + 1> ports;
  std::mutex captureMutex;
  std::unique_ptr<Microphone> microphone;
};

// Never destroyed: a host may exit while ports play, and their threads must find it intact.
union ImmortalPlayer {
  ImmortalPlayer() : value() {}
  // A union does not destroy its members by itself, so this empty body leaves value as it is.
  ~ImmortalPlayer() {}
  Player value;
} immortal;

Player& player = immortal.value;

// No exception leaves the library.
template <typename Work>
auto Guarded(Work work) noexcept -> decltype(work()) {
  try {
    return work();
  } catch (const std::exception&) {
    // The empty value of whatever type the work returns, such as 0, false or a null pointer. Work
    // may throw only what derives from std::exception: anything else would run into noexcept and
    // end the process.
    return {};
  }
}

bool IsPortNumber(int32_t number) { return number >= 0 && number <= PELMIX_TALK_PORT; }

std::shared_ptr<Port> FindPort(int32_t number) {
  if (!IsPortNumber(number)) return nullptr;
  const std::lock_guard lock(player.portMutex);
  std::shared_ptr<Port>& port = player.ports[static_cast<size_t>(number)];
  // The talk port is made on first use, because PELMIX_GetPort never hands it out. After it has
  // been freed, the next call that names it makes a new one.
  if (!port && number == PELMIX_TALK_PORT) port = std::make_shared<Port>(number);
  return port;
}

// Gives 0 for a port that is not in use.
template <typename Work>
auto WithPort(int32_t number, Work work) noexcept {
  return Guarded([&] {
    const std::shared_ptr<Port> port = FindPort(number);
    // portMutex is no longer held here. PELMIX_FreePort relies on that, as its work takes the same
    // mutex, which cannot be locked twice by one thread.
    return port ? work(*port) : std::invoke_result_t<Work, Port&>{};
  });
}

template <typename Work>
bool WithStream(int32_t number, Work work) noexcept {
  return WithPort(number, [&](Port& port) { return port.WithStream(work); });
}

// For the work that cannot fail.
template <typename Work>
auto Succeeding(Work work) {
  // What work returns is dropped, so a 0 can then come only from the lookup of the port or stream
  // or from an exception.
  return [work](auto& subject) {
    work(subject);
    return true;
  };
}

// The member pointer picks the callback to set, and Function ties its type to that of the function
// given, so a callback of the wrong kind does not compile.
template <typename Function>
bool SetCallback(int32_t number, Callback<Function> Callbacks::*which, Function function, uint32_t user) {
  return WithPort(number, Succeeding([&](Port& port) { port.SetCallback(which, function, user); }));
}

int64_t ToTimeStamp(const ReaderTime& time) {
  constexpr int kFirstYear = 1900;
  // A time without a year gives 0 instead of a date far in the past.
  if (time.year == 0) return 0;
  std::tm fields{};
  // The C library counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
  fields.tm_year = static_cast<int>(time.year) - kFirstYear;
  fields.tm_mon = static_cast<int>(time.month) - 1;
  fields.tm_mday = static_cast<int>(time.day);
  fields.tm_hour = static_cast<int>(time.hour);
  fields.tm_min = static_cast<int>(time.minute);
  fields.tm_sec = static_cast<int>(time.second);
  // Lets mktime, which takes the fields as local time, find out whether summer time applies on
  // that date.
  fields.tm_isdst = -1;
  // mktime gives -1 when it fails; that and times before 1970 become 0.
  return std::max<int64_t>(std::mktime(&fields), 0);
}

}  // namespace
}  // namespace pelmix

using pelmix::Callbacks;
using pelmix::Color;
using pelmix::Duration;
using pelmix::Guarded;
using pelmix::Microphone;
using pelmix::player;
using pelmix::Port;
using pelmix::SetCallback;
using pelmix::StreamSource;
using pelmix::Succeeding;
using pelmix::ToTimeStamp;
using pelmix::WithPort;
using pelmix::WithStream;

int32_t PELMIX_GetPort(int32_t* port) {
  // The -1 set next stays in place when every port is taken or making one throws.
  if (port == nullptr) return 0;
  *port = -1;
  return Guarded([&] {
    const std::lock_guard lock(player.portMutex);
    // Takes the lowest free number: with 0, 1 and 3 in use, it is 2. The place is filled under the
    // same lock, so two callers cannot get the same one.
    for (int32_t number = 0; number < PELMIX_TALK_PORT; ++number) {
      std::shared_ptr<Port>& place = player.ports[static_cast<size_t>(number)];
      if (place) continue;
      place = std::make_shared<Port>(number);
      *port = number;
      return true;
    }
    return false;
  });
}

int32_t PELMIX_FreePort(int32_t port) {
  return WithPort(port, Succeeding([&](Port& found) {
                    // The file is closed only when CloseStream reports that it closed nothing.
                    // This happens before the lock is taken, so calls on other ports need not wait
                    // for it.
                    if (!found.CloseStream()) found.CloseFile();
                    const std::lock_guard lock(player.portMutex);
                    // Drops only the table's pointer. WithPort still holds its own, so the port is
                    // not destroyed while portMutex is locked, and a call under way on another
                    // thread can finish.
                    player.ports[static_cast<size_t>(port)].reset();
                  }));
}

int32_t PELMIX_OpenStream(int32_t port, const uint8_t* /*header*/, uint32_t /*headerLength*/,
                          uint32_t bufferSize) {
  return WithPort(port, [&](Port& found) { return found.OpenStream(bufferSize); });
}

int32_t PELMIX_SetStreamOpenMode(int32_t port, uint32_t mode) {
  const bool paced = mode == PELMIX_MODE_PLAYBACK;
  // An unknown mode is refused instead of being taken for live.
  if (!paced && mode != PELMIX_MODE_LIVE) return 0;
  return WithStream(port, Succeeding([&](StreamSource& stream) { stream.SetPaced(paced); }));
}

int32_t PELMIX_SetDisplayBuf(int32_t port, uint32_t frames) {
  return frames > 0 &&
         WithStream(port, Succeeding([&](StreamSource& stream) { stream.SetFramesAhead(frames); }));
}

int32_t PELMIX_InputData(int32_t port, const uint8_t* data, uint32_t length) {
  return data != nullptr && WithStream(port, [&](StreamSource& stream) {
           return stream.Input({data, length});
         });
}

int32_t PELMIX_ResetBuffer(int32_t port, uint32_t buffer) {
  // Decoded pictures belong to the port, while the frames waiting to be decoded belong to the
  // stream, so only the other buffer goes through WithStream.
  if (buffer == PELMIX_BUFFER_DECODED) return WithPort(port, [](Port& found) { return found.DropDecoded(); });
  return buffer == PELMIX_BUFFER_SOURCE &&
         WithStream(port, Succeeding([](StreamSource& stream) { stream.DropWaitingFrames(); }));
}

int32_t PELMIX_ResetSourceBuffer(int32_t port) {
  return WithStream(port, Succeeding([](StreamSource& stream) { stream.Restart(); }));
}

int32_t PELMIX_CloseStream(int32_t port) {
  return WithPort(port, [](Port& found) { return found.CloseStream(); });
}

int32_t PELMIX_OpenFile(int32_t port, const char* fileName) {
  return fileName != nullptr && WithPort(port, [&](Port& found) { return found.OpenFile(fileName); });
}

int32_t PELMIX_CloseFile(int32_t port) {
  return WithPort(port, [](Port& found) { return found.CloseFile(); });
}

int32_t PELMIX_Play(int32_t port, uintptr_t window) {
  return WithPort(port, [&](Port& found) { return found.Play(window); });
}

int32_t PELMIX_Stop(int32_t port) {
  return WithPort(port, Succeeding([](Port& found) { found.Stop(); }));
}

int32_t PELMIX_Pause(int32_t port, uint32_t pause) {
  return WithPort(port, [&](Port& found) { return found.Pause(pause != 0); });
}

int32_t PELMIX_Fast(int32_t port) {
  return WithPort(port, [](Port& found) { return found.ChangeSpeed(1); });
}

int32_t PELMIX_Slow(int32_t port) {
  return WithPort(port, [](Port& found) { return found.ChangeSpeed(-1); });
}

int32_t PELMIX_RefreshPlay(int32_t port) {
  return WithPort(port, [](Port& found) { return found.Refresh(); });
}

float PELMIX_GetPlayPos(int32_t port) {
  // An unused port also gives 0, the same as a file at its start.
  return WithPort(port, [](Port& found) { return found.Position(); });
}

int32_t PELMIX_SetPlayPos(int32_t port, float position) {
  return WithPort(port, [&](Port& found) { return found.Seek(position); });
}

uint32_t PELMIX_GetPlayedTime(int32_t port) {
  const Duration played = WithPort(port, [](Port& found) { return found.PlayedTime(); });
  // Whole seconds, rounded down: 2.9 s gives 2.
  return static_cast<uint32_t>(played / std::chrono::seconds(1));
}

int64_t PELMIX_GetCurTimeStamp(int32_t port) {
  return ToTimeStamp(WithPort(port, [](Port& found) { return found.CurrentTime(); }));
}

int32_t PELMIX_SetFileRefCallBack(int32_t port, PELMIX_PortCallback callback, uint32_t user) {
  return SetCallback(port, &Callbacks::fileIndexed, callback, user);
}

int32_t PELMIX_SetFileEndCallBack(int32_t port, PELMIX_PortCallback callback, uint32_t user) {
  return SetCallback(port, &Callbacks::fileEnded, callback, user);
}

int32_t PELMIX_RigisterDrawFun(int32_t port, PELMIX_DrawCallback callback, uint32_t user) {
  return SetCallback(port, &Callbacks::drawn, callback, user);
}

int32_t PELMIX_SetInfoFrameCallBack(int32_t port, PELMIX_InfoCallback callback, uint32_t user) {
  return SetCallback(port, &Callbacks::info, callback, user);
}

int32_t PELMIX_PlaySoundShare(int32_t port) {
  return WithPort(port, [](Port& found) { return found.StartSound(); });
}

int32_t PELMIX_StopSoundShare(int32_t port) {
  return WithPort(port, [](Port& found) { return found.StopSound(); });
}

int32_t PELMIX_StartDataRecord(int32_t port, const char* fileName, int32_t /*type*/) {
  return fileName != nullptr &&
         WithStream(port, [&](StreamSource& stream) { return stream.StartRecording(fileName); });
}

int32_t PELMIX_StopDataRecord(int32_t port) {
  return WithStream(port, [](StreamSource& stream) { return stream.StopRecording(); });
}

int32_t PELMIX_CatchPic(int32_t port, const char* fileName, int32_t type) {
  // Only type 0 is accepted, and it writes a JPEG.
  return fileName != nullptr && type == 0 &&
         WithPort(port, [&](Port& found) { return found.WriteJpeg(fileName); });
}

int32_t PELMIX_SetColor(int32_t port, uint32_t region, int32_t brightness, int32_t contrast,
                        int32_t saturation, int32_t hue) {
  // Filled by position, so this order must match that of the members of Color.
  const Color color{brightness, contrast, saturation, hue};
  return region == 0 && WithPort(port, [&](Port& found) { return found.SetColor(color); });
}

int32_t PELMIX_GetColor(int32_t port, uint32_t region, int32_t* brightness, int32_t* contrast,
                        int32_t* saturation, int32_t* hue) {
  if (region != 0 || brightness == nullptr || contrast == nullptr || saturation == nullptr || hue == nullptr)
    return 0;
  return WithPort(port, Succeeding([&](Port& found) {
                    // Fetched once, so that the four values belong together. Nothing is written to
                    // the caller's variables when the port is not in use.
                    const Color color = found.GetColor();
                    *brightness = color.brightness;
                    *contrast = color.contrast;
                    *saturation = color.saturation;
                    *hue = color.hue;
                  }));
}

int32_t PELMIX_StartAudioCapture(PELMIX_CaptureCallback callback, int32_t bitsPerSample,
                                 int32_t samplesPerSecond, int32_t blockLength, uint32_t user) {
  constexpr int32_t kSampleLength = sizeof(int16_t);
  // blockLength is in bytes and a sample takes two: 640 bytes make 320 samples. A single byte
  // makes none and is refused below, as is a count that does not fit the 16 bits it is cast to.
  const int32_t samples = blockLength / kSampleLength;
  if (callback == nullptr || bitsPerSample != 8 * kSampleLength || samplesPerSecond < 1 || samples < 1 ||
      samples > UINT16_MAX || Microphone::IsInsideCallback()) {
    return 0;
  }
  return Guarded([&] {
    const std::lock_guard lock(player.captureMutex);
    // One capture at a time for the whole process: a second start fails and leaves the first
    // running.
    if (player.microphone) return false;
    auto microphone =
        std::make_unique<Microphone>(samplesPerSecond, static_cast<uint16_t>(samples), callback, user);
    // A microphone that did not open is destroyed with the local pointer, so a later start can try
    // again.
    if (microphone->IsOpen()) player.microphone = std::move(microphone);
    return player.microphone != nullptr;
  });
}

int32_t PELMIX_StopAudioCapture() {
  // Tested before the mutex is taken, as in PELMIX_StartAudioCapture, so a call from inside the
  // callback never waits for a thread that is stopping the capture.
  if (Microphone::IsInsideCallback()) return 0;
  const std::lock_guard lock(player.captureMutex);
  // The microphone is destroyed at the end of this statement, still under the lock, so a start on
  // another thread waits until it is gone. Gives 0 when nothing was being captured.
  return std::exchange(player.microphone, nullptr) != nullptr;
}
