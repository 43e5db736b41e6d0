
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "e2e/library_fixture.h"
#include "support/network.h"
#include "support/process_counts.h"
#include "support/waiting.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

template <typename Record>
struct Message {
  int32_t id;
  Record record;
};

template <typename Record>
void Collect(int32_t id, const void* data, uint32_t length, VELTRA_USER user, int32_t kind) {
  ASSERT_EQ(length, sizeof(Record));
  EXPECT_EQ(kind, 1);
  FromUserWord<sim::Collector<Message<Record>>>(user).Add({id, *static_cast<const Record*>(data)});
}

class AlarmCentre : public LibraryTest {
 protected:
  bool Start() {
    return VELTRA_StartAlarmCenterListen(port, Collect<VELTRA_AlarmCenterInfo>, UserWord(&alarms));
  }

 public:
  static sim::Packet Alarm(int channel) {
    return {.messageId = sim::kAlarmCentreAlarm, .body = R"({"Channel":)" + std::to_string(channel) + "}"};
  }

 protected:
  const uint16_t port = sim::FreePort();
  sim::Collector<Message<VELTRA_AlarmCenterInfo>> alarms;
};

TEST_F(AlarmCentre, DeliversEachAlarmAndDropsEverythingElse) {
  ASSERT_TRUE(Start());
  const sim::ConnectionPtr device = recorder.Dial(port);
  device->Send({.messageId = sim::kAlarm, .body = R"({"Channel":9})"});
  for (const char* broken : {"", "nonsense", "17", R"({"Channel":9,)"}) {
    device->Send({.messageId = sim::kAlarmCentreAlarm, .body = broken});
  }
  device->Send(
      {.messageId = sim::kAlarmCentreAlarm,
       .body = R"({"Address":"0x0A01A8C0","Channel":3,"Type":"Log","Status":"Stop","Event":"VideoMotion",)"
               R"("StartTime":"2026-02-03 04:05:06","SerialID":"abcde","Descrip":")" +
               std::string(200, 'd') + R"("})"});

  const VELTRA_AlarmCenterInfo alarm = alarms.WaitForCount(1)[0].record;
  EXPECT_EQ(alarm.address, 0x0A01A8C0U);
  EXPECT_EQ(alarm.channel, 3);
  EXPECT_EQ(alarm.type, 1);
  EXPECT_EQ(alarm.status, 1);
  EXPECT_EQ(alarm.startTime.year, 2026);
  EXPECT_EQ(alarm.startTime.second, 6);
  EXPECT_STREQ(alarm.event, "VideoMotion");
  EXPECT_STREQ(alarm.serialId, "abcde");
  EXPECT_EQ(std::string(alarm.descrip, sizeof alarm.descrip), std::string(128, 'd'));
}

TEST_F(AlarmCentre, LosesNoAlarmOfClientsThatCloseAtOnce) {
  ASSERT_TRUE(Start());
  constexpr int kClients = 200;
  for (int client = 0; client < kClients; ++client) {
    const sim::ConnectionPtr device = recorder.Dial(port);
    device->Send(Alarm(client));
    device->Close();
  }
  std::map<int32_t, int> byChannel;
  for (const auto& alarm : alarms.WaitForCount(kClients)) ++byChannel[alarm.record.channel];
  EXPECT_EQ(byChannel.size(), kClients);
}

TEST_F(AlarmCentre, StartsAgainAtOnceAfterAStopOrACleanup) {
  EXPECT_FALSE(VELTRA_StopAlarmCenterListen());
  EXPECT_FALSE(VELTRA_StartAlarmCenterListen(65536U + port, nullptr, 0));
  EXPECT_FALSE(VELTRA_StartAlarmCenterListen(recorder.Port(), nullptr, 0));

  const auto stopInside = [](int32_t, const void*, uint32_t, VELTRA_USER user, int32_t) {
    EXPECT_TRUE(VELTRA_StopAlarmCenterListen());
    FromUserWord<sim::Event>(user).Set();
  };
  sim::Event stopped;
  ASSERT_TRUE(VELTRA_StartAlarmCenterListen(port, stopInside, UserWord(&stopped)));
  EXPECT_FALSE(Start());
  recorder.Dial(port)->SendBytes(Alarm(1).Bytes() + Alarm(2).Bytes());
  ASSERT_TRUE(stopped.Wait());

  ASSERT_TRUE(sim::ListenAgain([&] { return Start(); }));
  VELTRA_Cleanup();
  ASSERT_TRUE(sim::ListenAgain([&] { return Start(); }));
  recorder.Dial(port)->Send(Alarm(3));
  EXPECT_EQ(alarms.WaitForCount(1)[0].record.channel, 3);
}

