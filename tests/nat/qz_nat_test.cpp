// The P2P library against the simulated cloud.
#include "nat/qz_nat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <tuple>

#include "nat/connect_manager.h"
#include "nat/status_texts.h"
#include "support/cloud.h"

namespace TQ_QUARVEL {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using sim::Wire;
using Report = std::pair<int32_t, std::string>;

std::string StatusText(uint32_t language = 0, size_t size = 64) {
  std::string buffer(size, '\0');
  qz_nat_get_status_text(buffer, language);
  return buffer.c_str();
}

Wire Verdict(const std::string& uuid, int32_t result) {
  return Wire::Of(sim::kCheckUuidAnswer, 140).Put(4, static_cast<uint32_t>(result)).PutText(8, uuid);
}

NatCallbacks ReportTo(sim::Collector<Report>& reports) {
  return {.disconnected =
              [&reports](int32_t id) {
                reports.Add({id, "down"});
              },
          .data =
              [&reports](int32_t id, ByteView message) {
                reports.Add({id, std::string(AsText(message))});
                return message.size();
              }};
}

class QzNat : public testing::Test {
 protected:
  void Start(sim::CloudOptions options = {}) {
    cloud_.emplace(options).AddDevice("echo", sim::Cloud::kEcho);
    ASSERT_EQ(qz_nat_init({.serverAddress = cloud_->Address(), .callbacks = ReportTo(reports_)}), kNatOk);
  }
  void TearDown() override { qz_nat_cleanup(); }

  void ExpectEcho(int32_t id, const std::string& text) {
    EXPECT_EQ(qz_nat_send(id, AsBytes(text)), static_cast<int32_t>(text.size()));
    reports_.WaitFor([&](const Report& report) { return report == Report{id, text}; });
  }

