// The words in which a family's file states its rows; docs/adding-a-record.md walks through them.
//
//   table.Add(QUARVEL_ROW(VELTRA_CMD_NET_DNS, VELTRA_NetDNSConfig).Config("NetWork.NetDNS"));
//   table.Add(QUARVEL_ROW(VELTRA_CMD_RECORD, VELTRA_RecordConfig).Config("Record").PerChannel());
//
// The order of the calls does not matter. Names must be literals. A builder belongs to one thread.
#pragma once

#include <optional>
#include <type_traits>

#include "config/command_row.h"
#include "config/record_layout.h"
#include "config/replies/record_reader.h"
#include "config/requests/record_writer.h"
#include "exchange/codec.h"

// A row whose record goes through its Exchange overload, or through the codec given as a third argument.
// Either takes (json, record&) or, if it needs counts or the channel, (json, record&, const CommandCall&).
#define QUARVEL_ROW(command, Record, ...) \
  ::TQ_QUARVEL::RowBuilder(command, #command, #Record, ::TQ_QUARVEL::LayoutOf<Record>(__VA_ARGS__))

// A row whose record has no codec: only ReadWith and WriteWith move its bytes.
#define QUARVEL_ROW_BY_HAND(command, Record) \
  ::TQ_QUARVEL::RowBuilder(command, #command, #Record, {}).Size(sizeof(Record))

// A row without a record: any size is accepted, and only ReadWith and WriteWith move bytes.
#define QUARVEL_RAW_ROW(command) ::TQ_QUARVEL::RowBuilder(command, #command, {}, {})

namespace TQ_QUARVEL {

template <typename Record, typename Codec>
RecordLayout LayoutOf(Codec codec) {
  static_assert(std::is_trivially_copyable_v<Record>);
  const auto typed = [codec](CFieldExchanger json, uint8_t* bytes, [[maybe_unused]] const CommandCall& call) {
    Record& record = *reinterpret_cast<Record*>(bytes);
    if constexpr (std::is_invocable_v<Codec, CFieldExchanger, Record&, const CommandCall&>) {
      codec(json, record, call);
    } else {
      codec(json, record);
    }
  };
  return {.recordSize = sizeof(Record), .codec = typed};
}

template <typename Record>
RecordLayout LayoutOf() {
  return LayoutOf<Record>([](CFieldExchanger json, Record& record, [[maybe_unused]] const CommandCall& call) {
    if constexpr (requires { Exchange(json, record, call); }) {
      Exchange(json, record, call);
    } else {
      Exchange(json, record);
    }
  });
}

class RowBuilder {
 public:
  RowBuilder(int32_t command, std::string_view constant, std::string_view recordType, RecordLayout layout);

  // Names and messages. One of these at least.

  // Read with message 1042 and written with 1040.
  RowBuilder& Config(std::string_view name);
  // Read with 1360; a success reports the caller's own size. Without Set, a set counts as unknown.
  RowBuilder& Ability(std::string_view name);
  // Only read: a set goes out without a body, under the same message id or the one given.
  RowBuilder& Information(std::string_view name);
  RowBuilder& Query(std::string_view name, MessageId getId, std::optional<MessageId> setId = {});
  // Only written: a get goes out under the same message id and takes no reply.
  RowBuilder& Operation(std::string_view name, MessageId id);
  // One direction alone.
  RowBuilder& Get(std::string_view name, MessageId id);
  RowBuilder& Set(std::string_view name, MessageId id);
  // Several requests; the row only describes the command.
  RowBuilder& Composite(bool writable);

  // Shape. Without one of these the buffer is one record, whatever the channel.

  // One record under a suffixed name, or for channel -1 the list.
  RowBuilder& PerChannel(ListForm list = {});
  // The list, whatever the channel.
  RowBuilder& List(ListForm list = {});
  // The row's record is one item of a series of replies; see SeriesReader.
  RowBuilder& Series(std::string_view replyName, size_t slots);
  // In place of what the shape implies: a suffix for PerChannel, none for the others.
  RowBuilder& Named(Naming naming);

  // The caller's size, where it is not that of the shape.

  RowBuilder& Size(size_t size) { return Sizes(size, size); }
  RowBuilder& Sizes(size_t oneChannel, size_t allChannels);
  RowBuilder& SizeAtLeast(size_t size);
  // The excess is Count::kTail.
  RowBuilder& SizeMoreThan(size_t size);
  RowBuilder& AnySize() { return SizeAtLeast(0); }

  // Reading; see ReadOptions.

  RowBuilder& ReplyName(std::string_view name);
  RowBuilder& ChannelFromList();
  RowBuilder& OnlyOnSuccess();
  RowBuilder& RecordDecides();
  RowBuilder& Returns(size_t size);
  // Runs after every reply, also one without a record.
  RowBuilder& AfterRead(void (*step)(CommandAnswer&, const CommandCall&));
  RowBuilder& ReadWith(ReplyReader reader);
  // The body of the get, in place of the name alone.
  RowBuilder& AskWith(RequestWriter writer);

  // Writing; see WriteOptions.

  RowBuilder& NoOption();
  RowBuilder& BareNameInSet();
  RowBuilder& NoEnvelope();
  RowBuilder& Acknowledged(Acknowledgement acknowledgement);
  RowBuilder& MayBeEmpty();
  RowBuilder& WriteWith(RequestWriter writer);

  // Refusals.

  // VELTRA_ERROR_NOT_SUPPORTED on firmware built before the base date.
  RowBuilder& NeedsRecentFirmware();
  RowBuilder& GetGate(CommandGate gate);
  RowBuilder& SetGate(CommandGate gate);
  RowBuilder& Gate(CommandGate gate) { return GetGate(gate).SetGate(gate); }

  CommandRow Build() const;

 private:
  enum class Use { kAbsent, kWithoutRecord, kWithRecord };

  SizeRule ShapeSize() const;

  CommandRow row_;
  RecordLayout layout_;
  GetRule get_;
  SetRule set_;
  Use getUse_ = Use::kAbsent;
  Use setUse_ = Use::kAbsent;
  ReadOptions reading_;
  WriteOptions writing_;
  std::optional<SizeRule> size_;
  std::optional<Naming> naming_;
};

// A row for a request that has no command id: a step of a larger command, or the work of an export.
template <typename Record, typename... Codec>
RowBuilder UnlistedRow(Codec... codec) {
  return RowBuilder(0, {}, {}, LayoutOf<Record>(codec...));
}

// Gates that several families need.

// VELTRA_ERROR_BAD_ARGUMENT unless the channel is -1.
int32_t OnlyAllChannels(const CommandCall& call);
// VELTRA_ERROR_BAD_ARGUMENT unless the channel is 0.
int32_t OnlyChannelZero(const CommandCall& call);
// VELTRA_ERROR_DEVICE_UNKNOWN when every channel of the device is a video input.
int32_t HasDigitalChannels(const CommandCall& call);

}  // namespace TQ_QUARVEL
