// What the library knows about one command id. A row turns the caller's bytes into a request body and a
// reply body into the caller's bytes; it knows neither sessions nor sockets. Rows are made with
// config/row_builder.h and never change afterwards: any thread may use them.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "quarvel/base.h"
#include "quarvel/config.h"
#include "runtime/bytes.h"
#include "runtime/result.h"
#include "session/ret_codes.h"
#include "transport/message_id.h"

namespace TQ_QUARVEL {

inline constexpr int32_t kAllChannels = VELTRA_ALL_CHANNELS;

// What a request goes out with when its command has no message for that direction. No device answers it.
inline constexpr MessageId kNoMessage{0};

// What rows need to know of the device.
struct DeviceFacts {
  uint32_t sessionId = 0;
  int32_t deviceType = 0;
  int32_t channelCount = 0;  // As the login reply gave it, without the extra channels.
  int32_t videoInputs = 0;
  VELTRA_SystemTime buildTime{};
};

// How many elements of a list travel.
enum class Count {
  kChannels,
  kVideoInputs,
  kDigitalChannels,  // The channels less the video inputs.
  kTail,             // The bytes by which the caller's size exceeds the record.
  kSlots,            // All that the array holds.
};

// One get or set of a row.
struct CommandCall {
  DeviceFacts device;
  int32_t channel = kAllChannels;
  std::string_view baseName;
  std::string name;     // As it is sent, with its channel suffix.
  uint32_t option = 0;  // The "opt" that a set's channel number asked for.
  size_t size = 0;      // Of the caller's buffer.
  size_t tailSize = 0;

  // Never above the capacity.
  size_t Elements(Count count, size_t capacity) const;

  // That many elements of a record's array.
  template <typename Element, size_t N>
  std::span<Element> First(Element (&elements)[N], Count count) const {
    return {elements, Elements(count, N)};
  }
};

struct RequestBody {
  std::string bytes;
  bool relayable = true;      // False: the plain header is used even on a relayed session.
  uint8_t headerChannel = 0;  // The header's byte 12.
};

// What the replies to a get have brought so far.
struct CommandAnswer {
  static constexpr int32_t kSuccess = kRetOk;
  static constexpr int32_t kAccepted = 1;  // Ends a get well, but vouches for no record.
  static constexpr int32_t kUnreadable = kNoRet;

  bool EndsWell() const { return ret == kSuccess || ret == kAccepted; }

  int32_t ret = kUnreadable;  // One of the above, or the device's refusal.
  Bytes record;               // For the caller's buffer, whatever `ret` says.
  size_t returnedSize = 0;
  bool complete = true;  // False while further replies are to come.
};

// The record of an answer, or the array of them, once the answer has been given its size.
template <typename Record>
Record& RecordIn(CommandAnswer& answer) {
  assert(answer.record.size() >= sizeof(Record));
  return *reinterpret_cast<Record*>(answer.record.data());
}

// `input` is the caller's: it may be unaligned, and is only read.
using RequestWriter = std::function<Result<RequestBody>(ByteView input, const CommandCall&)>;
using ReplyReader = std::function<void(ByteView body, const CommandCall&, CommandAnswer&)>;
// 0, or the error with which the call is refused before anything is sent.
using CommandGate = int32_t (*)(const CommandCall&);

struct GetRule {
  MessageId messageId = kNoMessage;
  std::string_view name;
  RequestWriter write;  // None: the request is the name alone.
  ReplyReader read;     // None: no reply is taken, and the get runs into its time-out.
  CommandGate gate = nullptr;
  bool series = false;  // The reader decides which reply is the last.
};

enum class Acknowledgement {
  kRequired,
  kOptional,  // Waited for, but silence is success.
  kNone,      // Not waited for.
};

struct SetRule {
  MessageId messageId = kNoMessage;
  std::string_view name;
  RequestWriter write;  // None: the body is empty.
  CommandGate gate = nullptr;
  Acknowledgement acknowledgement = Acknowledgement::kRequired;
  bool mayBeEmpty = false;  // A caller's size of 0 is let through.
};

// The size that a caller must pass.
struct SizeRule {
  enum class Kind { kExactly, kAtLeast, kMoreThan };

  Kind kind = Kind::kAtLeast;
  size_t oneChannel = 0;
  size_t allChannels = 0;
};

// What the channel number does to the name.
enum class Naming {
  kPlain,
  kSuffix,           // "Record.[3]"; channels out of range become 0.
  kUnclampedSuffix,  // The same with any number.
  kChannelNumber,    // The number is the name.
};

struct CommandRow {
  int32_t command = 0;
  std::string_view constant;    // "VELTRA_CMD_RECORD"
  std::string_view recordType;  // "VELTRA_RecordConfig"; empty for raw bytes.
  size_t slots = 0;             // Of the array that stands for all channels; 0 when there is none.
  bool perChannel = false;      // One channel is one record.
  bool composite = false;       // Several requests, which Cdeviceconfig makes from rows without a command id.

  SizeRule size;
  Naming naming = Naming::kPlain;
  bool needsRecentFirmware = false;

  // A direction without a rule is treated as a command without a row.
  std::optional<GetRule> get;
  std::optional<SetRule> set;
};

// Check a caller's channel and size against the row and name the request. The row must have that direction.
Result<CommandCall> ResolveGet(const CommandRow& row, const DeviceFacts& device, int32_t channel,
                               size_t size);
Result<CommandCall> ResolveSet(const CommandRow& row, const DeviceFacts& device, int32_t channel,
                               size_t size);

// "Record" and 3 give "Record.[3]".
std::string SuffixedName(std::string_view name, int32_t channel);

}  // namespace TQ_QUARVEL