TEST_F(AlarmCentre, ALoginOnTheDeliveryThreadFailsWithoutConnecting) {
  const auto logIn = [](int32_t, const void*, uint32_t, VELTRA_USER user, int32_t) {
    const auto& [device, errors] = FromUserWord<std::pair<sim::Recorder&, sim::Collector<int32_t>&>>(user);
    int32_t error = 0;
    VELTRA_Login(device.Address(), device.Port(), sim::kUser, sim::kPassword, nullptr, &error, 0);
    errors.Add(error);
  };
  sim::Collector<int32_t> errors;
  std::pair<sim::Recorder&, sim::Collector<int32_t>&> context(recorder, errors);
  ASSERT_TRUE(VELTRA_StartAlarmCenterListen(port, logIn, UserWord(&context)));
  recorder.Dial(port)->Send(Alarm(1));
  EXPECT_EQ(errors.WaitForCount(1)[0], VELTRA_ERROR_TIMEOUT);
  VELTRA_StopAlarmCenterListen();
  EXPECT_TRUE(recorder.Connections().empty());
}

// A callback that holds the delivery thread with the first alarm, until it is released or for `limit`.
struct HeldDelivery {
  explicit HeldDelivery(std::chrono::milliseconds holdFor = sim::kPatience) : limit(holdFor) {}

  static void Hold(int32_t, const void* data, uint32_t, VELTRA_USER user, int32_t) {
    auto& held = FromUserWord<HeldDelivery>(user);
    if (!std::exchange(held.holding, true)) {
      held.entered.Set();
      (void)held.release.Wait(held.limit);
    }
    held.channels.Add(static_cast<const VELTRA_AlarmCenterInfo*>(data)->channel);
  }

  const std::chrono::milliseconds limit;
  bool holding = false;  // callbacks never overlap
  sim::Event entered;
  sim::Event release;
  sim::Collector<int32_t> channels;
};

// An announcement of 4 GiB, with the head flag.
std::string HugeHeader() {
  std::string header = sim::Packet{.messageId = sim::kAlarmCentreAlarm}.Bytes();
  header.replace(16, 4, "\xFF\xFF\xFF\xFF");
  return header;
}

// While the delivery thread sits in a slow callback, strangers announce 4 GiB packets and send one byte more.
// The library reserves nothing for what it will never take, and closes them at once.
TEST_F(AlarmCentre, ReservesNothingForAStrangersAnnouncement) {
  constexpr size_t kStrangers = 8;
  constexpr size_t kMostGrowth = size_t{64} << 20;
  HeldDelivery held;
  sim::Event& release = held.release;
  ASSERT_TRUE(VELTRA_StartAlarmCenterListen(port, HeldDelivery::Hold, UserWord(&held)));
  recorder.Dial(port)->Send(Alarm(1));
  ASSERT_TRUE(held.entered.Wait());

  const std::string header = HugeHeader();
  std::vector<sim::ConnectionPtr> strangers;
  for (size_t i = 0; i < kStrangers; ++i) strangers.push_back(recorder.Dial(port));
  const sim::NoNewMallocArenas arenas;
  const std::optional<size_t> before = sim::ReservedBytes();
  // The byte comes in a read of its own, unless the header has been refused by then.
  for (const sim::ConnectionPtr& stranger : strangers) {
    stranger->SendBytes(header);
    if (!sim::Eventually([&] { return stranger->IsClosed(); }, 200ms)) stranger->SendBytes("x");
  }
  // Closed while the callback still holds the delivery thread; the memory is sampled until then.
  size_t most = before.value_or(0);
  const auto closed = [&] {
    most = std::max(most, sim::ReservedBytes().value_or(0));
    return std::ranges::all_of(strangers, [](const auto& stranger) { return stranger->IsClosed(); });
  };
  EXPECT_TRUE(sim::Eventually(closed));
  release.Set();
  EXPECT_TRUE(VELTRA_StopAlarmCenterListen());  // its callback uses the events
  if (before) {
    std::printf("reserved %zu MiB, at most %zu MiB more\n", *before >> 20, (most - *before) >> 20);
    EXPECT_LT(most - *before, kMostGrowth);
  }
}

