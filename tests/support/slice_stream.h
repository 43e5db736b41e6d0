// The simulated peer's reliable UDP, kept plain: a fixed window, one acknowledgement for each slice. It owns
// no socket. One thread at a time.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "support/cloud_wire.h"

namespace sim {

class SliceStream {
 public:
  using Output = std::function<void(const std::string&)>;

  SliceStream(Output sendSlice, Output deliver)
      : sendSlice_(std::move(sendSlice)), deliver_(std::move(deliver)) {}

  void Write(std::string_view message);
  // Slices that are not acknowledged yet.
  size_t Backlog() const { return outgoing_.size(); }
  uint64_t BytesAcknowledged() const { return acknowledged_; }

  void Receive(const Wire& slice);
  // Sends what is new or overdue.
  void Flush();
  void Reset();

 private:
  using Clock = std::chrono::steady_clock;
  struct Outgoing {
    std::string slice;
    Clock::time_point due{};
    bool hurried = false;
  };

  void NoteAck(uint32_t first, uint32_t count);

  Output sendSlice_;
  Output deliver_;
  std::map<uint32_t, Outgoing> outgoing_;
  uint32_t nextOut_ = 0;
  uint64_t acknowledged_ = 0;
  std::map<uint32_t, std::string> early_;
  uint32_t nextIn_ = 0;
};

}  // namespace sim
