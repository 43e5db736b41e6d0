#include "e2e/stress/unruly_device.h"

#include <iterator>
#include <system_error>
#include <utility>

#include "support/media_stream.h"
#include "support/noise.h"

namespace e2e {
namespace {

constexpr uint16_t kUpgradeStart = 1520, kUpgradeBlock = 1522, kTransparent = 1578, kRs232Data = 1582;
constexpr uint16_t kUploadStart = 1610, kUploadData = 1614;

constexpr size_t kRequestsPerFault = 25;
constexpr size_t kPacketsPerFault = 30;
constexpr size_t kPacketSize = 1500;
constexpr size_t kLongestNoise = 300;
constexpr sim::Duration kPacketInterval{1};
constexpr sim::Duration kStall{60};

// A file's path goes on with its channel, counted from 1, in three digits.
constexpr std::string_view kDayFolder = "/idea0/2016-03-03/";

void ResetSoon(const sim::ConnectionPtr& connection) {
  if (connection) connection->After(kStall, [raw = connection.get()] { raw->Reset(); });
}

Json::Value FilesOf(int32_t channel) {
  Json::Value files = sim::ParseJson(
      R"([{"FileLength":"0x00000020","BeginTime":"2016-03-03 08:00:00","EndTime":"2016-03-03 08:01:00"}])");
  files[0]["FileName"] = UnrulyDevice::FileName(channel);
  return files;
}

}  // namespace

UnrulyDevice::UnrulyDevice(uint32_t seed, bool steady)
    : steady_(steady), dice_(seed), recorder_({.channels = kChannels, .keepHistory = false}) {
  recorder_.Config().SetText("NetWork.NetDNS", R"({"Address":"0x0100A8C0","SpareAddress":"0x0200A8C0"})");
  const std::string port = R"({"ProtocolName":"Console","PortNo":1,"Attribute":[1200,"None",8,1]})";
  recorder_.Config().SetText("Uart.Comm", "[" + port + "," + port + "]");
  for (const uint16_t id : std::initializer_list<uint16_t>{
           sim::kLogin, sim::kInfoGet, sim::kConfigGet, sim::kConfigSet, sim::kMonitorClaim,
           sim::kMonitorControl, sim::kPlaybackClaim, sim::kPlaybackControl, sim::kTalkClaim,
           sim::kTalkControl, sim::kFileSearch, sim::kAlarmSubscribe, kUpgradeStart, kUpgradeBlock,
           kTransparent, kUploadStart}) {
    recorder_.On(id, [this](const sim::Request& request) { Receive(request); });
  }
}

const std::string& UnrulyDevice::Footage() {
  static const std::string footage = sim::SyntheticStream({.pictures = 30}).Bytes();
  return footage;
}

std::string UnrulyDevice::FileName(int32_t channel) {
  const std::string number = std::to_string(channel + 1);
  return std::string(kDayFolder) + std::string(3 - number.size(), '0') + number + "/08.00.00-08.01.00.h264";
}

sim::ConnectionPtr UnrulyDevice::CallAlarmCentre(uint16_t port) try {
  const sim::ConnectionPtr link = recorder_.Dial(port);
  Push(link, {.messageId = sim::kAlarmCentreAlarm, .body = R"({"Channel":1})"});
  return link;
} catch (const std::system_error&) {
  return nullptr;
}

sim::ConnectionPtr UnrulyDevice::Register(uint16_t port, const std::string& deviceId) try {
  return recorder_.Register(port, deviceId);
} catch (const std::system_error&) {
  return nullptr;
}

void UnrulyDevice::Receive(const sim::Request& request) {
  if (Misbehaves(kRequestsPerFault)) return Misbehave(request);
  Serve(request);
}

void UnrulyDevice::Misbehave(const sim::Request& request) {
  sim::Connection& connection = *request.connection;
  switch (dice_.Any<Fault>()) {
    case Fault::kStall:
      connection.Stall();
      return connection.After(kStall, [this, request] {
        Serve(request);
        request.connection->Resume();
      });
    case Fault::kEcho: Serve(request); return request.Reply(sim::kRetFailed);
    case Fault::kRefusal: request.Reply(sim::kRetFailed); break;
    case Fault::kReset: connection.Reset(); break;
    case Fault::kClose: connection.Close(); break;
    case Fault::kBadBody: request.ReplyText(Nonsense()); break;
    case Fault::kBadBytes: connection.SendBytes(Nonsense()); break;
    default: connection.Stall();
  }
  ResetSoon(request.connection);
  ResetSoon(recorder_.Claimed(sim::Link::kCommand, request.sessionId));
}

void UnrulyDevice::Serve(const sim::Request& request) {
  if (request.messageId == sim::kFileSearch) {
    return request.ReplyRecord(FilesOf(request.Record()["Channel"].asInt()));
  }
  recorder_.AnswerByDefault(request);
  const bool start = request.Action() == "Start";
  switch (request.messageId) {
    case sim::kPlaybackControl: return ServeRecording(request);
    case sim::kMonitorControl:
      if (start) {
        const int channel = request.Record()["Parameter"]["Channel"].asInt();
        Push(recorder_.Claimed(sim::Link::kMedia, request.sessionId, channel),
             {.messageId = sim::kMonitorData, .totalPackets = static_cast<uint8_t>(channel)});
      }
      return;
    case sim::kTalkControl:
      if (start) {
        Push(recorder_.Claimed(sim::Link::kTalk, request.sessionId), {.messageId = sim::kTalkDataFromDevice});
      }
      return;
    case sim::kAlarmSubscribe:
      return Push(request.connection, {.messageId = sim::kAlarm, .body = R"({"AlarmInfo":{"Channel":1}})"});
    case kTransparent: return Push(request.connection, {.messageId = kRs232Data});
    case kUploadStart: return Push(request.connection, {.messageId = kUploadData});
    default: return;
  }
}

void UnrulyDevice::ServeRecording(const sim::Request& request) {
  const bool download = request.Action() == "DownloadStart";
  if (!download && request.Action() != "Start") return;
  const int channel =
      std::stoi(request.Record()["Parameter"]["FileName"].asString().substr(kDayFolder.size())) - 1;
  Push(recorder_.Claimed(sim::Link::kPlayback, request.sessionId),
       {.messageId = download ? sim::kDownloadData : sim::kPlaybackData,
        .totalPackets = static_cast<uint8_t>(channel)},
       true);
}

// Sends the footage in copies of `header`; one that has a body is sent as often with that body.
void UnrulyDevice::Push(const sim::ConnectionPtr& link, sim::Packet header, bool endMark) {
  if (!link) return;
  auto source = [this, header, endMark, link, sent = size_t{0}](std::string& out) mutable {
    sim::Packet packet = header;
    if (packet.body.empty()) packet.body = Footage().substr(sent, kPacketSize);
    if (Misbehaves(kPacketsPerFault)) packet.body = Nonsense();
    if (Misbehaves(kPacketsPerFault)) {
      out = Nonsense();
      ResetSoon(link);
    }
    out += packet.Bytes();
    sent += kPacketSize;
    if (sent < Footage().size()) return true;
    header.currentPacket = 1;
    if (endMark) out += header.Bytes();
    return false;
  };
  link->Stream(std::move(source), kPacketInterval);
}

std::string UnrulyDevice::Nonsense() {
  static constexpr const char* kTexts[] = {"", "[]", R"({"Ret":"yes","Name":7})", R"({"Ret":100,)"};
  if (dice_.OneIn(2)) return kTexts[dice_.Below(std::size(kTexts))];
  return sim::Noise(dice_.Below(kLongestNoise), dice_.Seed());
}

}  // namespace e2e
