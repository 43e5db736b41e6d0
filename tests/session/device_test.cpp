#include "session/device.h"

#include <gtest/gtest.h>

#include <future>
#include <string>

#include "quarvel/errors.h"
#include "session/manager.h"
#include "session/requests/operation_request.h"
#include "support/recorder.h"

namespace TQ_QUARVEL {
namespace {

class RecordingChannel : public CDvrChannel {
 public:
  using CDvrChannel::CDvrChannel;

  PacketVerdict OnData(ByteView data) override {
    events.Add(std::string(AsText(data)));
    return PacketVerdict::kTaken;
  }
  void OnEnd() override { events.Add("end"); }
  void OnLinkLost(LinkKind /*link*/) override { events.Add("lost"); }

  sim::Collector<std::string> events;
};

class Device : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(manager.Init({}));
    const LoginArguments login{recorder.Address(), recorder.Port(), sim::kUser, sim::kPassword};
    device = manager.FindDevice(manager.Login(login, nullptr));
    ASSERT_TRUE(device);
  }
  void TearDown() override { manager.Cleanup(); }

  // Starts a request on a thread of its own; gives the answer's body or the error code.
  std::future<std::string> Ask(MessageId id, ReplyRoute route = ReplyRoute::kControl) {
    return std::async(std::launch::async, [=, this] {
      const auto answer =
          RequestAnswer(device, {.header = {.messageId = id}, .route = route}, sim::kPatience);
      return answer ? *answer : std::to_string(answer.Error());
    });
  }

  std::shared_ptr<RecordingChannel> Channel(ChannelType type, int32_t number) {
    return std::make_shared<RecordingChannel>(device, type, number);
  }
  int32_t OpenLive(int32_t number) {
    return device->OpenMediaChannel(Channel(ChannelType::kMedia, number), {.channel = number});
  }

  sim::Recorder recorder;
  CDvrManager manager;
  DevicePtr device;
};

TEST_F(Device, ControlAnswersGoByMessageIdToTheOldestRequest) {
  recorder.Ignore(sim::kMonitorControl);
  recorder.Ignore(sim::kTalkControl);
  ASSERT_TRUE(PostRequest(device, {.header = {.messageId = MessageId::kMonitor}}, sim::kPatience));
  auto first = Ask(MessageId::kMonitor);
  const sim::Request monitor = recorder.WaitFor(sim::kMonitorControl, 2);
  auto talk = Ask(MessageId::kTalk);
  auto second = Ask(MessageId::kMonitor);
  recorder.WaitFor(sim::kMonitorControl, 3);

  recorder.WaitFor(sim::kTalkControl).ReplyText("talk");
  for (const char* text : {"posted", "first", "second"}) monitor.ReplyText(text);
  EXPECT_EQ(talk.get(), "talk");
  EXPECT_EQ(first.get(), "first");
  EXPECT_EQ(second.get(), "second");
}

TEST_F(Device, NumberedAnswersFindTheirRequestInAnyOrder) {
  recorder.Ignore(sim::kConfigGet);
  recorder.Ignore(sim::kConfigSet);
  auto get = Ask(MessageId::kConfigGet, ReplyRoute::kQuery);
  const sim::Request getRequest = recorder.WaitFor(sim::kConfigGet);
  auto set = Ask(MessageId::kConfigSet, ReplyRoute::kConfig);
  const sim::Request setRequest = recorder.WaitFor(sim::kConfigSet);
  auto prepared = Ask(MessageId::kConfigGet, ReplyRoute::kPreparedQuery);
  const sim::Request preparedRequest = recorder.WaitFor(sim::kConfigGet, 2);
  auto querySet = Ask(MessageId::kConfigSet, ReplyRoute::kQuery);
  const sim::Request querySetRequest = recorder.WaitFor(sim::kConfigSet, 2);
  EXPECT_EQ(preparedRequest.sequence, setRequest.sequence);
  EXPECT_EQ(querySetRequest.sequence, 3U);

  querySetRequest.ReplyText("query with a set's id");
  preparedRequest.ReplyText("prepared");
  setRequest.ReplyText("set");
  getRequest.ReplyText("get");
  EXPECT_EQ(get.get(), "get");
  EXPECT_EQ(set.get(), "set");
  EXPECT_EQ(prepared.get(), "prepared");
  EXPECT_EQ(querySet.get(), "query with a set's id");
}

TEST_F(Device, ALossEndsTheWaitsAndRefusesFurtherRequests) {
  recorder.On(sim::kConfigGet, [](const sim::Request& request) { request.connection->Reset(); });
  EXPECT_EQ(Ask(MessageId::kConfigGet, ReplyRoute::kQuery).get(), "-10005");
  EXPECT_EQ(Ask(MessageId::kConfigGet, ReplyRoute::kQuery).get(), "-11200");
}