// The same behind a whole alarm that waits for the delivery thread: the header is refused in the read that
// brings it, while an honest device's alarm waits for its turn.
TEST_F(AlarmCentre, RefusesAnAnnouncementBehindAnAlarmThatWaits) {
  constexpr int kStrangers = 8;
  HeldDelivery held;
  ASSERT_TRUE(VELTRA_StartAlarmCenterListen(port, HeldDelivery::Hold, UserWord(&held)));
  recorder.Dial(port)->Send(Alarm(1));
  ASSERT_TRUE(held.entered.Wait());

  std::vector<sim::ConnectionPtr> strangers;
  for (int i = 0; i < kStrangers; ++i) {
    strangers.push_back(recorder.Dial(port));
    strangers.back()->SendBytes(Alarm(100 + i).Bytes() + HugeHeader());
  }
  const sim::ConnectionPtr honest = recorder.Dial(port);
  honest->Send(Alarm(2));
  const auto start = SteadyClock::now();
  EXPECT_TRUE(sim::Eventually(
      [&] {
        return std::ranges::all_of(strangers, [](const auto& stranger) { return stranger->IsClosed(); });
      },
      1s));
  std::printf("closed within %.3f s\n", std::chrono::duration<double>(SteadyClock::now() - start).count());
  held.release.Set();
  held.channels.WaitFor([](int32_t channel) { return channel == 2; });
  EXPECT_FALSE(honest->IsClosed());
  EXPECT_TRUE(VELTRA_StopAlarmCenterListen());  // its callback uses `held`
}

// While the host's callback holds the first alarm for 5 s, 300 devices send one each: more than there are
// places for strangers. Those whose alarms wait keep their places through every grace, and the others wait in
// the listen queue. Once the callback lets go, every alarm is delivered once, and every device is still
// connected.
TEST_F(AlarmCentre, DevicesWhoseAlarmsWaitKeepTheirPlaces) {
  const sim::RaisedDescriptorLimit room;
  constexpr int kDevices = 300;
  HeldDelivery held(5s);
  ASSERT_TRUE(VELTRA_StartAlarmCenterListen(port, HeldDelivery::Hold, UserWord(&held)));
  recorder.Dial(port)->Send(Alarm(kDevices));
  ASSERT_TRUE(held.entered.Wait());

  std::vector<sim::ConnectionPtr> devices;
  for (int device = 0; device < kDevices; ++device) {
    devices.push_back(recorder.Dial(port));
    devices.back()->Send(Alarm(device));
  }
  const std::vector<int32_t> channels = held.channels.WaitForCount(kDevices + 1);
  EXPECT_EQ(std::set<int32_t>(channels.begin(), channels.end()).size(), channels.size());
  EXPECT_EQ(channels.size(), static_cast<size_t>(kDevices + 1));
  EXPECT_TRUE(std::ranges::none_of(devices, [](const auto& device) { return device->IsClosed(); }));
  EXPECT_TRUE(VELTRA_StopAlarmCenterListen());
}

