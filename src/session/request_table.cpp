#include "session/request_table.h"

#include <algorithm>
#include <iterator>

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

std::vector<RequestChannelPtr> RequestTable::Fitting(const PacketHeader& reply) {
  const std::lock_guard lock(mutex_);
  DropExpired();
  std::vector<RequestChannelPtr> fitting;
  std::ranges::copy_if(waiting_, std::back_inserter(fitting), [&](const RequestChannelPtr& channel) {
    return channel->FitOf(reply) != CDvrRequestChannel::Fit::kNone;
  });
  return fitting;
}

void RequestTable::Deliver(const Packet& packet) {
  const std::vector<RequestChannelPtr> fitting = Fitting(packet.header);
  const auto best = std::ranges::max_element(
      fitting, {}, [&](const RequestChannelPtr& channel) { return channel->FitOf(packet.header); });
  for (const RequestChannelPtr& channel : fitting) {
    channel == *best ? channel->OnAnswer(packet) : channel->OnAnswerToAnother(packet);
  }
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
