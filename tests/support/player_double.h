// A stand-in for the player that shows nothing, notes every call, and fails or calls back when told to.
// Where the real player is not built (sim::kRealPlayer), it lies beside the library under the player's name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// Safe from any thread. Ports are handed out from 0, the lowest free one first.
class PlayerDouble {
 public:
  // Loads it for the rest of the process, so that what it noted outlives the library's use of it.
  static PlayerDouble& Get();
  static std::string Path();

  // The calls since the last time this was asked, such as "Play(0, 77)"; pointers are left out.
  virtual std::vector<std::string> TakeCalls() = 0;
  // Everything that InputData has accepted for the port.
  virtual std::string Input(int32_t port) = 0;

  // Makes a function, named without its prefix, fail from now on, or work again.
  virtual void SetFailing(const std::string& function, bool failing = true) = 0;
  // What GetPlayedTime and GetCurTimeStamp give.
  virtual void SetTimes(uint32_t playedSeconds, int64_t timeStamp) = 0;

  // These call the port's callback, if it ever had one, on the calling thread.
  virtual void Draw(int32_t port, void* deviceContext) = 0;
  virtual void EndFile(int32_t port) = 0;
  virtual void DeliverInfo(int32_t port, int32_t type, const std::string& data) = 0;
  // False while no capture runs.
  virtual bool DeliverCapture(const std::string& samples) = 0;

 protected:
  ~PlayerDouble() = default;
};

}  // namespace sim
