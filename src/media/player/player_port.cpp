/*
 * Runs one port of the player from open to close. An open takes a number from the player, enters
 * it in the port map and starts playing; Call then passes later operations on under mutex_, and
 * gives 0 once the number is gone. The other way, the player's callbacks bring number and handle
 * to Dispatch, which finds the port in the map and calls the application through the gate. Closing
 * takes the number out first, stops the player without the lock and frees the number last.
 */
#include "media/player/player_port.h"

#include <map>
#include <type_traits>
#include <utility>

#include "runtime/calendar.h"
#include "runtime/event.h"
#include "runtime/immortal.h"
#include "runtime/os_thread.h"

namespace TQ_QUARVEL {
namespace {

constexpr uint32_t kStreamBufferSize = 7'680'000;
constexpr int32_t kMostSpeedSteps = 4;
constexpr Milliseconds kRefreshInterval{100};

// The playing ports by their number, through which the player's callbacks find them.
class PlayerPortMap {
 public:
  void Enter(int32_t number, std::weak_ptr<CPlayerPort> port) {
    const std::lock_guard lock(mutex_);
    ports_[number] = std::move(port);
  }

  void Remove(int32_t number) {
    const std::lock_guard lock(mutex_);
    ports_.erase(number);
  }

  std::shared_ptr<CPlayerPort> Find(int32_t number) {
    const std::lock_guard lock(mutex_);
    const auto found = ports_.find(number);
    return found == ports_.end() ? nullptr : found->second.lock();
  }

 private:
  std::mutex mutex_;
  std::map<int32_t, std::weak_ptr<CPlayerPort>> ports_;
};

PlayerPortMap& Ports() {
  static Immortal<PlayerPortMap> ports;
  return *ports;
}

// Above 0 while the player's code is further up this thread's stack.
thread_local int dispatchDepth = 0;

void IgnoreFileIndex(int32_t /*number*/, uint32_t /*user*/) {}

}  // namespace

// Without a player the number never leaves kNoPort, so a null player_ is not touched. The lock is
// recursive, so callers that hold it already may come here.
template <typename Function, typename... Arguments>
auto CPlayerPort::Call(Function PlayerLibrary::*function, Arguments... arguments) const {
  using Answer = decltype((*player_.*function)(number_, arguments...));
  const std::lock_guard lock(mutex_);
  return number_ == kNoPort ? Answer{} : (*player_.*function)(number_, arguments...);
}

// Redraws a paused picture, which the window loses whenever it is covered.
class CPlayerPort::RefreshThread {
 public:
  explicit RefreshThread(std::weak_ptr<CPlayerPort> owner) {
    // The port is held only for the redraw and let go before the wait, so a paused port can be
    // dropped meanwhile. The thread shares the event, which therefore lasts as long as the thread
    // waits on it.
    thread_.Start("player-refresh", [owner = std::move(owner), stop = stop_] {
      do {
        if (const auto port = owner.lock()) port->Call(&PlayerLibrary::RefreshPlay);
      } while (!stop->Wait(kRefreshInterval));
    });
  }

  ~RefreshThread() { stop_->Set(); }

