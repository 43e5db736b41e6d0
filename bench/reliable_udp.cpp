// Reliable UDP over a simulated link that delays and loses datagrams, beside what its window allows.
#include <future>

#include "benchmarks.h"
#include "harness/bare_socket.h"
#include "harness/measure.h"
#include "harness/recorder_process.h"
#include "harness/require.h"
#include "nat/qz_nat.h"
#include "runtime/event.h"
#include "support/cloud.h"
#include "support/noise.h"

namespace bench {
namespace {

using namespace TQ_QUARVEL;

constexpr char kUuid[] = "device";
constexpr sim::Duration kLatency{10};  // each way
constexpr double kWindowBytes = 58 * 1388;
constexpr double kCeiling = kWindowBytes / std::chrono::duration<double>(2 * kLatency).count() / kMillion;
constexpr Unit kUnit{" MB/s", 2};

struct Case {
  int lossPercent;
  size_t messages;  // a few seconds' worth
};

constexpr Case kCases[] = {{0, 768}, {1, 768}, {5, 256}};

// A connection to a simulated device, whose own end is a TCP socket.
class Link {
 public:
  explicit Link(int lossPercent) : cloud_({.faults = {.loss = lossPercent / 100.0, .latency = kLatency}}) {
    cloud_.AddDevice(kUuid, listener_.Port());
    const NatCallbacks callbacks{.data = [this](int32_t, ByteView message) { return OnData(message); },
                                 .writable = [this](int32_t) { writable_.Post(); }};
    Require(qz_nat_init({.serverAddress = cloud_.Address(), .callbacks = callbacks}) == kNatOk, "a start");
    id_ = qz_nat_connect(kUuid);
    Require(id_ > 0, "a connection through the cloud");
    device_.emplace(listener_.Accept());
  }

  ~Link() { qz_nat_cleanup(); }

  // Both return what arrived at the other end.
  std::string ToDevice(std::string_view bytes) {
    auto arrived = std::async(std::launch::async, [this, size = bytes.size()] {
      std::string got(size, '\0');
      for (size_t at = 0; at < size;) at += device_->Read(std::span(got).subspan(at));
      return got;
    });
    while (!bytes.empty()) {
      const int32_t taken = qz_nat_send(id_, AsBytes(bytes.substr(0, kBodySize)));
      Require(taken >= 0, "the connection to last");
      if (taken == 0) writable_.Wait();
      bytes.remove_prefix(taken);
    }
    return arrived.get();
  }

  std::string FromDevice(std::string_view bytes) {
    expected_ = bytes.size();
    device_->Write(bytes);
    Require(complete_.Wait(), "all that the device sent");
    return received_;
  }

 private:
  size_t OnData(ByteView message) {
    received_ += AsText(message);
    if (received_.size() == expected_) complete_.Set();
    return message.size();
  }

  sim::Cloud cloud_;
  BareListener listener_;
  std::optional<BareSocket> device_;
  int32_t id_ = 0;
  OsSemaphore writable_;
  std::atomic<size_t> expected_ = 0;
  std::string received_;
  sim::Event complete_;
};

}  // namespace

void ReliableUdp() {
  for (const Case& each : kCases) {
    Link link(each.lossPercent);
    const std::string bytes = sim::Noise(each.messages * kBodySize);
    const auto report = [&](const char* direction, std::string (Link::*transfer)(std::string_view)) {
      const Meter meter;
      Require((link.*transfer)(bytes) == bytes, "the very bytes that were sent");
      Report("Reliable UDP, " + std::to_string(each.lossPercent) + " % loss, " + direction,
             {static_cast<double>(bytes.size()) / kMillion / meter.Read().seconds, kCeiling}, kUnit);
    };
    report("sending", &Link::ToDevice);
    report("receiving", &Link::FromDevice);
  }
}

}  // namespace bench
