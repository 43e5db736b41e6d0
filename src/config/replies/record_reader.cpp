#include "config/replies/record_reader.h"

#include "exchange/envelope.h"
#include "session/ret_codes.h"

namespace TQ_QUARVEL {
namespace {

struct Member {
  CFieldExchanger json;
  bool present;  // The reply brought the record, or the list in which it belongs.
};

// Devices echo the name they were asked for. Some spell the channel their own way, or drop it.
Member FindMember(const ReplyEnvelope& reply, const RecordLayout& layout, const ReadOptions& options,
                  const CommandCall& call) {
  const auto named = [&reply](std::string_view name) { return Member{reply[name], reply[name].IsPresent()}; };
  if (!options.replyName.empty()) return named(options.replyName);

  if (const Member sent = named(call.name); sent.present && call.name != call.baseName) return sent;
  if (const Member numbered = named(SuffixedName(call.baseName, call.channel)); numbered.present) {
    return numbered;
  }

  const bool oneOfMany = layout.shape == RecordLayout::Shape::kPerChannel && !layout.IsList(call);
  if (!oneOfMany) return named(call.baseName);
  if (!options.channelFromList || call.channel < 0) return named(call.name);
  const Member list = named(call.baseName);
  return {list.json[static_cast<size_t>(call.channel)], list.present};
}

}  // namespace

int32_t ReplyOutcome(std::optional<int32_t> ret, bool recordPresent, RetPolicy policy) {
  const bool hasResult = ret.value_or(kNoRet) != kNoRet;
  if (recordPresent && (!hasResult || policy == RetPolicy::kRecordDecides)) return CommandAnswer::kSuccess;
  return hasResult && *ret != kRetUnusable ? *ret : CommandAnswer::kUnreadable;
}

ReplyReader RecordReader(RecordLayout layout, ReadOptions options) {
  return [layout = std::move(layout), options](ByteView body, const CommandCall& call,
                                               CommandAnswer& answer) {
    const ReplyEnvelope reply(AsText(body));
    const Member member = FindMember(reply, layout, options, call);
    answer.ret = ReplyOutcome(reply.Ret(), member.present, options.policy);

    answer.record.assign(layout.Size(call), 0);
    if (member.json.IsPresent() && (answer.ret == CommandAnswer::kSuccess || !options.onlyOnSuccess)) {
      layout.Exchange(member.json, answer.record, call);
    }
    if (options.afterRead) options.afterRead(answer, call);

    if (options.returnedSize && !layout.IsList(call)) answer.record.resize(*options.returnedSize);
    answer.returnedSize = answer.EndsWell() && options.returnsBufferSize ? call.size : answer.record.size();
  };
}

void ReadRawBody(ByteView body, const CommandCall&, CommandAnswer& answer) {
  answer.ret = CommandAnswer::kSuccess;
  answer.record.assign(body.begin(), body.end());
  answer.returnedSize = body.size();
}

void ReadRawBodyOrRefusal(ByteView body, const CommandCall& call, CommandAnswer& answer) {
  ReadRawBody(body, call, answer);
  answer.ret = ReplyOutcome(ReplyEnvelope(AsText(body)).Ret(), /*recordPresent=*/true, RetPolicy::kDecides);
}

ReplyReader SeriesReader(RecordLayout item, std::string_view replyName, size_t slots) {
  return [item = std::move(item), replyName, slots](ByteView body, const CommandCall& call,
                                                    CommandAnswer& answer) {
    using ItemCount = uint32_t;
    answer.record.resize(sizeof(ItemCount) + slots * item.recordSize);
    answer.ret = CommandAnswer::kSuccess;
    answer.complete = true;
    if (body.empty()) return;

    const ReplyEnvelope reply(AsText(body));
    const CFieldExchanger json = reply[replyName];
    const auto count = LoadLittleEndian<ItemCount>(answer.record, 0);
    answer.ret = count < slots ? ReplyOutcome(reply.Ret(), json.IsPresent(), RetPolicy::kRecordDecides)
                               : CommandAnswer::kUnreadable;
    if (answer.ret != CommandAnswer::kSuccess) return;

    if (json.IsPresent()) item.codec(json, &answer.record[sizeof(ItemCount) + count * item.recordSize], call);
    StoreLittleEndian<ItemCount>(answer.record, 0, count + 1);
    answer.complete = false;
  };
}

}  // namespace TQ_QUARVEL
