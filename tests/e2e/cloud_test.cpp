// Sessions by cloud identifier and by plain UDP, and the questions put to the cloud itself.
#include "support/cloud.h"

#include <cstring>
#include <future>
#include <map>

#include "e2e/library_fixture.h"
#include "support/noise.h"
#include "support/process_counts.h"
#include "support/temp_folder.h"
#include "support/udp_front.h"

namespace e2e {
namespace {

constexpr char kUuid[] = "0123456789abcdef";
constexpr size_t kPieceSize = 8192;

class CloudTest : public LibraryTest {
 protected:
  explicit CloudTest(sim::CloudOptions options = {}) : cloud(options) {}

  void SetUp() override {
    cloud.AddDevice(kUuid, recorder.Port());
    ASSERT_TRUE(VELTRA_UserData(0, cloud.Address()));
    LibraryTest::SetUp();
  }

  void TearDown() override {
    LibraryTest::TearDown();
    VELTRA_UserData(0, "");
  }

  void Restart(const char* serverName) {
    VELTRA_Cleanup();
    VELTRA_UserData(0, serverName);
    LibraryTest::SetUp();
  }

  int32_t TryLogIn(const char* uuid = kUuid) {
    return VELTRA_Login_Cloud(uuid, 1, sim::kUser, sim::kPassword, &info, &error);
  }

  // Its user word is the test.
  static void Keep(int32_t /*handle*/, int32_t /*dataType*/, const uint8_t* data, int32_t length,
                   VELTRA_USER user) {
    if (length > 0) FromUserWord<CloudTest>(user).pieces.Add({data, data + length});
  }

  std::string Streamed(size_t pieceCount) const {
    std::string bytes;
    for (const std::string& piece : pieces.WaitForCount(pieceCount)) bytes += piece;
    return bytes;
  }

  sim::Cloud cloud;
  int32_t error = 0;
  sim::Collector<std::string> pieces;
};

class CloudRoute : public testing::WithParamInterface<sim::Route>, public CloudTest {
 protected:
  CloudRoute() : CloudTest({.route = GetParam(), .faults = {.duplication = 0.05, .reordering = 0.05}}) {}
  bool ByProxy() const { return GetParam() == sim::Route::kProxy; }

