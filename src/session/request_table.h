// The requests of one session that wait for their answers. Any thread may call.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "session/request_channel.h"

namespace TQ_QUARVEL {

class RequestTable {
 public:
  // Sends the request with the sequence it is given; must not block.
  using Sender = std::function<bool(uint32_t sequence)>;

  // Files the channel, then sends, so that requests wait in the order in which they went out. False, and
  // nothing filed, when it was not sent.
  bool Open(const RequestChannelPtr& channel, const Request& request, const Sender& send);
  void Remove(const CDvrChannel& channel);

  // Hands the packet to the request that it answers, if there is one.
  void Deliver(const Packet& packet);

  // Ends every wait and refuses further requests.
  void Shut();

 private:
  std::vector<RequestChannelPtr> Fitting(const PacketHeader& reply);
  void DropExpired();

  std::mutex mutex_;
  std::vector<RequestChannelPtr> waiting_;  // oldest first
  uint32_t requestCounter_ = 0;
  bool shut_ = false;
};

}  // namespace TQ_QUARVEL
