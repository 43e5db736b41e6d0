#include "config/row_builder.h"

#include "quarvel/errors.h"

namespace TQ_QUARVEL {

RowBuilder::RowBuilder(int32_t command, std::string_view constant, std::string_view recordType,
                       RecordLayout layout)
    : row_{.command = command, .constant = constant, .recordType = recordType}, layout_(std::move(layout)) {}

RowBuilder& RowBuilder::Config(std::string_view name) {
  return Get(name, MessageId::kConfigGet).Set(name, MessageId::kConfigSet);
}

RowBuilder& RowBuilder::Ability(std::string_view name) {
  reading_.returnsBufferSize = true;
  return Get(name, MessageId::kAbilityGet);
}

RowBuilder& RowBuilder::Information(std::string_view name) { return Query(name, MessageId::kSystemInfo); }

RowBuilder& RowBuilder::Query(std::string_view name, MessageId getId, std::optional<MessageId> setId) {
  Get(name, getId).Set(name, setId.value_or(getId));
  setUse_ = Use::kWithoutRecord;
  return *this;
}

RowBuilder& RowBuilder::Operation(std::string_view name, MessageId id) {
  Get(name, id).Set(name, id);
  getUse_ = Use::kWithoutRecord;
  return *this;
}

RowBuilder& RowBuilder::Get(std::string_view name, MessageId id) {
  get_.name = name;
  get_.messageId = id;
  getUse_ = Use::kWithRecord;
  return *this;
}

RowBuilder& RowBuilder::Set(std::string_view name, MessageId id) {
  set_.name = name;
  set_.messageId = id;
  setUse_ = Use::kWithRecord;
  return *this;
}

RowBuilder& RowBuilder::Composite(bool writable) {
  row_.composite = true;
  getUse_ = Use::kWithoutRecord;
  if (writable) setUse_ = Use::kWithoutRecord;
  return *this;
}

RowBuilder& RowBuilder::PerChannel(ListForm list) {
  List(list);
  layout_.shape = RecordLayout::Shape::kPerChannel;
  row_.perChannel = true;
  return *this;
}

RowBuilder& RowBuilder::List(ListForm list) {
  layout_.shape = RecordLayout::Shape::kList;
  layout_.list = list;
  row_.slots = list.slots;
  return *this;
}

RowBuilder& RowBuilder::Series(std::string_view replyName, size_t slots) {
  ReadWith(SeriesReader(layout_, replyName, slots)).Size(sizeof(int32_t) + slots * layout_.recordSize);
  row_.slots = slots;
  get_.series = true;
  return *this;
}

RowBuilder& RowBuilder::Named(Naming naming) {
  naming_ = naming;
  return *this;
}

RowBuilder& RowBuilder::Sizes(size_t oneChannel, size_t allChannels) {
  size_ = {SizeRule::Kind::kExactly, oneChannel, allChannels};
  return *this;
}

RowBuilder& RowBuilder::SizeAtLeast(size_t size) {
  size_ = {SizeRule::Kind::kAtLeast, size, size};
  return *this;
}

RowBuilder& RowBuilder::SizeMoreThan(size_t size) {
  size_ = {SizeRule::Kind::kMoreThan, size, size};
  return *this;
}

RowBuilder& RowBuilder::ReplyName(std::string_view name) {
  reading_.replyName = name;
  return *this;
}

RowBuilder& RowBuilder::ChannelFromList() {
  reading_.channelFromList = true;
  return *this;
}

RowBuilder& RowBuilder::OnlyOnSuccess() {
  reading_.onlyOnSuccess = true;
  return *this;
}

RowBuilder& RowBuilder::RecordDecides() {
  reading_.policy = RetPolicy::kRecordDecides;
  return *this;
}

RowBuilder& RowBuilder::Returns(size_t size) {
  reading_.returnedSize = size;
  return *this;
}

RowBuilder& RowBuilder::AfterRead(void (*step)(CommandAnswer&, const CommandCall&)) {
  reading_.afterRead = step;
  return *this;
}

RowBuilder& RowBuilder::ReadWith(ReplyReader reader) {
  get_.read = std::move(reader);
  return *this;
}

RowBuilder& RowBuilder::AskWith(RequestWriter writer) {
  get_.write = std::move(writer);
  return *this;
}

RowBuilder& RowBuilder::NoOption() {
  writing_.option = false;
  return *this;
}

RowBuilder& RowBuilder::BareNameInSet() {
  writing_.bareName = true;
  return *this;
}

RowBuilder& RowBuilder::NoEnvelope() {
  writing_.envelope = false;
  return *this;
}

RowBuilder& RowBuilder::Acknowledged(Acknowledgement acknowledgement) {
  set_.acknowledgement = acknowledgement;
  return *this;
}

RowBuilder& RowBuilder::MayBeEmpty() {
  set_.mayBeEmpty = true;
  return *this;
}

RowBuilder& RowBuilder::WriteWith(RequestWriter writer) {
  set_.write = std::move(writer);
  return *this;
}

RowBuilder& RowBuilder::NeedsRecentFirmware() {
  row_.needsRecentFirmware = true;
  return *this;
}

RowBuilder& RowBuilder::GetGate(CommandGate gate) {
  get_.gate = gate;
  return *this;
}

RowBuilder& RowBuilder::SetGate(CommandGate gate) {
  set_.gate = gate;
  return *this;
}

SizeRule RowBuilder::ShapeSize() const {
  if (!layout_.codec) return {SizeRule::Kind::kAtLeast, 0, 0};
  return {SizeRule::Kind::kExactly, layout_.Size({.channel = 0}), layout_.Size({.channel = kAllChannels})};
}

CommandRow RowBuilder::Build() const {
  CommandRow row = row_;
  row.size = size_.value_or(ShapeSize());
  row.naming = naming_.value_or(row.perChannel ? Naming::kSuffix : Naming::kPlain);

  if (getUse_ != Use::kAbsent) row.get = get_;
  if (setUse_ != Use::kAbsent) row.set = set_;
  if (!layout_.codec) return row;
  if (getUse_ == Use::kWithRecord && !get_.read) row.get->read = RecordReader(layout_, reading_);
  if (setUse_ == Use::kWithRecord && !set_.write) row.set->write = RecordWriter(layout_, writing_);
  return row;
}

int32_t OnlyAllChannels(const CommandCall& call) {
  return call.channel == kAllChannels ? VELTRA_OK : VELTRA_ERROR_BAD_ARGUMENT;
}

int32_t OnlyChannelZero(const CommandCall& call) {
  return call.channel == 0 ? VELTRA_OK : VELTRA_ERROR_BAD_ARGUMENT;
}

int32_t HasDigitalChannels(const CommandCall& call) {
  return call.device.channelCount != call.device.videoInputs ? VELTRA_OK : VELTRA_ERROR_DEVICE_UNKNOWN;
}

}  // namespace TQ_QUARVEL
