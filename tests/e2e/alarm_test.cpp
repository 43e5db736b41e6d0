#include <cstring>

#include "e2e/library_fixture.h"

namespace e2e {
namespace {

constexpr char kSubscription[] = "{ \"Name\" : \"\", \"SessionID\" : \"0x0000002A\" }\n";

std::string MotionOn(int channel) {
  return R"({ "AlarmInfo" : { "Channel" : )" + std::to_string(channel) +
         R"(, "Event" : "VideoMotion", "ExtInfo" : "gate", "StartTime" : "2016-03-04 05:06:07", )"
         R"("Status" : "Stop" }, "Name" : "AlarmInfo", "SessionID" : "0x2a" })";
}

struct Message {
  int32_t loginId;
  std::string bytes;

  VELTRA_AlarmInfo Alarm() const {
    VELTRA_AlarmInfo alarm;
    std::memcpy(&alarm, bytes.data(), sizeof alarm);
    return alarm;
  }
};

class AlarmTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    const auto keep = [](int32_t loginId, const void* data, uint32_t length, VELTRA_USER user, int32_t) {
      FromUserWord<AlarmTest>(user).messages.Add({loginId, {static_cast<const char*>(data), length}});
    };
    VELTRA_SetDVRMessCallBack(keep, UserWord(this));
  }

  sim::Collector<Message> messages;
};

TEST_F(AlarmTest, ASubscriptionDeliversAlarmsUntilItIsClosed) {
  const int32_t loginId = LogIn();
  const sim::ConnectionPtr device = recorder.Claimed(sim::Link::kCommand);
  EXPECT_FALSE(VELTRA_CloseAlarmChan(loginId));
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_INVALID_HANDLE);
  EXPECT_TRUE(VELTRA_SetupAlarmChan(loginId));
  EXPECT_TRUE(VELTRA_SetupAlarmChan(loginId));
  EXPECT_EQ(recorder.WaitFor(sim::kAlarmSubscribe).body, kSubscription);

  device->Send({.messageId = sim::kAlarm, .body = MotionOn(3)});
  device->Send({.messageId = sim::kAlarm, .body = "unreadable"});
  const auto received = messages.WaitForCount(2);
  EXPECT_EQ(received[0].loginId, loginId);
  const VELTRA_AlarmInfo alarm = received[0].Alarm();
  EXPECT_EQ(alarm.channel, 3);
  EXPECT_EQ(alarm.event, VELTRA_EVENT_VIDEO_MOTION);
  EXPECT_EQ(alarm.status, VELTRA_ALARM_STOP);
  EXPECT_EQ(alarm.startTime.second, 7);
  EXPECT_STREQ(alarm.extInfo, "gate");
  EXPECT_EQ(received[1].bytes, std::string(172, '\0'));

  EXPECT_TRUE(VELTRA_CloseAlarmChan(loginId));
  EXPECT_EQ(recorder.WaitFor(sim::kAlarmUnsubscribe).body, kSubscription);
  EXPECT_EQ(recorder.Received(sim::kAlarmSubscribe).size(), 1U);
  device->Send({.messageId = sim::kAlarm, .body = MotionOn(1)});
  device->Close();
  disconnects.WaitForCount(1);
  EXPECT_EQ(messages.Count(), 2U);

  EXPECT_FALSE(VELTRA_SetupAlarmChan(loginId));
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_OPEN_CHANNEL);
  EXPECT_FALSE(VELTRA_CloseAlarmChan(loginId));
}

TEST_F(AlarmTest, ARelayedAlarmIsDeliveredAndTheLogoutUnsubscribes) {
  const int32_t loginId = LogIn(VELTRA_SOCKET_RELAY);
  ASSERT_TRUE(VELTRA_SetupAlarmChan(loginId));
  const sim::Request subscription = recorder.WaitFor(sim::kAlarmSubscribe);
  EXPECT_TRUE(subscription.relayed);

  subscription.connection->Send({.messageId = sim::kAlarmCentreAlarm, .relayed = true, .body = MotionOn(2)});
  const Message message = messages.WaitForCount(1)[0];
  EXPECT_EQ(message.bytes.size(), 232U);
  EXPECT_EQ(message.Alarm().channel, 2);

  VELTRA_Logout(loginId);
  EXPECT_TRUE(recorder.WaitFor(sim::kAlarmUnsubscribe).relayed);
}

}  // namespace
}  // namespace e2e
