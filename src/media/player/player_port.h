// One port of the player: a stream or a file, the window it plays into and the application's callbacks.
//
// Any thread may call anything, also from inside a callback. Every operation is false (or 0) when the port is
// not open, the player lacks a function or a call fails; none touches the last error.
//
// Close, CloseFile and dropping the last reference wait for the player's threads, which may be inside an
// application callback: hold no lock there that an export takes.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "media/player/picture_watch.h"
#include "media/player/player_library.h"
#include "quarvel/play.h"
#include "runtime/bytes.h"
#include "runtime/callback_gate.h"
#include "runtime/user_callback.h"

namespace TQ_QUARVEL {

struct PictureColor {
  int32_t brightness = 0;
  int32_t contrast = 0;
  int32_t saturation = 0;
  int32_t hue = 0;
};

// Made with std::make_shared, and opened once.
class CPlayerPort : public std::enable_shared_from_this<CPlayerPort> {
 public:
  // The application's callbacks receive the owner's handle: that of the live view, playback or local file.
  // Without a player, every open fails.
  explicit CPlayerPort(int32_t handle, std::shared_ptr<PlayerLibrary> player = PlayerLibrary::Acquire());
  ~CPlayerPort();

  int32_t Handle() const { return handle_; }
  // What the application's callbacks pass through; it lasts as long as one of them runs.
  std::weak_ptr<CallbackGate> Gate() { return std::shared_ptr<CallbackGate>(shared_from_this(), &gate_); }
  VELTRA_WINDOW Window() const;
  // The length in seconds that a playback stream was opened with.
  uint32_t Span() const;

  bool OpenStream(VELTRA_WINDOW window);
  bool OpenPlayBackStream(VELTRA_WINDOW window, uint32_t spanSeconds);
  bool OpenFile(const char* fileName, VELTRA_WINDOW window, VELTRA_DrawCallback onDraw, VELTRA_USER user);
  bool Close();
  // When it fails, the port stays open.
  bool CloseFile();

  // False when the player took none of the bytes. A playback stream does that whenever it has enough ahead:
  // offer the same bytes again later. A stream that shows no picture for long is traced, once.
  bool InputData(ByteView data);
  // Says that a playback stream ends here. A player that takes this refuses all input, this included, until
  // it has shown the last picture; one that does not know it gives the same answer every time.
  bool InputEnd();
  bool ResetBuffer();

  // Normal speed; ends a pause.
  bool Play();
  // While paused, the picture is redrawn every 100 ms.
  bool Pause(bool pause);
  // Normal speed, then as many steps faster or slower.
  bool SetSpeed(bool fast, int32_t steps);
  // An action of enum VELTRA_LocalPlayAction, with at most 4 steps.
  bool PlayControl(int32_t action, int32_t steps);

  // The position in a local file.
  float GetPlayPos() const;
  bool SetPlayPos(float position);
  // Seconds played, as a share of the span.
  float GetPlayPosByPlayedTime() const;
  // Seconds from the start to the current picture's time, as a share of the span; never below 0.
  float GetPlayPosByTime(const VELTRA_SystemTime& start) const;

  // Each of these four is false when the sound or recording is in that state already.
  bool OpenSound();
  bool CloseSound();
  bool StartRecord(const char* fileName, int32_t recordType);
  bool StopRecord();

  bool CatchPic(const char* fileName);
  bool GetColor(uint32_t region, PictureColor& color) const;
  bool SetColor(uint32_t region, const PictureColor& color);

  bool SetFileEndCallBack(VELTRA_FileEndCallback callback, VELTRA_USER user);
  bool SetInfoFrameCallBack(VELTRA_InfoFrameCallback callback, VELTRA_USER user);

 private:
  static constexpr int32_t kNoPort = -1;

  class RefreshThread;

  // The player carries only 32-bit user words, so it gets the handle and the port keeps the application's.
  static void OnDraw(int32_t number, void* deviceContext, uint32_t handle);
  static void OnFileEnd(int32_t number, uint32_t handle);
  static void OnInfoFrame(int32_t number, int32_t type, const uint8_t* data, int32_t length, uint32_t handle);

  template <typename Function, typename... Arguments>
  static void Dispatch(int32_t number, uint32_t handle, UserCallback<Function> CPlayerPort::*slot,
                       Arguments... arguments);
  template <typename Function, typename Setter, typename Dispatcher>
  bool SetCallback(UserCallback<Function>& slot, UserCallback<Function> callback,
                   Setter PlayerLibrary::*setter, Dispatcher dispatcher);
  // Calls the player with the port's number and the arguments.
  template <typename Function, typename... Arguments>
  auto Call(Function PlayerLibrary::*function, Arguments... arguments) const;
  // Calls the player to bring the state to the wanted one, unless it is there already.
  template <typename Function, typename... Arguments>
  bool Switch(bool& state, bool wanted, Function PlayerLibrary::*function, Arguments... arguments);

  bool TakePort();
  bool OpenStreamInMode(VELTRA_WINDOW window, PELMIX_StreamMode mode);
  bool StartPlaying(VELTRA_WINDOW window);
  int32_t BeginClosing();
  bool EndClosing(int32_t number);
  void EndRefreshing();
  float ShareOfSpan(int64_t seconds) const;

  const int32_t handle_;
  const std::shared_ptr<PlayerLibrary> player_;

  // Held over calls into the player, so that none meets a number that has been given back. Recursive, since a
  // player may call back from within a call.
  mutable std::recursive_mutex mutex_;
  int32_t number_ = kNoPort;
  bool isFile_ = false;
  bool soundOn_ = false;
  bool recordOn_ = false;
  VELTRA_WINDOW window_ = 0;
  uint32_t span_ = 0;
  bool picturesTold_ = false;  // the player calls OnDraw for each picture of the stream
  PictureWatch pictureWatch_{handle_};
  std::unique_ptr<RefreshThread> refreshThread_;

  CallbackGate gate_;
  std::mutex callbackMutex_;
  UserCallback<VELTRA_DrawCallback> onDraw_;
  UserCallback<VELTRA_FileEndCallback> onFileEnd_;
  UserCallback<VELTRA_InfoFrameCallback> onInfoFrame_;
};

}  // namespace TQ_QUARVEL
