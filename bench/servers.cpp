// The two listening servers: alarms per second, and registered devices held.
#include <thread>

#include "benchmarks.h"
#include "harness/application.h"
#include "harness/bare_session.h"
#include "harness/measure.h"
#include "harness/recorder_process.h"
#include "harness/require.h"
#include "support/network.h"

namespace bench {
namespace {

using Order = RecorderProcess::Order;

constexpr int kAlarmRounds = 5;
constexpr uint32_t kFloodedAlarms = 50'000;
constexpr uint32_t kAlarmCalls = 500;  // few, as each leaves a port unusable for a minute
constexpr uint32_t kCrowdAlarmsEach = 20;
constexpr uint32_t kCrowdAlarms = kCrowdDevices * kCrowdAlarmsEach;
constexpr uint32_t kDevices = 1000;
constexpr std::chrono::seconds kHold{22};  // long enough to include a keep-alive
constexpr Target kNone{Target::kAtMost, 0};

struct AlarmCount {
  uint32_t missing;
  sim::Event complete;
};

double LibraryAlarmRate(const RecorderProcess& recorder, Order order) {
  const auto onAlarm = [](int32_t, const void*, uint32_t, VELTRA_USER user, int32_t) {
    auto& count = FromUserWord<AlarmCount>(user);
    if (--count.missing == 0) count.complete.Set();
  };
  AlarmCount count{order.count};
  order.port = sim::FreePort();
  Require(VELTRA_StartAlarmCenterListen(order.port, onAlarm, UserWord(&count)), "an alarm centre");
  const Meter meter;
  recorder.Give(order);
  count.complete.Wait();
  const double seconds = meter.Read().seconds;
  VELTRA_StopAlarmCenterListen();
  Require(count.missing == 0, "one callback for each alarm");
  return order.count / seconds;
}

// It takes one connection after the other, cuts the packets and has JsonCpp read each.
double BareAlarmRate(const RecorderProcess& recorder, Order order) {
  const BareListener listener;
  order.port = listener.Port();
  std::vector<char> room(kBareReadSize);
  const Meter meter;
  recorder.Give(order);
  for (uint32_t missing = order.count; missing > 0;) {
    const BareSocket device = listener.Accept();
    std::string unread;
    while (const size_t count = device.Read(room)) {
      std::string_view rest = unread.append(room.data(), count);
      for (sim::Packet alarm; const size_t size = sim::CutPacket(rest, alarm); rest.remove_prefix(size)) {
        if (alarm.Json().isObject()) --missing;
      }
      unread.erase(0, unread.size() - rest.size());
    }
  }
  return order.count / meter.Read().seconds;
}

// It reads all connections at once over one epoll, cuts the packets and has JsonCpp read each.
double BareCrowdAlarmRate(const RecorderProcess& recorder, Order order) {
  const BareListener listener;
  order.port = listener.Port();
  std::vector<std::string> unread(kCrowdDevices);
  uint32_t missing = order.count;
  const Meter meter;
  recorder.Give(order);
  ReceiveCrowdOverEpoll(listener, kCrowdDevices, [&](size_t device, std::string_view bytes) {
    std::string& kept = unread.at(device);
    std::string_view rest = kept.append(bytes);
    for (sim::Packet alarm; const size_t size = sim::CutPacket(rest, alarm); rest.remove_prefix(size)) {
      if (alarm.Json().isObject()) --missing;
    }
    kept.erase(0, kept.size() - rest.size());
    return missing > 0;
  });
  const double seconds = meter.Read().seconds;
  Require(missing == 0, "every alarm read by the bare sockets");
  return order.count / seconds;
}

struct Holding {
  double perSecond = 0;
  Footprint added;
  double lost = 0;
};

Holding LibraryHolding(const RecorderProcess& recorder) {
  const auto onDevice = [](int32_t loginId, const void*, uint32_t, VELTRA_USER user, int32_t) {
    FromUserWord<sim::Collector<int32_t>>(user).Add(loginId);
  };
  sim::Collector<int32_t> loginIds;
  const Application application;
  const uint16_t port = sim::FreePort();
  Require(VELTRA_StartActiveRigister(port, onDevice, UserWord(&loginIds)), "a registration server");

  const Footprint before = Footprint::Now();
  const Meter meter;
  recorder.Give({Order::kRegisterDevices, kDevices, port});
  loginIds.WaitForCount(kDevices);
  const double perSecond = kDevices / meter.Read().seconds;
  std::this_thread::sleep_for(kHold);
  const Footprint added = before.Growth();
  for (const int32_t loginId : loginIds.Items()) application.GetNetCommon(loginId);
  return {perSecond, added, static_cast<double>(application.Losses())};
}

// It takes one device after the other: answers its registration and asks for its information.
Holding BareHolding(const RecorderProcess& recorder) {
  const BareListener listener;
  std::vector<BareSocket> devices;
  const Footprint before = Footprint::Now();
  const Meter meter;
  recorder.Give({Order::kRegisterDevices, kDevices, listener.Port()});
  for (uint32_t sessionId = 1; sessionId <= kDevices; ++sessionId) {
    const BareSocket& device = devices.emplace_back(listener.Accept());
    device.ReadPacket();
    device.Write(NamedRequest(sim::kRegisterReply, sessionId, "Login"));
    device.Ask(NamedRequest(sim::kInfoGet, sessionId, "SystemInfo"));
  }
  return {kDevices / meter.Read().seconds, before.Growth()};
}

}  // namespace

void Alarms() {
  const RecorderProcess recorder;
  const Application application;
  const auto measure = [&](Order order, auto bare) {
    return AlternatingMedians(
        kAlarmRounds, [&] { return LibraryAlarmRate(recorder, order); },
        [&] { return bare(recorder, order); });
  };
  Report("Alarm centre: alarms over one connection",
         measure({Order::kAlarmFlood, kFloodedAlarms}, BareAlarmRate), kPerSecond);
  Report("Alarm centre: a connection for each alarm",
         measure({Order::kAlarmCalls, kAlarmCalls}, BareAlarmRate), kPerSecond);
  Report("Alarm centre: 1,000 devices at once",
         measure({Order::kAlarmCrowd, kCrowdAlarms}, BareCrowdAlarmRate), kPerSecond);
}

void Registered() {
  const RecorderProcess recorder;
  const Holding bare = BareHolding(recorder);
  const Holding library = LibraryHolding(recorder);
  const std::string name = "1,000 registered devices: ";
  Report(name + "registrations", {library.perSecond, bare.perSecond}, kPerSecond);
  Report(name + "lost while held", {library.lost, bare.lost}, kCount, kNone);
  Report(name + "resident memory each",
         {library.added.residentKib / kDevices, bare.added.residentKib / kDevices}, kKibibytes,
         Target{Target::kAtMost, 256});
  Report(name + "threads added", {library.added.threads, bare.added.threads}, kCount);
}

}  // namespace bench