class Registration : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    ASSERT_TRUE(VELTRA_StartActiveRigister(port, Collect<VELTRA_ActiveRegInfo>, UserWord(&registered)));
  }

  // The `nth` time that the application hears of this device.
  Message<VELTRA_ActiveRegInfo> WaitForDevice(const std::string& deviceId, size_t nth = 1) {
    return registered.WaitFor([&](const auto& message) { return message.record.deviceId == deviceId; }, nth);
  }

  // Starts a live view whose bytes go to `video`.
  int32_t Watch(int32_t loginId) {
    const VELTRA_RealPlayInfo view{.channel = 1};
    const int32_t handle = VELTRA_RealPlay(loginId, &view);
    const auto keep = [](int32_t from, int32_t, const uint8_t* data, int32_t length, VELTRA_USER user) {
      FromUserWord<Registration>(user).video.Add({from, std::string(data, data + length)});
    };
    EXPECT_TRUE(VELTRA_SetRealDataCallBack(handle, keep, UserWord(this)));
    return handle;
  }

  // Devices at as many addresses that register and then answer nothing.
  static std::vector<std::unique_ptr<sim::Recorder>> SilentRecorders(int count) {
    std::vector<std::unique_ptr<sim::Recorder>> recorders;
    for (int i = 1; i <= count; ++i) {
      recorders.push_back(
          std::make_unique<sim::Recorder>(sim::RecorderOptions{.address = "127.0.1." + std::to_string(i)}));
      recorders.back()->Ignore(sim::kInfoGet);
    }
    return recorders;
  }

  const uint16_t port = sim::FreePort();
  sim::Collector<Message<VELTRA_ActiveRegInfo>> registered;
  sim::Collector<std::pair<int32_t, std::string>> video;
};

TEST_F(Registration, DevicesThatRegisterTogetherKeepTheirOwnAddressAndStream) {
  sim::Recorder two({.address = "127.0.0.2"});
  sim::Recorder three({.address = "127.0.0.3"});
  two.Register(port, two.Address());
  three.Register(port, three.Address());

  for (sim::Recorder* device : {&two, &three}) {
    const auto [loginId, record] = WaitForDevice(device->Address());
    EXPECT_STREQ(record.address, device->Address());
    EXPECT_EQ(record.info.serialNumber, device->Config().Get("SystemInfo")["SerialNo"].asString());
    const sim::Request reply = device->WaitFor(sim::kRegisterReply);
    EXPECT_EQ(reply.body, R"({ "Name" : "Login", "Ret" : 100, "SessionID" : ")" +
                              sim::HexWord(reply.sessionId) + "\" }\n");

    const int32_t handle = Watch(loginId);
    const sim::Request accepted = device->WaitFor(sim::kMonitorClaimReply);
    EXPECT_EQ(accepted.Json()["Ret"], 100);
    accepted.connection->Send({.messageId = sim::kMonitorData, .totalPackets = 1, .body = device->Address()});
    EXPECT_EQ(video.WaitFor([&](const auto& piece) { return piece.first == handle; }).second,
              device->Address());
  }

  EXPECT_TRUE(VELTRA_StopActiveRigister());
  EXPECT_FALSE(VELTRA_Logout(WaitForDevice(two.Address()).id));
  EXPECT_TRUE(three.WaitFor(sim::kRegisterReply).connection->WaitClosed());
  EXPECT_FALSE(VELTRA_StartActiveRigister(port, nullptr, 0));
}

TEST_F(Registration, AStrangerQuotingTheSessionIdReachesNothing) {
  recorder.Register(port, "camera");
  const int32_t loginId = WaitForDevice("camera").id;
  const uint32_t sessionId = recorder.WaitFor(sim::kRegisterReply).sessionId;

  // While the library waits for the device's stream, a stranger is quicker. Once it has been thrown out, the
  // device itself comes.
  sim::Recorder stranger({.address = "127.0.0.4"});
  recorder.On(sim::kMonitorControl, [this](const sim::Request& request) {
    if (request.Action() != "Request") recorder.AnswerByDefault(request);
  });
  std::thread intrusion([&] {
    const sim::Request invitation = recorder.WaitForAction(sim::kMonitorControl, "Request");
    const sim::ConnectionPtr foreign = stranger.Dial(port);
    foreign->Send({.messageId = sim::kMonitorClaim, .sessionId = sessionId, .totalPackets = 1});
    EXPECT_TRUE(foreign->WaitClosed());
    recorder.AnswerByDefault(invitation);
  });
  Watch(loginId);
  intrusion.join();
  EXPECT_TRUE(stranger.Received().empty());

  // Even from the device's own address. The claim that nobody awaits only shows when the data has been seen.
  const sim::ConnectionPtr neighbour = recorder.Dial(port);
  neighbour->Send(
      {.messageId = sim::kMonitorData, .sessionId = sessionId, .totalPackets = 1, .body = "forged"});
  neighbour->Send({.messageId = sim::kTalkClaim, .sessionId = sessionId});
  ASSERT_TRUE(neighbour->WaitClosed());
  recorder.Claimed(sim::Link::kMedia, sessionId, 1)
      ->Send({.messageId = sim::kMonitorData, .totalPackets = 1, .body = "real"});
  EXPECT_EQ(video.WaitForCount(1)[0].second, "real");
}

