// A simulated recorder that serves every kind of stream unasked by the test, and now and then resets, stalls
// or talks nonsense instead. Any thread may call it.
//
// Whenever it leaves a request without an answer it soon drops the session too, so that nobody sits out one
// of the library's long waits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "e2e/stress/dice.h"
#include "support/recorder.h"

namespace e2e {

class UnrulyDevice {
 public:
  static constexpr int kChannels = 64;

  // A `steady` one never misbehaves.
  UnrulyDevice(uint32_t seed, bool steady);

  // What each channel shows and has recorded.
  static const std::string& Footage();
  // The name of the one file that a channel has.
  static std::string FileName(int32_t channel);

  bool IsSteady() const { return steady_; }
  const char* Address() const { return recorder_.Address(); }
  uint16_t Port() const { return recorder_.Port(); }

  // Both give null when nobody listens there.
  sim::ConnectionPtr CallAlarmCentre(uint16_t port);
  sim::ConnectionPtr Register(uint16_t port, const std::string& deviceId);

 private:
  enum class Fault { kReset, kClose, kStall, kSilence, kRefusal, kEcho, kBadBody, kBadBytes, kCount };

  bool Misbehaves(size_t oneIn) { return !steady_ && dice_.OneIn(oneIn); }
  void Receive(const sim::Request& request);
  void Misbehave(const sim::Request& request);
  void Serve(const sim::Request& request);
  void ServeRecording(const sim::Request& request);
  void Push(const sim::ConnectionPtr& link, sim::Packet header, bool endMark = false);
  std::string Nonsense();

  const bool steady_;
  Dice dice_;  // the recorder's thread alone uses it
  sim::Recorder recorder_;
};

}  // namespace e2e
