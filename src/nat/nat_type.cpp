/*
 * Works out the kind of NAT in front of this host from which datagrams come back to one socket.
 * NatTypeTest first compares the public address that two servers report; a difference settles it
 * as symmetric. Otherwise it asks the NAT server to have an answer sent from another address, then
 * from another port, and the first that gets through names the type. The steps share one
 * ServerQuery and depend on their order. NeedsProxy and NatTypeReport work on finished results and
 * send nothing.
 */
#include "nat/nat_type.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "nat/kp_print.h"
#include "nat/messages.h"
#include "nat/server_query.h"

namespace TQ_QUARVEL {
namespace {

using namespace std::chrono_literals;

constexpr size_t kMaxProbedServers = 31;
// The servers see every probe, however soon the first one is answered.
constexpr QueryTiming kMappingTiming{
    .resendEvery = 10ms, .wait = 1500ms, .maxSends = 2, .allSendsFirst = true};
constexpr QueryTiming kFilterTiming{
    .resendEvery = 10ms, .wait = 1500ms, .maxSends = 3, .allSendsFirst = true};

// Whether two servers see this socket at the same public address; nothing when two do not answer.
std::optional<bool> MappingIsStable(ServerQuery& query, const std::vector<std::string>& testServers) {
  std::vector<UdpAddress> servers;
  servers.reserve(testServers.size());
  for (const std::string& server : testServers) servers.push_back(UdpAddress::From(server, kNatServerPort));

  // As the servers write it: two answers that no address can be made of still differ.
  std::map<uint32_t, std::pair<std::string, uint32_t>> seenAt;
  const auto ask = [&] {
    for (UdpAddress server : servers) query.SendTo(Encode(MessageWord::WANIP_REQ), server);
  };
  // Returns true, which ends the query, once two different servers have answered. seenAt is keyed
  // by IP and emplace keeps the first entry, so a server that answers both sends counts once.
  const auto note = [&](const Datagram& datagram) {
    const auto answer = Decode<WanIpResponse>(datagram.bytes);
    const std::string sender = datagram.from.IpText();
    if (!answer || std::ranges::find(servers, datagram.from) == servers.end()) {
      kp_print_error(kNatTag, "收到异常的信息来自%s:%d的消息[%#x]\n\n", sender.c_str(), datagram.from.port,
                     static_cast<uint32_t>(WordOf(datagram.bytes)));
    } else if (seenAt.emplace(datagram.from.ip, std::pair{answer->ip, answer->port}).second) {
      kp_print_info(kNatTag, "获取外网信息wanIP=%s,wanPort=%u 来自%s:%d的消息\n\n", answer->ip.c_str(),
                    answer->port, sender.c_str(), datagram.from.port);
    }
    return seenAt.size() == 2;
  };
  if (!query.Run(kMappingTiming, ask, note)) return std::nullopt;
  // Exactly two entries exist here, so begin and rbegin are the two answers. The same IP seen with
  // port 4000 by one server and 4001 by the other gives false.
  return seenAt.begin()->second == seenAt.rbegin()->second;
}

// Asks the NAT server to have an answer sent from somewhere else, and tells whether one got through.
bool AnswerGetsThrough(ServerQuery& query, uint32_t natServerIp, const Bytes& request, MessageWord expected,
                       const std::function<bool(UdpAddress sender)>& counts) {
  return query.Run(
      kFilterTiming,
      [&] {
        query.SendTo(request, {natServerIp, kNatTestPort});
      },
      [&](const Datagram& datagram) {
        const MessageWord word = WordOf(datagram.bytes);
        if (word == expected) return counts(datagram.from);
        // Answers that MappingIsStable did not wait for can still arrive on this socket, so a
        // WANIP_RSP is passed over without an error.
        if (word != MessageWord::WANIP_RSP) kp_print_error(kNatTag, "[NatTypeTest]");
        return false;
      });
}

bool HearsOtherAddresses(ServerQuery& query, uint32_t natServerIp, const std::vector<std::string>& servers) {
  kp_print_info(kNatTag, "继续分析，是完全圆锥还是限制型圆锥!\n");
  const auto counts = [natServerIp](UdpAddress sender) {
    const std::string text = sender.IpText();
    // This socket has already sent to the NAT server, so an answer from that IP would pass a
    // restricted NAT too and proves nothing about a full cone.
    if (sender.ip == natServerIp) {
      kp_print_error(kNatTag, "=========BUG1=========[%s][%s]\n", text.c_str(), text.c_str());
      return false;
    }
    kp_print_info(kNatTag, "能够收到其他服务器来的应答信息，来自%s:%d的消息\n\n", text.c_str(), sender.port);
    return true;
  };
  return AnswerGetsThrough(query, natServerIp, Encode(ConeTestRequest{servers}),
                           MessageWord::NATTEST_CONE_RSP, counts);
}

// Meaningful only after HearsOtherAddresses has returned false, because a full cone would let this
// answer in as well.
bool HearsOtherPorts(ServerQuery& query, uint32_t natServerIp) {
  kp_print_info(kNatTag, "start testing if the cone type is Address-Restricted or Port-Restricted!\n");
  const auto counts = [natServerIp](UdpAddress sender) {
    kp_print_info(kNatTag, "能够收到其他端口来的应答信息，来自%s:%d的消息\n\n", sender.IpText().c_str(),
                  sender.port);
    if (sender != UdpAddress{natServerIp, kNatTestAnswerPort}) {
      kp_print_error(kNatTag, "=========BUG2=========\n");
    }
    return sender.ip == natServerIp;
  };
  return AnswerGetsThrough(query, natServerIp, Encode(MessageWord::NATTEST_PORT_REQ),
                           MessageWord::NATTEST_PORT_RSP, counts);
}

// Null for kUnknown, kTooFewServers and unlisted values, which NatTypeReport turns into its other
// message.
const char* NameOf(NatType type) {
  switch (type) {
    case NatType::kSymmetric: return "Symmetric";
    case NatType::kFullCone: return "Full cone";
    case NatType::kAddressRestricted: return "Address-Restricted cone";
    case NatType::kPortRestricted: return "Port-Restricted cone";
    default: return nullptr;
  }
}

}  // namespace

NatType NatTypeTest(uint32_t natServerIp, std::vector<std::string> testServers, std::stop_token stop) {
  ServerQuery query(std::move(stop));
  if (!query.IsReady()) {
    kp_print_error(kNatTag, "create udpSender failed,exit ...\n");
    return NatType::kUnknown;
  }
  if (testServers.size() < 2) return NatType::kUnknown;
  testServers.resize(std::min(testServers.size(), kMaxProbedServers));

  const std::optional<bool> stable = MappingIsStable(query, testServers);
  if (!stable) {
    kp_print_error(kNatTag, "===nat ");
    return NatType::kUnknown;
  }
  // The chain stops at the first match, so a later query runs only when the earlier ones have
  // ruled their type out. Silence is the evidence for the last type: a port-restricted NAT lets
  // neither answer in, so both filter queries wait in vain.
  const NatType type = !*stable                                               ? NatType::kSymmetric
                       : HearsOtherAddresses(query, natServerIp, testServers) ? NatType::kFullCone
                       : HearsOtherPorts(query, natServerIp)                  ? NatType::kAddressRestricted
                                                                              : NatType::kPortRestricted;
  kp_print_info(kNatTag, "NAT type:%s\n", NameOf(type));
  return type;
}

bool NeedsProxy(NatType one, NatType other) {
  const auto strict = [](NatType type) {
    return type == NatType::kSymmetric || type == NatType::kPortRestricted;
  };
  // Symmetric with port-restricted gives true, while two port-restricted ends, or a symmetric one
  // with a full cone, give false. kUnknown is not strict, so it gives false too.
  return strict(one) && strict(other) && (one == NatType::kSymmetric || other == NatType::kSymmetric);
}

std::string NatTypeReport(NatType type) {
  const char* name = NameOf(type);
  return name ? std::string("libkpnat-NAT type:") + name : "please check the nat_test server!";
}

}  // namespace TQ_QUARVEL
