// A request to a device, and the ways to send it and wait for its answer. Any thread may call; any number of
// requests may wait on one device. session/requests/ builds the requests of the operations.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/clock.h"
#include "runtime/result.h"
#include "session/channel.h"
#include "transport/packet.h"

namespace TQ_QUARVEL {

// How an answer finds its request.
enum class ReplyRoute {
  kControl,  // by message id alone, the oldest request first; such a request carries no number
  kConfig,   // a set or a command; this and all below go by the request's number
  kQuery,
  kPreparedQuery,  // a query in the application's own words; it goes out with its number less one
  kFileSearch,
  kLogSearch,
  kFileSearchByTime,
  kNetSearch,
  kCalendarSearch,
};

struct Request {
  // The session id, the body length and a numbered request's sequence are filled in when it is sent.
  PacketHeader header;
  std::string body;
  ReplyRoute route = ReplyRoute::kControl;
  // Whether a relayed session sends it behind the relay prefix.
  bool relayable = false;
};

// Takes one packet of an answer on the delivery thread, and says whether the answer is now complete. It must
// not block or call the application. It never runs after the wait, so it may use the caller's stack.
using AnswerHandler = std::function<bool(const Packet& packet)>;

// Files the request, sends it (on the command connection unless `via` names another) and waits until the
// handler has all of the answer. 0; VELTRA_ERROR_OPEN_CHANNEL when it could not be sent; VELTRA_ERROR_TIMEOUT
// when the time ran out or the session ended. On the delivery thread no answer can arrive: there it acts as
// PostRequest and times out at once.
int32_t RequestAndWait(const DevicePtr& device, const Request& request, Milliseconds wait,
                       AnswerHandler handler, ISocketInterface* via = nullptr);

// The same for an answer of one packet: its body.
Result<std::string> RequestAnswer(const DevicePtr& device, const Request& request, Milliseconds wait,
                                  ISocketInterface* via = nullptr);

// The "Ret" of a control request's answer. An empty answer is kRetOk; an unreadable one fails with
// VELTRA_ERROR_BAD_REPLY.
Result<int32_t> RetOfAnswer(std::string_view answer);

// Sends and waits for a control request of whose answer only that counts.
Result<int32_t> RequestRet(const DevicePtr& device, const Request& request, Milliseconds wait);

// 0 when that "Ret" is kRetOk, otherwise the error code.
int32_t RequestOutcome(const DevicePtr& device, const Request& request, Milliseconds wait);

// Sends without waiting. For up to `linger` the request stays filed and swallows its answer, which a later
// request of the same kind would otherwise take for its own. False when it could not be sent.
bool PostRequest(const DevicePtr& device, const Request& request, Milliseconds linger);

}  // namespace TQ_QUARVEL