 private:
  const std::shared_ptr<COSEvent> stop_ = std::make_shared<COSEvent>();
  COSThread thread_;
};

CPlayerPort::CPlayerPort(int32_t handle, std::shared_ptr<PlayerLibrary> player)
    : handle_(handle), player_(std::move(player)) {}

CPlayerPort::~CPlayerPort() {
  // If CloseFile fails, it puts the number back, and Close then frees it regardless. A port that
  // is not open has no number, and both give up.
  if (!(isFile_ && CloseFile())) Close();
  // The last reference may go inside a callback, and dropping player_ must not unload the code to
  // which this thread returns.
  if (player_ && dispatchDepth > 0) player_->KeepLoaded();
}

VELTRA_WINDOW CPlayerPort::Window() const {
  const std::lock_guard lock(mutex_);
  return window_;
}

uint32_t CPlayerPort::Span() const {
  const std::lock_guard lock(mutex_);
  return span_;
}

bool CPlayerPort::TakePort() {
  // The number stays taken when a later step of an open fails, so a second open is refused.
  // Closing or the destructor gives it back.
  if (!player_ || number_ != kNoPort) return false;
  int32_t number = kNoPort;
  player_->GetPort(&number);
  if (number < 0) return false;
  number_ = number;
  return true;
}

bool CPlayerPort::StartPlaying(VELTRA_WINDOW window) {
  // Entered first, or the callback for the first picture could find nothing.
  Ports().Enter(number_, weak_from_this());
  if (!player_->Play(number_, window)) return false;
  window_ = window;
  return true;
}

bool CPlayerPort::OpenStreamInMode(VELTRA_WINDOW window, PELMIX_StreamMode mode) {
  const std::lock_guard lock(mutex_);
  if (!TakePort() || !player_->SetStreamOpenMode || !player_->Play) return false;
  const uint8_t header = 0;
  if (!player_->OpenStream(number_, &header, sizeof header, kStreamBufferSize)) return false;
  player_->SetStreamOpenMode(number_, mode);
  // Only the pictures that it draws tell whether the player can decode the stream.
  picturesTold_ = player_->RigisterDrawFun(number_, OnDraw, static_cast<uint32_t>(handle_));
  return StartPlaying(window);
}

bool CPlayerPort::OpenStream(VELTRA_WINDOW window) { return OpenStreamInMode(window, PELMIX_MODE_LIVE); }

bool CPlayerPort::OpenPlayBackStream(VELTRA_WINDOW window, uint32_t spanSeconds) {
  const std::lock_guard lock(mutex_);
  span_ = spanSeconds;
  return OpenStreamInMode(window, PELMIX_MODE_PLAYBACK);
}

bool CPlayerPort::OpenFile(const char* fileName, VELTRA_WINDOW window, VELTRA_DrawCallback onDraw,
                           VELTRA_USER user) {
  const std::lock_guard lock(mutex_);
  if (fileName == nullptr || !TakePort()) return false;
  // Set before the steps that can fail, so that the destructor tries CloseFile.
  isFile_ = true;
  if (!player_->OpenFile || !player_->SetFileRefCallBack || !player_->RigisterDrawFun || !player_->Play) {
    return false;
  }
  player_->SetFileRefCallBack(number_, IgnoreFileIndex, 0);
  if (!player_->OpenFile(number_, fileName)) return false;
  if (onDraw != nullptr && !SetCallback(onDraw_, {onDraw, user}, &PlayerLibrary::RigisterDrawFun, OnDraw)) {
    return false;
  }
  return StartPlaying(window);
}

// The closing calls wait for callbacks that may want the lock, so the number is taken out of the port first.
int32_t CPlayerPort::BeginClosing() {
  const std::lock_guard lock(mutex_);
  // Of two threads that close at once, one gets the number; the other gets kNoPort and leaves.
  return std::exchange(number_, kNoPort);
}

bool CPlayerPort::EndClosing(int32_t number) {
  // Must come before FreePort: afterwards the player may give the number to another port, whose
  // entry this would remove.
  Ports().Remove(number);
  gate_.Shut();
  EndRefreshing();
  if (dispatchDepth > 0) player_->KeepLoaded();
  player_->FreePort(number);
  return static_cast<bool>(player_->FreePort);
}

bool CPlayerPort::Close() {
  // Recording and sound are stopped through Call, which needs the number, so they come before it
  // is taken out.
  StopRecord();
  CloseSound();
  const int32_t number = BeginClosing();
  if (number == kNoPort) return false;
  const CallbackGate::Draining draining;
  player_->Stop(number);
  player_->CloseStream(number);
  // EndClosing stands first, so the number is freed even when the player lacks Stop or
  // CloseStream. The result says whether the functions exist, not whether they succeeded.
  return EndClosing(number) && player_->Stop && player_->CloseStream;
}

bool CPlayerPort::CloseFile() {
  if (!player_ || !player_->CloseFile || !player_->Stop) return false;
  CloseSound();
  const int32_t number = BeginClosing();
  if (number == kNoPort) return false;
  const CallbackGate::Draining draining;
  if (player_->CloseFile(number) && player_->Stop(number)) {
    EndClosing(number);
    return true;
  }
  // EndClosing has not run, so the map entry is still there, and the number makes the port usable
  // through Call again.
  const std::lock_guard lock(mutex_);
  number_ = number;
  return false;
}

bool CPlayerPort::InputData(ByteView data) {
  const std::lock_guard lock(mutex_);
  if (!Call(&PlayerLibrary::InputData, data.data(), static_cast<uint32_t>(data.size()))) return false;
  // Without draw callbacks the watch could not tell a stream that shows pictures from one that
  // does not. Refused bytes do not count.
  if (picturesTold_) pictureWatch_.OnInput(data.size(), Clock::now());
  return true;
}

bool CPlayerPort::InputEnd() {
  // A player that gives no meaning to empty input must still find a pointer that it can copy from.
  const uint8_t nothing = 0;
  return InputData({&nothing, 0});
}

bool CPlayerPort::ResetBuffer() {
  const std::lock_guard lock(mutex_);
  pictureWatch_.Restart();
  return Call(&PlayerLibrary::ResetBuffer, PELMIX_BUFFER_DECODED) &&
         Call(&PlayerLibrary::ResetBuffer, PELMIX_BUFFER_SOURCE) && Call(&PlayerLibrary::ResetSourceBuffer);
}

void CPlayerPort::EndRefreshing() {
  std::unique_ptr<RefreshThread> ending;  // joined once the lock is left, since it takes the lock
  const std::lock_guard lock(mutex_);
  ending = std::move(refreshThread_);
}

bool CPlayerPort::Play() {
  if (!Call(&PlayerLibrary::Play, Window())) return false;
  EndRefreshing();
  return true;
}

bool CPlayerPort::Pause(bool pause) {
  // Declared before the lock, hence destroyed after it: joining the thread under the lock could
  // wait for a redraw that wants the same lock.
  std::unique_ptr<RefreshThread> ending;
  const std::lock_guard lock(mutex_);
  if (!Call(&PlayerLibrary::Pause, uint32_t{pause})) return false;
  // Otherwise 7 s of input and a pause of 20 s would count as 27 s without a picture and be
  // traced.
  pictureWatch_.Restart();
  if (!pause) {
    ending = std::move(refreshThread_);
  } else if (!refreshThread_) {
    refreshThread_ = std::make_unique<RefreshThread>(weak_from_this());
  }
  return true;
}

bool CPlayerPort::SetSpeed(bool fast, int32_t steps) {
  // Starts from normal speed, so steps do not add up over calls: 2 steps asked for twice give 2,
  // not 4. A failing step ends the loop and leaves the speed reached so far.
  bool done = Play();
  for (int32_t step = 0; done && step < steps; ++step) {
    done = fast ? Call(&PlayerLibrary::Fast) : Call(&PlayerLibrary::Slow);
  }
  return done;
}

bool CPlayerPort::PlayControl(int32_t action, int32_t steps) {
  if (!player_ || !player_->Pause || !player_->Play || !player_->Fast || !player_->Slow) return false;
  switch (action) {
    case VELTRA_LOCAL_PLAY_PAUSE: return Pause(true);
    case VELTRA_LOCAL_PLAY_CONTINUE: return Pause(false);
    case VELTRA_LOCAL_PLAY_FAST:
    case VELTRA_LOCAL_PLAY_SLOW:
      if (steps > kMostSpeedSteps || (steps > 0 && Window() == 0)) return false;
      return SetSpeed(action == VELTRA_LOCAL_PLAY_FAST, steps);
    default: return false;
  }
}

float CPlayerPort::GetPlayPos() const {
  return player_ && player_->GetPlayedTime ? Call(&PlayerLibrary::GetPlayPos) : 0.0F;
}

bool CPlayerPort::SetPlayPos(float position) { return Call(&PlayerLibrary::SetPlayPos, position); }

float CPlayerPort::ShareOfSpan(int64_t seconds) const {
  const uint32_t span = Span();
  // 900 s of a span of 3600 s give 0.25. The span is 0 unless a playback stream set it, and then
  // the share is 0 instead of a division by zero.
  return span == 0 || seconds <= 0 ? 0.0F : static_cast<float>(seconds) / static_cast<float>(span);
}

float CPlayerPort::GetPlayPosByPlayedTime() const {
  return player_ && player_->GetPlayPos ? ShareOfSpan(Call(&PlayerLibrary::GetPlayedTime)) : 0.0F;
}

float CPlayerPort::GetPlayPosByTime(const VELTRA_SystemTime& start) const {
  // A closed port or a player without this function gives 0 too. With a start at 10:00:00, a
  // picture of 10:15:00 counts as 900 s.
  const int64_t stamp = Call(&PlayerLibrary::GetCurTimeStamp);
  if (stamp < 1) return 0.0F;
  // Both sides are wall-clock readings, like the span: a change of daylight saving between them counts as
  // the clock shows it.
  return ShareOfSpan(ToSeconds(DateTimeFromTime(stamp)) - ToSeconds(start));
}

template <typename Function, typename... Arguments>
bool CPlayerPort::Switch(bool& state, bool wanted, Function PlayerLibrary::*function,
                         Arguments... arguments) {
  const std::lock_guard lock(mutex_);
  // The state follows only a call that succeeded, so a failed stop can be tried again.
  if (state == wanted || !Call(function, arguments...)) return false;
  state = wanted;
  return true;
}

bool CPlayerPort::OpenSound() { return Switch(soundOn_, true, &PlayerLibrary::PlaySoundShare); }

bool CPlayerPort::CloseSound() { return Switch(soundOn_, false, &PlayerLibrary::StopSoundShare); }

bool CPlayerPort::StartRecord(const char* fileName, int32_t recordType) {
  return fileName != nullptr &&
         Switch(recordOn_, true, &PlayerLibrary::StartDataRecord, fileName, recordType);
}

bool CPlayerPort::StopRecord() { return Switch(recordOn_, false, &PlayerLibrary::StopDataRecord); }

bool CPlayerPort::CatchPic(const char* fileName) {
  return fileName != nullptr && Call(&PlayerLibrary::CatchPic, fileName, 0);
}

bool CPlayerPort::GetColor(uint32_t region, PictureColor& color) const {
  return Call(&PlayerLibrary::GetColor, region, &color.brightness, &color.contrast, &color.saturation,
              &color.hue);
}

bool CPlayerPort::SetColor(uint32_t region, const PictureColor& color) {
  return Call(&PlayerLibrary::SetColor, region, color.brightness, color.contrast, color.saturation,
              color.hue);
}

template <typename Function, typename Setter, typename Dispatcher>
bool CPlayerPort::SetCallback(UserCallback<Function>& slot, UserCallback<Function> callback,
                              Setter PlayerLibrary::*setter, Dispatcher dispatcher) {
  const auto swapIn = [&] {
    // Swapping twice restores the old callback, which waits in the parameter meanwhile. This mutex
    // covers just the swap, so that Dispatch can read the slot while the player is being called
    // below.
    const std::lock_guard lock(callbackMutex_);
    std::swap(slot, callback);
  };
  const std::lock_guard lock(mutex_);
  // Stored first: the player may call back at once.
  swapIn();
  if (Call(setter, dispatcher, static_cast<uint32_t>(handle_))) return true;
  swapIn();
  return false;
}

bool CPlayerPort::SetFileEndCallBack(VELTRA_FileEndCallback callback, VELTRA_USER user) {
  return SetCallback(onFileEnd_, {callback, user}, &PlayerLibrary::SetFileEndCallBack, OnFileEnd);
}

bool CPlayerPort::SetInfoFrameCallBack(VELTRA_InfoFrameCallback callback, VELTRA_USER user) {
  return SetCallback(onInfoFrame_, {callback, user}, &PlayerLibrary::SetInfoFrameCallBack, OnInfoFrame);
}

template <typename Function, typename... Arguments>
void CPlayerPort::Dispatch(int32_t number, uint32_t handle, UserCallback<Function> CPlayerPort::*slot,
                           Arguments... arguments) {
  // Lowered only after the port reference below is gone: if that was the last one, the destructor
  // runs here and must see a depth above 0.
  ++dispatchDepth;
  RunGuarded([&] {
    const std::shared_ptr<CPlayerPort> port = Ports().Find(number);
    // A late callback of a closed port may name a number that has been handed out again.
    if (!port || static_cast<uint32_t>(port->handle_) != handle) return;
    // Comes before the check for a callback, since a stream registers OnDraw without one.
    if constexpr (std::is_same_v<Function, VELTRA_DrawCallback>) port->pictureWatch_.OnPicture();
    std::unique_lock lock(port->callbackMutex_);
    // Copied and called without the lock, so that the application may set a new callback from
    // inside this one.
    const UserCallback<Function> callback = *port.*slot;
    lock.unlock();
    if (callback.function == nullptr) return;
    port->gate_.Pass([&] { callback.function(port->handle_, arguments..., callback.user); });
  });
  --dispatchDepth;
}

// These three handlers turn the player's argument order, with the handle last, into that of
// Dispatch. The application gets its handle first and its user word last.
void CPlayerPort::OnDraw(int32_t number, void* deviceContext, uint32_t handle) {
  Dispatch(number, handle, &CPlayerPort::onDraw_, deviceContext);
}

void CPlayerPort::OnFileEnd(int32_t number, uint32_t handle) {
  Dispatch(number, handle, &CPlayerPort::onFileEnd_);
}

void CPlayerPort::OnInfoFrame(int32_t number, int32_t type, const uint8_t* data, int32_t length,
                              uint32_t handle) {
  Dispatch(number, handle, &CPlayerPort::onInfoFrame_, type, data, length);
}

}  // namespace TQ_QUARVEL