TEST_F(Device, ARefusedClaimHasItsCodeAndLeavesTheChannelFree) {
  const std::pair<int, int32_t> refusals[] = {{101, -10009}, {102, -11205}, {103, -11206}, {121, -11614},
                                              {122, -11204}, {123, -11207}, {130, -11502}};
  size_t claims = 0;
  for (const auto& [ret, error] : refusals) {
    recorder.Refuse(sim::kMonitorClaim, ret);
    EXPECT_EQ(OpenLive(1), error);
    EXPECT_TRUE(recorder.WaitFor(sim::kMonitorClaim, ++claims).connection->WaitClosed());
  }
  recorder.On(sim::kMonitorClaim, nullptr);
  EXPECT_EQ(OpenLive(1), VELTRA_OK);
  EXPECT_EQ(OpenLive(1), VELTRA_ERROR_CHANNEL_IN_USE);
  EXPECT_EQ(OpenLive(4), VELTRA_ERROR_BAD_ARGUMENT);
  EXPECT_EQ(recorder.WaitFor(sim::kMonitorClaim).body,
            R"({ "Name" : "OPMonitor", "OPMonitor" : { "Action" : "Claim", "Parameter" : { "Channel" : 1, )"
            R"("CombinMode" : "NONE", "StreamType" : "Main", "TransMode" : "TCP" } }, "SessionID" : "0x2a" })"
            "\n");
}

TEST_F(Device, RecordingsShareOneConnectionWhichTheLastDownloadCloses) {
  const auto download = Channel(ChannelType::kDownload, 2);
  const auto playback = Channel(ChannelType::kPlayback, 2);
  ASSERT_EQ(device->OpenDownloadChannel(download, {.channel = 2}), VELTRA_OK);
  ASSERT_EQ(device->OpenDownloadChannel(playback, {.channel = 2}), VELTRA_OK);
  EXPECT_EQ(recorder.Received(sim::kPlaybackClaim).size(), 1U);

  const sim::ConnectionPtr link = recorder.Claimed(sim::Link::kPlayback);
  link->Send({.messageId = sim::kDownloadData, .totalPackets = 1, .body = "another channel's"});
  link->Send({.messageId = sim::kDownloadData, .totalPackets = 2, .body = "saved"});
  link->Send({.messageId = sim::kPlaybackData, .totalPackets = 2, .currentPacket = 1});
  EXPECT_EQ(playback->events.WaitForCount(1), std::vector<std::string>{"end"});
  EXPECT_EQ(download->events.Items(), std::vector<std::string>{"saved"});

  playback->Close();
  download->Close();
  EXPECT_TRUE(link->WaitClosed());
}

TEST_F(Device, ALostSubConnectionIsReportedAndMadeAgainByTheNextOpen) {
  static sim::Collector<std::pair<int32_t, int32_t>> losses;
  manager.GetDispatcher().SetSubDisconnectCallback({[](int32_t, int32_t link, int32_t index, VELTRA_USER) {
    losses.Add({link, index});
  }});
  const auto lost = Channel(ChannelType::kPlayback, 3);
  ASSERT_EQ(device->OpenDownloadChannel(lost, {.channel = 3}), VELTRA_OK);

  recorder.Claimed(sim::Link::kPlayback)->Reset();
  EXPECT_EQ(losses.WaitForCount(1)[0], std::pair(3, 3));
  EXPECT_EQ(lost->events.WaitForCount(1)[0], "lost");
  EXPECT_EQ(device->OpenDownloadChannel(Channel(ChannelType::kDownload, 0), {}), VELTRA_OK);
  EXPECT_EQ(recorder.Received(sim::kPlaybackClaim).size(), 2U);
}

TEST_F(Device, TheCleanupForgetsTheApplicationsCallbacks) {
  static sim::Collector<std::string> heard;
  Dispatcher& dispatcher = manager.GetDispatcher();
  dispatcher.SetSubDisconnectCallback({[](auto...) { heard.Add("old loss"); }});
  manager.Cleanup();
  ASSERT_TRUE(manager.Init({}));
  const LoginArguments login{recorder.Address(), recorder.Port(), sim::kUser, sim::kPassword};
  device = manager.FindDevice(manager.Login(login, nullptr));
  ASSERT_TRUE(device);

  // The dispatcher delivers the losses before the messages.
  dispatcher.SetMessageCallback({[](auto...) { heard.Add("message"); }});
  dispatcher.OnDeviceDisconnect(device->LoginId(), LinkKind::kMedia, 1);
  ASSERT_TRUE(dispatcher.QueueMessage(*device, AsBytes("alarm")));
  EXPECT_EQ(heard.WaitForCount(1), std::vector<std::string>{"message"});
}

}  // namespace
}  // namespace TQ_QUARVEL
