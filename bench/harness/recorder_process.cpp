#include "harness/recorder_process.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "harness/child_process.h"
#include "support/network.h"
#include "support/recorder.h"

namespace bench {
namespace {

using Order = RecorderProcess::Order;

constexpr int kRecorderThreads = 4;  // so that with many streams the receiver is the slower side
constexpr uint64_t kPacketsPerWrite = 32;
constexpr uint32_t kAlarmsPerWrite = 100;
constexpr size_t kLastNumberAt = kBodySize - sizeof(uint64_t);
// A closed connection keeps its address and port for a minute, so the crowd comes from several addresses, as
// the devices of a site do: 127.0.0.2 and the next ones.
constexpr int kCrowdAddresses = 8;
constexpr int kFirstCrowdHost = 2;
constexpr int kThreadsForEachCrowdAddress = 1;
constexpr char kCentreAddress[] = "127.0.0.1";

template <typename T>
std::span<char> BytesOf(T& value) {
  return {reinterpret_cast<char*>(&value), sizeof value};
}

template <typename T>
void WriteValue(const Descriptor& to, T value) {
  to.Write({BytesOf(value).data(), sizeof value});
}

// `count` numbered packets like `header`, and after those of a download its end mark.
sim::Connection::Source NumberedPackets(sim::Packet header, uint64_t count, uint64_t perWrite) {
  sim::Packet end = header;
  end.currentPacket = 1;
  header.body.assign(kBodySize, 'v');
  return [packet = header.Bytes(), trailer = header.messageId == sim::kDownloadData ? end.Bytes() : "", count,
          perWrite, number = uint64_t{0}](std::string& out) mutable {
    for (const uint64_t last = std::min(number + perWrite, count); number < last; ++number) {
      out += packet;
      char* const body = out.data() + out.size() - kBodySize;
      std::memcpy(body, &number, sizeof number);
      std::memcpy(body + kLastNumberAt, &number, sizeof number);
    }
    if (number == count) out += trailer;
    return number < count;
  };
}

class ObedientRecorder {
 public:
  ObedientRecorder() {
    recorder_.On(sim::kMonitorControl, [this](const sim::Request& request) {
      AnswerControl(request, "Start", sim::Link::kMedia, sim::kMonitorData);
    });
    recorder_.On(sim::kPlaybackControl, [this](const sim::Request& request) {
      AnswerControl(request, "DownloadStart", sim::Link::kPlayback, sim::kDownloadData);
    });
  }

  uint16_t Port() const { return recorder_.Port(); }

  void Obey(const Order& order) {
    switch (order.kind) {
      case Order::kFlood: return Stream(order.count, kPacketsPerWrite, {});
      case Order::kPaced: return Stream(order.count, 1, kPace);
      case Order::kCannedGets: return CanGets();
      case Order::kAlarmFlood: return FloodAlarms(order);
      case Order::kAlarmCalls: return CallWithAlarms(order);
      case Order::kAlarmCrowd: return CrowdWithAlarms(order);
      case Order::kRegisterDevices: return RegisterDevices(order);
    }
  }

 private:
  struct Started {
    sim::ConnectionPtr link;
    sim::Packet header;
  };

  void AnswerControl(const sim::Request& request, const char* start, sim::Link link, uint16_t dataId) {
    if (request.Action() == start) {
      const int channel = request.Record()["Parameter"]["Channel"].asInt();
      const std::lock_guard lock(mutex_);
      started_.push_back({recorder_.Claimed(link, request.sessionId, channel),
                          {.messageId = dataId, .totalPackets = static_cast<uint8_t>(channel)}});
    }
    request.Reply();
  }

  void Stream(uint64_t count, uint64_t perWrite, sim::Duration interval) {
    const std::lock_guard lock(mutex_);
    int64_t index = 0;
    for (const Started& each : std::exchange(started_, {})) {
      // Cameras do not send in step.
      const sim::Duration phase(interval.count() == 0 ? 0 : index++ % interval.count());
      each.link->After(phase,
                       [=] { each.link->Stream(NumberedPackets(each.header, count, perWrite), interval); });
    }
  }

