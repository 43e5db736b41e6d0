// A recorder with recordings to search, play and download, and an application that takes them.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "e2e/library_fixture.h"
#include "support/media_stream.h"
#include "support/noise.h"
#include "support/temp_folder.h"

namespace e2e {

using Texts = std::vector<std::string>;

inline constexpr size_t kMebibyte = 1024 * 1024;

struct Recording {
  std::string name;
  sim::FrameTime begin;
  sim::FrameTime end;
  std::string bytes;
  int channel = 0;
};

inline std::string TimeText(const sim::FrameTime& time) {
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day,
                time.hour, time.minute, time.second);
  return text;
}

// Pass it as the user word. Its hooks are set before the stream is opened.
class Receiver {
 public:
  struct Position {
    int32_t total;
    int32_t position;
    bool operator==(const Position&) const = default;
  };

  static void OnPosition(int32_t handle, int32_t total, int32_t position, VELTRA_USER user) {
    auto& self = FromUserWord<Receiver>(user);
    if (self.onPosition) self.onPosition(handle, position);
    (position < 0 ? self.outcomes : self.progress).Add({total, position});
  }

  static int32_t OnData(int32_t handle, int32_t kind, const uint8_t* data, int32_t length, VELTRA_USER user) {
    EXPECT_TRUE(kind == 0 && length > 0 && length <= 1024) << kind << ", " << length;
    return FromUserWord<Receiver>(user).Offer(handle, data, static_cast<size_t>(length));
  }

  static int32_t OnFrame(int32_t handle, const VELTRA_StreamFrameInfo* frame, VELTRA_USER user) {
    return FromUserWord<Receiver>(user).Offer(handle, frame->data, frame->length);
  }

  int32_t Outcome(size_t nth = 1) const { return outcomes.WaitForCount(nth)[nth - 1].position; }

  std::string Bytes() const {
    std::string bytes;
    for (const std::string& piece : pieces.Items()) bytes += piece;
    return bytes;
  }

  std::function<int32_t(int32_t handle)> verdict;  // without one, everything is taken
  std::function<void(int32_t handle, int32_t position)> onPosition;
  sim::Collector<std::string> pieces;
  sim::Collector<Position> progress;
  sim::Collector<Position> outcomes;

 private:
  int32_t Offer(int32_t handle, const uint8_t* data, size_t length) {
    const int32_t answer = verdict ? verdict(handle) : 1;
    if (answer > 0) pieces.Add({reinterpret_cast<const char*>(data), length});
    return answer;
  }
};

class ArchiveTest : public LibraryTest {
 protected:
  static constexpr int64_t kMinute = 60'000;

  void SetUp() override {
    LibraryTest::SetUp();
    recorder.On(sim::kFileSearch, [this](const sim::Request& request) { AnswerSearch(request); });
    recorder.On(sim::kPlaybackControl, [this](const sim::Request& request) { AnswerControl(request); });
    loginId = LogIn();
  }

  // The next minute's recording, from 08:00 on 3 March 2016.
  Recording Add(std::string bytes, const std::string& extension = ".h264") {
    const std::lock_guard lock(mutex_);
    const auto number = static_cast<int64_t>(recordings_.size());
    const sim::FrameTime begin = sim::kStreamStart.Plus(number * kMinute);
    return recordings_.emplace_back(Recording{"/idea0/2016-03-03/001/" + std::to_string(number) + extension,
                                              begin, begin.Plus(kMinute), std::move(bytes)});
  }

  void Add(Recording recording) {
    const std::lock_guard lock(mutex_);
    recordings_.push_back(std::move(recording));
  }

  // Gets each 1420 first, on the recorder's thread; true when it has dealt with it.
  void Intercept(std::function<bool(const sim::Request&)> handler) {
    const std::lock_guard lock(mutex_);
    intercept_ = std::move(handler);
  }

  // Starts are answered, and the test sends the stream.
  void StreamByHand() {
    Intercept([](const sim::Request& request) {
      request.Reply();
      return true;
    });
  }

  sim::ConnectionPtr Link() const { return recorder.Claimed(sim::Link::kPlayback, sessionId); }

  static std::string EndMark(uint16_t messageId, uint8_t channel = 0) {
    return sim::Packet{.messageId = messageId, .totalPackets = channel, .currentPacket = 1}.Bytes();
  }

