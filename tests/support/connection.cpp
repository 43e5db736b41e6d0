/*
 * Cuts long data into packets for a stream, and builds a request's answers, which go through
 * ReplyText and Answer to the connection's Send.
 */
#include "support/connection.h"

namespace sim {

void Connection::StreamPackets(Packet header, std::string data, size_t bodySize, std::string trailer) {
  Stream([packet = std::move(header), all = std::move(data), last = std::move(trailer), bodySize,
          offset = size_t{0}](std::string& out) mutable {
    packet.body.assign(all, offset, bodySize);
    offset += packet.body.size();
    // An empty body means the data is used up: 2500 bytes at a bodySize of 1000 give bodies of
    // 1000, 1000 and 500, and the fourth call gives the trailer and ends the stream.
    out = packet.body.empty() ? last : packet.Bytes();
    return !packet.body.empty();
  });
}

Packet Request::Answer(std::string answerBody) const {
  return {.messageId = static_cast<uint16_t>(messageId + 1),
          .sessionId = sessionId,
          .sequence = sequence,
          .relayed = relayed,
          .body = std::move(answerBody)};
}

Json::Value Request::Envelope(int ret) const {
  Json::Value envelope;
  envelope["Name"] = Name();
  envelope["Ret"] = ret;
  envelope["SessionID"] = HexWord(sessionId);
  return envelope;
}

void Request::ReplyRecord(const Json::Value& record, int ret) const {
  Json::Value envelope = Envelope(ret);
  envelope[envelope["Name"].asString()] = record;
  ReplyText(JsonText(envelope));
}

}  // namespace sim