  void CanGets() {
    Json::Value answer = sim::Request{{.sessionId = sim::kFirstSessionId}}.Envelope();
    answer["Name"] = kNetCommonName;
    answer[kNetCommonName] = recorder_.Config().Get(kNetCommonName);
    recorder_.On(sim::kConfigGet,
                 [text = sim::JsonText(answer)](const sim::Request& request) { request.ReplyText(text); });
  }

  void FloodAlarms(const Order& order) {
    const sim::ConnectionPtr centre = recorder_.Dial(order.port);
    centre->Stream([alarm = AlarmPacket(), left = order.count](std::string& out) mutable {
      for (uint32_t i = 0; i < kAlarmsPerWrite && left > 0; ++i, --left) out += alarm;
      return left > 0;
    });
    centre->Close();
  }

  void CallWithAlarms(const Order& order) {
    const std::string alarm = AlarmPacket();
    for (uint32_t i = 0; i < order.count; ++i) {
      const sim::ConnectionPtr centre = recorder_.Dial(order.port);
      centre->SendBytes(alarm);
      centre->Close();
    }
  }

  // Every connection is open before any alarm leaves, so the centre faces all of them at once.
  void CrowdWithAlarms(const Order& order) {
    if (crowd_.empty()) {
      for (int i = 0; i < kCrowdAddresses; ++i) {
        // The centre answers nothing.
        crowd_.push_back(std::make_unique<sim::Network>("127.0.0." + std::to_string(kFirstCrowdHost + i),
                                                        kThreadsForEachCrowdAddress,
                                                        [](const sim::Request&) {}));
      }
    }
    std::vector<sim::ConnectionPtr> devices;
    for (uint32_t i = 0; i < kCrowdDevices; ++i) {
      devices.push_back(crowd_[i % crowd_.size()]->Dial(kCentreAddress, order.port));
    }
    std::string alarms;
    for (uint32_t i = 0; i < order.count / kCrowdDevices; ++i) alarms += AlarmPacket();
    for (const sim::ConnectionPtr& device : devices) {
      device->SendBytes(alarms);
      device->Close();
    }
  }

  void RegisterDevices(const Order& order) {
    for (uint32_t i = 0; i < order.count; ++i) recorder_.Register(order.port, "camera " + std::to_string(i));
  }

  std::mutex mutex_;
  std::vector<Started> started_;
  sim::Recorder recorder_{{.channels = kRecorderChannels, .keepHistory = false, .threads = kRecorderThreads}};
  std::vector<std::unique_ptr<sim::Network>> crowd_;  // one for each address, made for the first crowd
};

void Serve(const BareSocket& orders) {
  ObedientRecorder recorder;
  WriteValue(orders, recorder.Port());
  for (Order order{}; orders.Read(BytesOf(order)) == sizeof order;) recorder.Obey(order);
}

}  // namespace

bool IsBodyNumber(const void* body, uint64_t number) {
  return std::memcmp(body, &number, sizeof number) == 0 &&
         std::memcmp(static_cast<const char*>(body) + kLastNumberAt, &number, sizeof number) == 0;
}

std::string AlarmPacket() {
  return sim::Packet{.messageId = sim::kAlarmCentreAlarm,
                     .body = R"({"Address":"0x0100007F","Channel":3,"Type":"Alarm","Status":"Start",)"
                             R"("Event":"VideoMotion","StartTime":"2026-02-03 04:05:06",)"
                             R"("SerialID":"0123456789abcdef","Descrip":"Front door"})"}
      .Bytes();
}

RecorderProcess::RecorderProcess() {
  const BareListener listener;
  child_ = StartChild([&] { Serve(BareSocket::Connect(listener.Port())); });
  orders_.emplace(listener.Accept());
  orders_->Read(BytesOf(port_));
}

RecorderProcess::~RecorderProcess() {
  orders_.reset();
  JoinChild(child_);
}

void RecorderProcess::Give(Order order) const { WriteValue(*orders_, order); }

}  // namespace bench
