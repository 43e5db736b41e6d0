#include "session/request_table.h"

namespace TQ_QUARVEL {

bool RequestTable::Open(const RequestChannelPtr& channel, const Request& request, const Sender& send) {
  const std::lock_guard lock(mutex_);
  if (shut_) return false;
  DropExpired();
  const bool numbered = request.route != ReplyRoute::kControl;
  const uint32_t sequence = numbered ? channel->Number(requestCounter_) : request.header.sequence;
  waiting_.push_back(channel);
  if (!send(sequence)) {
    waiting_.pop_back();
    return false;
  }
  if (numbered) ++requestCounter_;
  return true;
}

void RequestTable::Remove(const CDvrChannel& channel) {
  const std::lock_guard lock(mutex_);
  std::erase_if(waiting_, [&](const RequestChannelPtr& filed) { return filed.get() == &channel; });
}

RequestChannelPtr RequestTable::Find(const PacketHeader& reply) {
  const std::lock_guard lock(mutex_);
  DropExpired();
  RequestChannelPtr best;
  auto bestFit = CDvrRequestChannel::Fit::kNone;
  for (const RequestChannelPtr& channel : waiting_) {
    if (const auto fit = channel->FitOf(reply); fit > bestFit) {
      best = channel;
      bestFit = fit;
    }
  }
  return best;
}

void RequestTable::Shut() {
  std::vector<RequestChannelPtr> abandoned;
  {
    const std::lock_guard lock(mutex_);
    shut_ = true;
    abandoned.swap(waiting_);
  }
  for (const RequestChannelPtr& channel : abandoned) channel->Abandon();
}

// Nobody closes a posted request whose answer never comes.
void RequestTable::DropExpired() {
  const auto now = Clock::now();
  std::erase_if(waiting_, [now](const RequestChannelPtr& channel) { return channel->IsExpired(now); });
}

}  // namespace TQ_QUARVEL