TEST_F(Registration, ADeviceIdIsTakenUntilItsSessionIsLostOrLoggedOut) {
  const sim::ConnectionPtr one = recorder.Register(port, "camera");
  const sim::ConnectionPtr other = recorder.Register(port, "camera");
  const sim::Request refusal = recorder.WaitForMatch([](const sim::Request& reply) {
    return reply.messageId == sim::kRegisterReply && reply.sessionId == 0;
  });
  EXPECT_EQ(refusal.Json()["Ret"], 101);
  EXPECT_TRUE(refusal.connection->WaitClosed());
  const sim::ConnectionPtr winner = refusal.connection == one ? other : one;

  const int32_t first = WaitForDevice("camera").id;
  const sim::Packet again{.messageId = sim::kRegister, .body = R"({"DeviceID":"camera","ChannelNum":"0x4"})"};
  winner->Send(again);
  const int32_t handle = Watch(first);
  EXPECT_EQ(registered.Count(), 1U);

  const sim::ConnectionPtr stream = recorder.WaitFor(sim::kMonitorClaimReply).connection;
  EXPECT_TRUE(VELTRA_Logout(first));
  EXPECT_TRUE(stream->WaitClosed());
  EXPECT_FALSE(VELTRA_StopRealPlay(handle, 0));
  winner->Send(again);
  const int32_t second = WaitForDevice("camera", 2).id;

  winner->Reset();
  EXPECT_EQ(disconnects.WaitForCount(1)[0].loginId, second);
  recorder.Register(port, "camera");
  EXPECT_TRUE(VELTRA_Logout(second));
  Watch(WaitForDevice("camera", 3).id);
}

TEST_F(Registration, AFailedAttachFreesTheDeviceIdAndTellsTheApplicationNothing) {
  recorder.Refuse(sim::kInfoGet, sim::kRetFailed);
  EXPECT_TRUE(recorder.Register(port, "camera")->WaitClosed());
  recorder.On(sim::kInfoGet, nullptr);
  recorder.Register(port, "camera");
  WaitForDevice("camera");
  VELTRA_Cleanup();
  EXPECT_EQ(registered.Count(), 1U);
  EXPECT_EQ(disconnects.Count(), 0U);
}

TEST_F(Registration, SilentStrangersDoNotKeepADeviceWaiting) {
  sim::Recorder stranger({.address = "127.0.0.4"});
  stranger.Ignore(sim::kInfoGet);
  constexpr size_t kStrangers = 300;  // several times the workers that there can be
  for (size_t i = 0; i < kStrangers; ++i) stranger.Register(port, std::to_string(i));
  recorder.Register(port, "camera");
  WaitForDevice("camera");
  EXPECT_LT(stranger.Received(sim::kRegisterReply).size(), kStrangers / 2);
}