  sim::TempFolder folder;
  sim::Collector<int32_t> outcomes;
};

INSTANTIATE_TEST_SUITE_P(, CloudRoute, testing::Values(sim::Route::kDirect, sim::Route::kProxy),
                         [](const auto& route) {
                           return route.param == sim::Route::kProxy ? "Proxy" : "Direct";
                         });

TEST_P(CloudRoute, LoginTellsTheRouteAndLogoutClosesIt) {
  EXPECT_TRUE(VELTRA_Set_UUid("a client's own UUID must not fail the start"));
  const int32_t loginId = TryLogIn();
  ASSERT_GT(loginId, 0) << error << " " << info.cloudStatus;
  EXPECT_EQ(error, 0);
  EXPECT_EQ(VELTRA_GetLastError(), ByProxy() ? -11609 : -11610);
  EXPECT_EQ(info.videoInChannels, 4);
  EXPECT_EQ(info.cloudLink[6], ByProxy() ? 9 : 0);

  EXPECT_TRUE(VELTRA_Logout(loginId));
  EXPECT_TRUE(recorder.WaitForConnection()->WaitClosed());
  EXPECT_EQ(disconnects.Count(), 0u);
}

TEST_P(CloudRoute, ConfigurationIsRead) {
  recorder.Config().SetText("NetWork.NetDNS", R"({"Address": "0x0100007F"})");
  VELTRA_NetDNSConfig dns{};
  uint32_t returned = 0;
  EXPECT_EQ(VELTRA_GetDevConfig(TryLogIn(), VELTRA_CMD_NET_DNS, -1, &dns, sizeof dns, &returned, kPatientMs),
            1);
  EXPECT_EQ(dns.address, 0x0100007Fu);
}

TEST_P(CloudRoute, LiveViewComesOverAConnectionOfItsOwn) {
  const VELTRA_RealPlayInfo view{.channel = 1};
  const int32_t handle = VELTRA_RealPlay(TryLogIn(), &view);
  ASSERT_GT(handle, 0) << VELTRA_GetLastError();
  ASSERT_TRUE(VELTRA_SetRealDataCallBack(handle, Keep, UserWord<CloudTest>(this)));
  const sim::ConnectionPtr link = recorder.Claimed(sim::Link::kMedia, sim::kFirstSessionId, 1);
  ASSERT_EQ(link, recorder.WaitForConnection(2));

  const std::string stream = sim::Noise(40 * kPieceSize);
  link->StreamPackets({.messageId = sim::kMonitorData, .totalPackets = 1}, stream, kPieceSize);
  EXPECT_TRUE(Streamed(40) == stream);
  EXPECT_TRUE(VELTRA_StopRealPlay(handle, 0));
  EXPECT_TRUE(link->WaitClosed());
}

TEST_P(CloudRoute, DownloadArrivesWhole) {
  const std::string recording = sim::Noise(1 << 20);
  recorder.On(sim::kPlaybackControl, [this, recording](const sim::Request& request) {
    request.Reply();
    if (request.Action() != "DownloadStart") return;
    const sim::Packet end{.messageId = sim::kDownloadData, .currentPacket = 1};
    recorder.Claimed(sim::Link::kPlayback)
        ->StreamPackets({.messageId = sim::kDownloadData}, recording, kPieceSize, end.Bytes());
  });
  const auto noteOutcome = [](int32_t, int32_t, int32_t position, VELTRA_USER user) {
    if (position < 0) FromUserWord<sim::Collector<int32_t>>(user).Add(position);
  };
  const VELTRA_RecordFileInfo file{.size = 1024, .fileName = "/idea0/clip.h264"};
  const std::string path = folder.File("clip.h264");
  ASSERT_GT(VELTRA_GetFileByName(TryLogIn(), &file, path.c_str(), noteOutcome, UserWord(&outcomes), nullptr),
            0);
  EXPECT_EQ(outcomes.WaitForCount(1)[0], VELTRA_POSITION_END);
  EXPECT_TRUE(sim::LoadFile(path) == recording);
}

TEST_F(CloudTest, OnlyThePeersCloseEndsASessionAndItIsReportedOnce) {
  const int32_t first = TryLogIn();
  const int32_t second = TryLogIn();
  cloud.SendAsStranger(sim::Wire::Of(sim::kPeerClose), 1);
  cloud.SendAsPeer(sim::Wire{"\x12\x20\xD4"}, 1);
  cloud.SendAsPeer(sim::Wire::Of(sim::kPeerClose), 2);
  cloud.SendAsPeer(sim::Wire::Of(sim::kPeerClose), 2);
  const Disconnect loss = disconnects.WaitForCount(1)[0];
  EXPECT_EQ(loss.loginId, second);
  EXPECT_EQ(loss.address, kUuid);

  cloud.SendAsPeer(sim::Wire::Of(sim::kWakeUp), 1);
  cloud.WaitFor(sim::kWakeUpAnswer);  // the first is still there to answer
  recorder.WaitForConnection(1)->Close();
  EXPECT_EQ(disconnects.WaitForCount(2)[1].loginId, first);
}

TEST_F(CloudTest, FailedLoginSaysWhyInTheLanguageAskedFor) {
  EXPECT_EQ(TryLogIn("unknown"), 0);
  EXPECT_EQ(error, -11613);
  EXPECT_EQ(VELTRA_GetLastError(), -11613);
  EXPECT_STREQ(info.cloudStatus, "query the server of uuid time out!");

  info.statusLanguage = VELTRA_STATUS_GERMAN;
  TryLogIn("unknown");
  EXPECT_STREQ(info.cloudStatus, "Der Server dieser UUID wurde nicht gefunden!");
  info.statusLanguage = 256;
  TryLogIn("unknown");
  EXPECT_EQ(info.statusLanguage, 1);
  EXPECT_EQ(VELTRA_Login_Cloud("unknown", 0, sim::kUser, sim::kPassword, nullptr, nullptr), 0);
}

TEST_F(CloudTest, WithoutAServerEverythingFailsAndNothingIsSent) {
  ASSERT_GT(TryLogIn(), 0);
  Restart("");
  const size_t checksBefore = cloud.Received(sim::kCheckUuidRequest).size();
  EXPECT_EQ(TryLogIn(), 0);
  EXPECT_EQ(error, -11613);
  EXPECT_STREQ(info.cloudStatus, "the device is offline");

  char address[VELTRA_OUTNET_ADDRESS_SIZE] = "";
  EXPECT_FALSE(VELTRA_Get_OutNet_IP(kUuid, address));
  VELTRA_DeviceList devices{.count = 1, .uuid = {"any"}};
  EXPECT_EQ(VELTRA_Check_Device_Exist_V2(
                &devices, 1, [](const char*, int32_t, VELTRA_USER) { FAIL(); }, 0),
            -1);
  EXPECT_EQ(cloud.Received(sim::kCheckUuidRequest).size(), checksBefore);
}

TEST_F(CloudTest, SilentCloudFailsTheLoginWithTheStartsReason) {
  cloud.Ignore(sim::kServerListRequest);
  Restart(cloud.Address());
  VELTRA_SetConnectTime(kPatientMs, 10);
  EXPECT_EQ(TryLogIn(), 0);
  EXPECT_STREQ(info.cloudStatus, "query the server list time out");
}

TEST_F(CloudTest, CleanupLeavesNoThreadHoweverFarTheStartHasCome) {
  ASSERT_GT(TryLogIn(), 0);
  VELTRA_Cleanup();
  const size_t threads = sim::ThreadCount();
  const auto noneLeft = [&] { return sim::Eventually([&] { return sim::ThreadCount() <= threads; }); };

  LibraryTest::SetUp();
  ASSERT_GT(TryLogIn(), 0);
  VELTRA_Cleanup();
  EXPECT_TRUE(noneLeft());

  cloud.Ignore(sim::kServerListRequest);
  for (int round = 0; round < 20; ++round) {
    const size_t asked = cloud.Received(sim::kServerListRequest).size();
    LibraryTest::SetUp();
    if (round % 2) cloud.WaitFor(sim::kServerListRequest, asked + 1);
    VELTRA_Cleanup();
  }
  EXPECT_TRUE(noneLeft());
}

TEST_F(CloudTest, CleanupEndsALoginUnderWay) {
  cloud.Ignore(sim::kHello);
  auto login = std::async([this] { return TryLogIn(); });
  cloud.WaitFor(sim::kHello);
  VELTRA_Cleanup();
  EXPECT_EQ(login.get(), 0);
  EXPECT_EQ(error, -11613);
}

TEST_F(CloudTest, DeviceCheckCallsBackOnceForEachUuid) {
  ASSERT_GT(TryLogIn(), 0);  // the service has started
  const std::string unterminated(32, 'x');
  VELTRA_DeviceList devices{.count = 4, .uuid = {"", "offline", "skipped"}, .state = {0, 0, 1}};
  std::strcpy(devices.uuid[3], kUuid);
  unterminated.copy(devices.uuid[0], 32);

  using Results = std::multimap<std::string, int32_t>;
  Results results;
  const auto note = [](const char* uuid, int32_t presence, VELTRA_USER user) {
    FromUserWord<Results>(user).emplace(uuid, presence);
  };
  EXPECT_EQ(VELTRA_Check_Device_Exist_V2(&devices, 30, note, UserWord(&results)), 0);
  EXPECT_EQ(results, (Results{{unterminated, 0}, {"offline", 0}, {kUuid, 1}}));
  EXPECT_EQ(devices.state[1], -1);
  EXPECT_EQ(devices.state[3], 1);

  for (const int32_t count : {-1, 33}) {
    devices.count = count;
    EXPECT_EQ(VELTRA_Check_Device_Exist_V2(&devices, 30, note, 0), -1);
  }
  EXPECT_EQ(VELTRA_Check_Device_Exist_V2(nullptr, 30, note, 0), -1);
}

TEST_F(CloudTest, TellsADevicesPublicAddress) {
  ASSERT_GT(TryLogIn(), 0);
  char address[VELTRA_OUTNET_ADDRESS_SIZE] = "";
  EXPECT_TRUE(VELTRA_Get_OutNet_IP(kUuid, address));
  EXPECT_EQ(address, cloud.DeviceAddress());
  EXPECT_FALSE(VELTRA_Get_OutNet_IP("unknown", address));
  EXPECT_FALSE(VELTRA_Get_OutNet_IP(kUuid, nullptr));
  EXPECT_FALSE(VELTRA_Get_OutNet_IP(nullptr, address));
}

TEST_F(CloudTest, UserDataChoosesTheCustomersPasswordPrefix) {
  EXPECT_FALSE(VELTRA_UserData(VELTRA_CUSTOMER_FENRO, nullptr));
  size_t logins = 0;
  for (const auto& [customer, prefix] :
       std::map<uint32_t, std::string>{{1000, "FENRO_"}, {1001, "Pendra_"}, {1003, "Ostrel_"}}) {
    VELTRA_UserData(customer, "");
    TryLogIn();
    EXPECT_TRUE(recorder.WaitFor(sim::kLogin, ++logins).Json()["PassWord"].asString().starts_with(prefix));
  }
}

using PlainUdp = LibraryTest;

TEST_F(PlainUdp, LogsInAndKeepsAlive) {
  const sim::UdpFront front(recorder.Port());
  int32_t error = 0;
  const int32_t loginId =
      VELTRA_Login("127.0.0.1", front.Port(), sim::kUser, sim::kPassword, &info, &error, VELTRA_SOCKET_UDP);
  ASSERT_GT(loginId, 0) << error;
  EXPECT_EQ(recorder.WaitFor(sim::kKeepAlive).sessionId, sim::kFirstSessionId);
}

TEST_F(PlainUdp, DevicesEmptyDatagramIsALossToldOnceAndAStrangersIsNothing) {
  sim::UdpFront front(recorder.Port());
  const auto logIn = [&] {
    int32_t error = 0;
    return VELTRA_Login("127.0.0.1", front.Port(), sim::kUser, sim::kPassword, &info, &error,
                        VELTRA_SOCKET_UDP);
  };
  const auto answers = [](int32_t loginId) {
    VELTRA_NetCommonConfig network{};
    uint32_t size = 0;
    return VELTRA_GetDevConfig(loginId, VELTRA_CMD_NET_COMMON, VELTRA_ALL_CHANNELS, &network, sizeof network,
                               &size, kPatientMs) > 0;
  };
  const int32_t first = logIn();
  ASSERT_GT(first, 0);
  front.SendAsStranger("");
  EXPECT_TRUE(answers(first));  // its answer comes after the stranger's datagram

  front.SendAsDevice("");
  const Disconnect loss = disconnects.WaitForCount(1).front();
  EXPECT_EQ(loss.loginId, first);
  EXPECT_EQ(loss.address, "127.0.0.1");
  EXPECT_EQ(loss.port, front.Port());
  EXPECT_FALSE(answers(first));

  front.SendAsDevice("");
  const int32_t second = logIn();
  ASSERT_GT(second, 0);
  EXPECT_TRUE(answers(second));
  EXPECT_EQ(disconnects.Count(), 1U);
}

}  // namespace
}  // namespace e2e