  static VELTRA_RecordFileInfo RecordOf(const Recording& recording, VELTRA_WINDOW window = 0) {
    const auto timeOf = [](const sim::FrameTime& time) {
      return VELTRA_SystemTime{time.year, time.month, time.day, 0, time.hour, time.minute, time.second};
    };
    VELTRA_RecordFileInfo record{.channel = recording.channel,
                                 .size = static_cast<int32_t>(recording.bytes.size() / 1024),
                                 .startTime = timeOf(recording.begin),
                                 .endTime = timeOf(recording.end),
                                 .window = window};
    recording.name.copy(record.fileName, sizeof record.fileName - 1);
    return record;
  }

  static Json::Value ParameterOf(const sim::Request& request) { return request.Record()["Parameter"]; }

  // The request that starts one file by its name, as the device receives it.
  static std::string StartText(const std::string& action, const Recording& recording) {
    return R"({ "Name" : "OPPlayBack", "OPPlayBack" : { "Action" : ")" + action + R"(", "EndTime" : ")" +
           TimeText(recording.end) + R"(", "Parameter" : { "FileName" : ")" + recording.name +
           R"(", "IntelligentPlayBackEvent" : "", "IntelligentPlayBackSpeed" : 0, "PlayMode" : "ByName", )"
           R"("StreamType" : 0, "TransMode" : "TCP", "Value" : 0 }, "StartTime" : ")" +
           TimeText(recording.begin) + R"(" }, "SessionID" : "0x2a" })" + "\n";
  }

  sim::Request Control(const std::string& action, size_t nth = 1) const {
    return recorder.WaitForAction(sim::kPlaybackControl, action, nth);
  }

  Texts Actions() const {
    Texts actions;
    for (const sim::Request& request : recorder.Received(sim::kPlaybackControl))
      actions.push_back(request.Action());
    return actions;
  }

  int32_t loginId = 0;
  std::atomic<uint32_t> sessionId = sim::kFirstSessionId;
  VELTRA_RecordFindInfo span{.startTime = {2016, 3, 3, 0, 0, 0}, .endTime = {2016, 3, 3, 23, 59, 59}};
  std::atomic<size_t> packetSize = 8192;
  Receiver app;
  const VELTRA_USER user = UserWord(&app);
  sim::TempFolder folder;

 private:
  static constexpr Json::ArrayIndex kFilesPerPage = 64;

  void AnswerSearch(const sim::Request& request) {
    const std::string from = request.Record()["BeginTime"].asString();
    const std::lock_guard lock(mutex_);
    Json::Value page(Json::arrayValue);
    for (const Recording& recording : recordings_) {
      if (TimeText(recording.end) <= from || page.size() == kFilesPerPage) continue;
      Json::Value& entry = page.append(Json::objectValue);
      entry["FileName"] = recording.name;
      entry["FileLength"] = sim::HexWord(static_cast<uint32_t>(recording.bytes.size() / 1024));
      entry["BeginTime"] = TimeText(recording.begin);
      entry["EndTime"] = TimeText(recording.end);
    }
    request.ReplyRecord(page);
  }

  // Sends a started file whole, whatever pauses follow.
  void AnswerControl(const sim::Request& request) {
    const std::lock_guard lock(mutex_);
    if (intercept_ && intercept_(request)) return;
    if (request.Action() == "Request") return recorder.AnswerByDefault(request);
    request.Reply();
    const bool download = request.Action() == "DownloadStart";
    if (!download && request.Action() != "Start") return;
    const std::string name = ParameterOf(request)["FileName"].asString();
    const auto found = std::find_if(recordings_.begin(), recordings_.end(),
                                    [&](const Recording& recording) { return recording.name == name; });
    if (found == recordings_.end()) return;
    const uint16_t id = download ? sim::kDownloadData : sim::kPlaybackData;
    const auto channel = static_cast<uint8_t>(found->channel);
    Link()->StreamPackets({.messageId = id, .totalPackets = channel}, found->bytes, packetSize,
                          EndMark(id, channel));
  }

  std::mutex mutex_;
  std::vector<Recording> recordings_;
  std::function<bool(const sim::Request&)> intercept_;
};

}  // namespace e2e