// A registrant that never answers holds no device id, however often it registers a recorder's: the recorder,
// trying once a second, is in within one wait for the registrant's answer.
TEST_F(Registration, ARegistrantThatNeverAnswersHoldsNoDeviceId) {
  sim::Recorder squatter({.address = "127.0.0.4"});
  squatter.Ignore(sim::kInfoGet);
  std::atomic<bool> squatting = true;
  squatter.Register(port, "rec-1");
  squatter.WaitFor(sim::kRegisterReply);
  std::thread again([&] {
    try {
      while (squatting) (void)squatter.Register(port, "rec-1")->WaitClosed();
    } catch (const std::exception& failure) {
      if (squatting) ADD_FAILURE() << failure.what();  // else the server has just been stopped
    }
  });

  // Half a second out of step with the registrant, whose attempts end 5 s apart: never just after one ends.
  (void)sim::Eventually([] { return false; }, 500ms);
  const auto start = SteadyClock::now();
  do {
    recorder.Register(port, "rec-1");
  } while (!sim::Eventually([&] { return registered.Count() > 0; }, 1s) && SteadyClock::now() - start < 10s);
  const auto waited = SteadyClock::now() - start;
  squatting = false;
  EXPECT_TRUE(VELTRA_StopActiveRigister());
  again.join();
  ASSERT_EQ(registered.Count(), 1U);
  EXPECT_STREQ(registered.Items()[0].record.address, recorder.Address());
  EXPECT_LT(waited, 7s);
}

// However many registrants never answer, and from however many addresses, the queue is short and served by
// address: a device elsewhere waits about one unanswered query at most, and every stranger's connection goes.
TEST_F(Registration, SilentRegistrantsAtManyAddressesDoNotKeepADeviceWaiting) {
  const sim::RaisedDescriptorLimit room;
  const std::vector<std::unique_ptr<sim::Recorder>> addresses = SilentRecorders(8);
  std::vector<sim::ConnectionPtr> strangers;
  for (int i = 0; i < 600; ++i)
    strangers.push_back(addresses[i % 8]->Register(port, "stranger" + std::to_string(i)));
  const auto open = [&] {
    return std::ranges::count_if(strangers, [](const auto& connection) { return !connection->IsClosed(); });
  };
  // What cannot be queued is closed within a heartbeat; a queue holds no more than the workers, at most 100.
  ASSERT_TRUE(sim::Eventually([&] { return open() <= 200; }));

  const auto start = SteadyClock::now();
  recorder.Register(port, "camera");
  WaitForDevice("camera");
  EXPECT_LT(SteadyClock::now() - start, 10s);
  ASSERT_TRUE(sim::Eventually([&] { return open() == 0; }));
  EXPECT_EQ(registered.Count(), 1U);
}