  std::optional<sim::Cloud> cloud_;
  sim::Collector<Report> reports_;
};

TEST_F(QzNat, StartRefusesBadSettingsAndSaysWhy) {
  const sim::Cloud cloud;
  const struct {
    NatSettings settings;
    int32_t result;
    const char* text;
  } cases[] = {
      {{""}, -2, "the serveraddr is null!"},
      {{"localhost"}, -3, "the serveraddr is invalid!"},
      {{"0.1.2.3"}, -3, "the serveraddr is invalid!"},
      {{cloud.Address(), 8766}, -4, "the udp port is not 8765!"},
      {{cloud.Address(), 8765, "uuid"}, -6, "open file failed!"},
      {{cloud.Address(), 8000}, 1, "everything is ok!"},
      {{cloud.Address()}, -1, "init flag failed!"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(qz_nat_init(test.settings), test.result);
    EXPECT_EQ(StatusText(), test.text);
  }
  EXPECT_EQ(StatusText(0, 63), "size must more than 64 BYTE!");
  EXPECT_EQ(StatusText(7), "");
  EXPECT_EQ(NatStatusText(-101, 4), "Das Gerät ist offline");
}

TEST_F(QzNat, ServerListFromAStrangerDoesNotCount) {
  sim::Cloud cloud;
  cloud.On(sim::kServerListRequest, [](const sim::CloudRequest& request) {
    request.replyAsStranger(Wire::Of(sim::kServerListAnswer, 8));
  });
  EXPECT_EQ(qz_nat_init({cloud.Address()}), -9);
  EXPECT_EQ(qz_nat_get_status(), -1);

  cloud.On(sim::kServerListRequest, [](const sim::CloudRequest& request) {
    request.reply(Wire::Of(sim::kServerListAnswer, 30).Put(4, 0xFFFFFFFF));  // more entries than it holds
  });
  EXPECT_EQ(qz_nat_init({cloud.Address()}), kNatOk);
}

// Each probe is sent in full before its answers are read, although the cloud answers at once.
TEST_F(QzNat, NatTestTellsTheFourKindsApartWithEveryProbe) {
  using Probe = std::tuple<std::string, std::string, uint16_t>;  // bytes, and where they arrived
  for (const sim::Nat nat :
       {sim::Nat::kSymmetric, sim::Nat::kFullCone, sim::Nat::kAddressRestricted, sim::Nat::kPortRestricted}) {
    SCOPED_TRACE(static_cast<int>(nat));
    const sim::Cloud cloud({.clientNat = nat});
    const UdpAddress server = UdpAddress::From(cloud.Address(), 0);
    const std::string second = UdpAddress{server.ip + 1}.IpText();
    EXPECT_EQ(static_cast<int>(NatTypeTest(server.ip, {cloud.Address(), second}, {})), static_cast<int>(nat));

    const Probe mapping[] = {{Wire::Of(sim::kWanIpRequest).bytes, cloud.Address(), 8765},
                             {Wire::Of(sim::kWanIpRequest).bytes, second, 8765}};
    const Probe cone{
        Wire::Of(sim::kConeTestRequest, 48).Put(4, 2).PutText(8, cloud.Address()).PutText(28, second).bytes,
        cloud.Address(), 10001};
    const Probe port{Wire::Of(sim::kPortTestRequest).bytes, cloud.Address(), 10001};
    std::vector<Probe> expected;
    if (nat != sim::Nat::kSymmetric) expected.insert(expected.end(), 3, cone);
    if (nat >= sim::Nat::kAddressRestricted) expected.insert(expected.end(), 3, port);

    // The cloud may still be reading the last of them.
    const auto [last, sent] = nat == sim::Nat::kSymmetric  ? std::pair{sim::kWanIpRequest, size_t{4}}
                              : nat == sim::Nat::kFullCone ? std::pair{sim::kConeTestRequest, size_t{3}}
                                                           : std::pair{sim::kPortTestRequest, size_t{3}};
    cloud.WaitFor(last, sent);
    std::vector<Probe> probes;
    for (const sim::CloudRequest& request : cloud.Received()) {
      probes.emplace_back(request.bytes, request.address, request.port);
    }
    ASSERT_EQ(probes.size(), 4 + expected.size());
    // The two servers' sockets may be read in either order.
    std::sort(probes.begin(), probes.begin() + 4);
    EXPECT_EQ(std::vector(probes.begin(), probes.begin() + 4),
              (std::vector{mapping[0], mapping[0], mapping[1], mapping[1]}));
    EXPECT_EQ(std::vector(probes.begin() + 4, probes.end()), expected);
  }
}

// The servers' words are compared, not the addresses that can be made of them.
TEST_F(QzNat, NatTestComparesThePublicAddressesAsTheServersWriteThem) {
  const struct {
    const char* text[2];
    uint32_t port[2];
    NatType type;
  } cases[] = {
      {{"no address", "no address"}, {70000, 70000}, NatType::kFullCone},
      {{"no address", "no address"}, {70000, 70001}, NatType::kSymmetric},
      {{"no address", "nor this"}, {70000, 70000}, NatType::kSymmetric},
  };
  for (const auto& test : cases) {
    sim::Cloud cloud;
    const UdpAddress server = UdpAddress::From(cloud.Address(), 0);
    const std::string second = UdpAddress{server.ip + 1}.IpText();
    cloud.On(sim::kWanIpRequest, [&](const sim::CloudRequest& request) {
      const size_t which = request.address == second ? 1 : 0;
      request.reply(Wire::Of(sim::kWanIpAnswer).PutText(4, test.text[which]).Put(20, test.port[which]));
    });
    EXPECT_EQ(static_cast<int>(NatTypeTest(server.ip, {cloud.Address(), second}, {})),
              static_cast<int>(test.type))
        << test.text[1] << " " << test.port[1];
  }
}

TEST_F(QzNat, MoreThan64ConnectionsAreAllRead) {
  Start();
  std::vector<int32_t> ids;
  for (int i = 0; i < 70; ++i) ids.push_back(qz_nat_connect("echo"));
  for (int32_t id : ids) ExpectEcho(id, "to " + std::to_string(id));
  EXPECT_EQ(cloud_->Received(sim::kCheckUuidRequest).at(0).From(4), "echo");
  EXPECT_TRUE(cloud_->WaitFor(sim::kConnectRequest).Text(8, 100).starts_with("!kqnatuuid-IEClient-"));

  EXPECT_EQ(qz_nat_close(ids[0]), 0);
  cloud_->WaitFor(sim::kPeerClose);
  EXPECT_EQ(qz_nat_send(ids[0], AsBytes("late")), -1);
}

TEST_F(QzNat, SymmetricNatsGoStraightToTheProxy) {
  Start({.route = sim::Route::kProxy});
  const int32_t id = qz_nat_connect("echo");
  NatConnectType type{};
  EXPECT_EQ(qz_nat_get_connect_type(id, type), kNatByProxy);
  EXPECT_EQ(type, (NatConnectType{5, 1, 0x34, 2, 5, 3, 9}));
  EXPECT_EQ(cloud_->WaitFor(sim::kConnectRequest).Number(356), 1u);
  ExpectEcho(id, "relayed");
}

TEST_F(QzNat, OfflineDeviceFailsTheConnectAndIsLookedUpAfresh) {
  Start();
  EXPECT_EQ(qz_nat_connect("nobody"), -8);
  EXPECT_EQ(StatusText(), "query the server of uuid time out!");

  cloud_->On(sim::kConnectRequest, [](const sim::CloudRequest& request) {
    request.reply(Wire::Of(sim::kConnectAnswer, 12).Put(4, request.Number(4)));
  });
  EXPECT_EQ(qz_nat_connect("echo"), -1);
  EXPECT_EQ(StatusText(), "the device is offline");

  cloud_->On(sim::kCheckUuidRequest, [](const sim::CloudRequest& request) {
    request.reply(Verdict("other", 1));
    request.replyAsStranger(Verdict("echo", 1));
    request.reply(Verdict("echo", -3));
  });
  EXPECT_EQ(qz_nat_connect("echo"), -8);
}

TEST_F(QzNat, ConnectWakesAnIdleConnectionOrReplacesIt) {
  Start();
  const int32_t first = qz_nat_connect("echo");
  ExpectEcho(first, "before");
  cloud_->SendAsPeer(Wire::Of(sim::kGoIdle));
  cloud_->WaitFor(sim::kGoIdle);
  const int32_t woken = qz_nat_connect("echo");
  EXPECT_EQ(woken, first + 0x10000);
  EXPECT_EQ(qz_nat_close(first), -1);
  ExpectEcho(woken, "after");

  cloud_->Ignore(sim::kWakeUp);
  cloud_->SendAsPeer(Wire::Of(sim::kGoIdle));
  reports_.WaitFor([&](const Report& report) { return report == Report{woken, "down"}; });
  EXPECT_EQ(qz_nat_connect("echo"), first + 1);
  cloud_->WaitFor(sim::kPeerClose);
}

TEST_F(QzNat, NewConnectionDoesNotWaitBehindWhatAnIdleOneStillHolds) {
  cloud_.emplace().AddDevice("echo", sim::Cloud::kEcho);
  const auto refuse = [this](int32_t id, ByteView) {
    reports_.Add({id, "offered"});
    return size_t{0};
  };
  ASSERT_EQ(qz_nat_init({.serverAddress = cloud_->Address(), .callbacks = {.data = refuse}}), kNatOk);
  const int32_t first = qz_nat_connect("echo");
  qz_nat_send(first, AsBytes("never taken"));
  reports_.WaitForCount(1);
  cloud_->SendAsPeer(Wire::Of(sim::kGoIdle));
  cloud_->WaitFor(sim::kGoIdle);
  EXPECT_EQ(qz_nat_connect("echo"), first + 1);
}

TEST_F(QzNat, CleanupEndsTheCallsThatWait) {
  Start();
  cloud_->Ignore(sim::kCheckUuidRequest);
  auto check = std::async([] { return qz_nat_check_device_exist(1h, {"echo"}, [](size_t, NatPresence) {}); });
  cloud_->WaitFor(sim::kCheckUuidRequest);
  qz_nat_cleanup();
  EXPECT_EQ(check.get(), 0);
  EXPECT_EQ(qz_nat_connect("echo"), -1);
}

TEST_F(QzNat, DeviceCheckTakesTheFirstAnswerAndAsksAgainOnlyForTheRest) {
  Start();
  cloud_->On(sim::kCheckUuidRequest, [](const sim::CloudRequest& request) {
    request.replyAsStranger(Verdict("mute", 1));
    for (const Wire& answer : {Verdict("on", 1), Verdict("on", -3), Verdict("off", -3), Verdict("off", 1),
                               Verdict("mute", -2), Verdict("unasked", 1)}) {
      request.reply(answer);
    }
  });
  std::vector<std::pair<size_t, int>> results;
  const auto note = [&](size_t index, NatPresence presence) { results.emplace_back(index, presence); };
  EXPECT_EQ(qz_nat_check_device_exist(3s, {"on", "mute", "off"}, note), 0);
  EXPECT_EQ(results, (decltype(results){{0, 1}, {2, 0}, {1, -1}}));
  EXPECT_EQ(cloud_->WaitFor(sim::kCheckUuidRequest).From(4), "on,mute,off\0"s);
  EXPECT_EQ(cloud_->Received(sim::kCheckUuidRequest).back().From(4), "mute\0"s);
}

TEST_F(QzNat, OutNetInformationIsBoundedByTheDatagramAndTheCaller) {
  Start();
  cloud_->On(sim::kOutNetRequest, [](const sim::CloudRequest& request) {
    Wire answer = Wire::Of(sim::kOutNetAnswer).Put(104, 1).PutText(108, "127.5.5.5").PutText(148, "info");
    request.reply(answer.Put(144, 200));
    request.reply(answer.Put(144, 4));
  });
  const auto found = qz_nat_get_outnet_ip(20s, "echo", 256);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->address, "127.5.5.5");
  EXPECT_EQ(AsText(found->information), "info");
  EXPECT_EQ(qz_nat_get_outnet_ip(20s, "echo", 3).Error(), -4);
  EXPECT_EQ(qz_nat_get_outnet_ip(20s, "nobody", 256).Error(), -1);
}

TEST_F(QzNat, DeviceRoleRegistersAndAnswersAClient) {
  Start();
  sim::Collector<Report> atDevice;
  const auto device = CConnectManager::Init({.serverAddress = cloud_->Address(),
                                             .uuid = "camera",
                                             .callbacks = ReportTo(atDevice),
                                             .clientKind = NatClientKind::kDevice});
  ASSERT_TRUE(device);
  ASSERT_TRUE(sim::Eventually([&] { return (*device)->IsReady(); }));

  const int32_t id = qz_nat_connect("camera");
  ASSERT_EQ(qz_nat_send(id, AsBytes("ping")), 4);
  const Report ping = atDevice.WaitForCount(1)[0];
  EXPECT_EQ(ping.second, "ping");
  (*device)->SafeSend(ping.first, AsBytes("pong"), true, true);
  EXPECT_EQ(reports_.WaitForCount(1)[0], (Report{id, "pong"}));
  (*device)->Cleanup();
  EXPECT_EQ(reports_.WaitForCount(2)[1], (Report{id, "down"}));
}

}  // namespace
}  // namespace TQ_QUARVEL
