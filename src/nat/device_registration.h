// The device role's line to the NAT server: keeps its UUID registered and hears who wants to connect. One
// thread gives it its events; any thread may ask IsRegistered.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "nat/event_io_thread.h"
#include "nat/messages.h"
#include "nat/nat_type.h"

namespace TQ_QUARVEL {

class DeviceRegistration final : public CEventContext {
 public:
  using RequestHandler = std::function<void(const ConnectRequest&)>;

  DeviceRegistration(std::shared_ptr<DatagramSink> socket, UdpAddress server, std::string uuid,
                     NatType natType, RequestHandler onRequest);

  void OnDatagram(const Datagram& datagram, NatTime now) override;
  void OnEvent(NatTime now) override;
  bool IsFinished() const override { return false; }

  // From the first answer until seven requests in a row have gone without one.
  bool IsRegistered() const { return registered_; }

 private:
  const std::shared_ptr<DatagramSink> socket_;
  const UdpAddress server_;
  const std::string uuid_;
  const NatType natType_;
  const RequestHandler onRequest_;

  std::optional<NatTime> cycleStart_;  // the last request, or its answer
  uint32_t unanswered_ = 0;
  std::atomic<bool> registered_ = false;
};

}  // namespace TQ_QUARVEL