// A registration that breaks the rules while it waits for a worker goes at once, with its place, and never
// hears of a session.
TEST_F(Registration, AQueuedRegistrationThatSendsTooMuchGoesAtOnce) {
  const std::vector<std::unique_ptr<sim::Recorder>> addresses = SilentRecorders(8);
  std::vector<sim::ConnectionPtr> strangers;
  for (int i = 0; i < 300; ++i)
    strangers.push_back(addresses[i % 8]->Register(port, "stranger" + std::to_string(i)));
  // Now every worker waits for a stranger's answer, and the queue is full.
  ASSERT_TRUE(sim::Eventually([&] {
    return std::ranges::count_if(strangers, [](const auto& connection) { return !connection->IsClosed(); }) <=
           200;
  }));
  // Behind a packet that waits with the registration.
  const sim::ConnectionPtr camera = recorder.Register(port, "camera");
  camera->SendBytes(sim::Packet{.messageId = sim::kAlarm, .body = "{}"}.Bytes() +
                    sim::Packet{.messageId = sim::kAlarm, .body = std::string(20'000, 'x')}.Bytes());
  EXPECT_TRUE(camera->WaitClosed());
  EXPECT_TRUE(recorder.Received(sim::kRegisterReply).empty());
  recorder.Register(port, "camera");
  WaitForDevice("camera");
}

// A session's keep-alive sets the silence that its own connection may keep, and no other's.
TEST_F(Registration, EachSessionHasASilenceLimitOfItsOwn) {
  sim::Recorder other({.address = "127.0.0.2"});
  other.Register(port, "other", other.Address());
  const int32_t healthy = WaitForDevice("other").id;
  recorder.Register(port, "camera");
  const int32_t silent = WaitForDevice("camera").id;

  recorder.Ignore(sim::kKeepAlive);
  ASSERT_TRUE(VELTRA_SetKeepLifeTime(silent, 1, 3));
  EXPECT_EQ(disconnects.WaitForCount(1)[0].loginId, silent);
  VELTRA_NetCommonConfig network;
  uint32_t size = 0;
  EXPECT_GT(VELTRA_GetDevConfig(healthy, VELTRA_CMD_NET_COMMON, VELTRA_ALL_CHANNELS, &network, sizeof network,
                                &size, kPatientMs),
            0);
  EXPECT_EQ(disconnects.Count(), 1U);
}

// Strangers that send anything but whole packets are closed a minute after they came, however fast they send,
// however many of them there are and whatever a session allows itself, unless a newcomer needs the place of
// one. Meanwhile a crowd of them fills the alarm centre's places for strangers.
TEST_F(Registration, StrangersThatOnlyMakeNoiseAreClosedAfterAMinute) {
  const sim::RaisedDescriptorLimit room;
  recorder.Register(port, "camera");
  ASSERT_TRUE(VELTRA_SetKeepLifeTime(WaitForDevice("camera").id, 10, 600));
  sim::Collector<Message<VELTRA_AlarmCenterInfo>> alarms;
  const uint16_t centre = sim::FreePort();
  ASSERT_TRUE(VELTRA_StartAlarmCenterListen(centre, Collect<VELTRA_AlarmCenterInfo>, UserWord(&alarms)));

  std::string headless = sim::Packet{.messageId = sim::kAlarm}.Bytes();
  headless[0] = '\x7f';
  std::string flood;
  for (int i = 0; i < 5000; ++i) flood += headless;
  const auto start = SteadyClock::now();
  const std::vector<sim::ConnectionPtr> noisy = {recorder.Dial(port), recorder.Dial(port),
                                                 recorder.Dial(port)};
  noisy[0]->Stream([&](std::string& out) {
    out = flood;
    return true;
  });
  noisy[1]->Stream(
      [&](std::string& out) {
        out = headless;
        return true;
      },
      200ms);
  noisy[2]->SendBytes("\xff");

  std::vector<sim::ConnectionPtr> crowd;
  for (int i = 0; i < 256; ++i) {
    crowd.push_back(recorder.Dial(centre));
    crowd.back()->Stream(
        [](std::string& out) {
          out.assign(1000, '\0');
          return true;
        },
        100ms);
  }
  // A device that comes while they hold every place takes the place of one of them, once its grace is over.
  const auto closed = [](const std::vector<sim::ConnectionPtr>& connections) {
    return std::ranges::count_if(connections, [](const auto& connection) { return connection->IsClosed(); });
  };
  const sim::ConnectionPtr late = recorder.Dial(centre);
  late->Send(AlarmCentre::Alarm(7));
  EXPECT_EQ(alarms.WaitForCount(1)[0].record.channel, 7);
  EXPECT_TRUE(sim::Eventually([&] { return closed(crowd) == 1; }));
  EXPECT_FALSE(late->IsClosed());

  for (const auto& connection : noisy) {
    ASSERT_TRUE(sim::Eventually([&] { return connection->IsClosed(); }, 90s));
    EXPECT_GE(SteadyClock::now() - start, 59s);
  }
  ASSERT_TRUE(sim::Eventually([&] { return closed(crowd) == static_cast<ptrdiff_t>(crowd.size()); }, 30s));
  EXPECT_EQ(alarms.Count(), 1U);
  EXPECT_EQ(disconnects.Count(), 0U);
  EXPECT_TRUE(VELTRA_StopAlarmCenterListen());
}

TEST_F(Registration, TheServerCanBeStoppedFromItsCallback) {
  ASSERT_TRUE(VELTRA_StopActiveRigister());
  const auto stopInside = [](int32_t loginId, const void*, uint32_t, VELTRA_USER user, int32_t) {
    EXPECT_TRUE(VELTRA_StopActiveRigister());
    EXPECT_FALSE(VELTRA_Logout(loginId));
    FromUserWord<sim::Event>(user).Set();
  };
  sim::Event stopped;
  ASSERT_TRUE(
      sim::ListenAgain([&] { return VELTRA_StartActiveRigister(port, stopInside, UserWord(&stopped)); }));
  recorder.Register(port, "camera");
  EXPECT_TRUE(stopped.Wait());
}

}  // namespace
}  // namespace e2e
