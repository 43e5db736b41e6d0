#include "e2e/control/control_fixture.h"
#include "support/noise.h"

namespace e2e {
namespace {

constexpr uint16_t kTransparent = 1578, kRs485Data = 1580, kRs232Data = 1582;
constexpr int32_t kRs232 = VELTRA_SERIAL_RS232, kRs485 = VELTRA_SERIAL_RS485;

void GivePorts(sim::Recorder& device, const std::string& protocol) {
  const std::string port =
      R"({"ProtocolName":")" + protocol + R"(","PortNo":1,"Attribute":[1200,"None",8,1]})";
  for (const char* name : {"Uart.Comm", "Uart.RS485"})
    device.Config().SetText(name, "[" + port + "," + port + "]");
}

// "protocol baud-rate" of a port as the device has it.
std::string Settings(sim::Recorder& device, int32_t type) {
  const Json::Value port = device.Config().Get(type == kRs232 ? "Uart.Comm" : "Uart.RS485")[0];
  return port["ProtocolName"].asString() + " " + port["Attribute"][0].asString();
}

class TransparentTest : public ControlTest {
 protected:
  TransparentTest() { GivePorts(recorder, "Console"); }

  Outcome Open(int32_t type, int32_t baudRate = 9600) {
    const VELTRA_TransComAttribute attribute{type, baudRate, 7, 2, 1};
    return OutcomeOf(VELTRA_OpenTransComChannel(login, &attribute, OnPushed, Self()));
  }
};

TEST_F(TransparentTest, BothPortsShareTheChannelAndCloseOneByOne) {
  const std::string bytes = '\0' + sim::Noise(100);
  recorder.On(kTransparent, [&](const sim::Request& request) {
    request.Reply();
    Push(kRs485Data, bytes);
  });
  EXPECT_EQ(Open(kRs232), kSuccess);
  EXPECT_EQ(recorder.WaitFor(kTransparent).body,
            R"({ "Name" : "OPTrans", "OPTrans" : { "Action" : "Start", "CommName" : "RS232" }, )"
            "\"SessionID\" : \"0x2a\" }\n");
  const Json::Value ports = recorder.Config().Get("Uart.Comm");
  EXPECT_EQ(ports[0]["Attribute"], sim::ParseJson(R"([9600,"Odd",7,2])"));
  EXPECT_EQ(ports[1]["ProtocolName"], "Console");
  Settle();
  EXPECT_EQ(Open(kRs485), kSuccess);
  EXPECT_EQ(Settings(recorder, kRs485), "Transparent 9600");
  pushed.WaitForCount(1);

  EXPECT_TRUE(VELTRA_CloseTransComChannel(login, kRs232));
  EXPECT_EQ(Settings(recorder, kRs232), "Console 1200");
  recorder.On(kTransparent, nullptr);
  EXPECT_FALSE(VELTRA_CloseTransComChannel(login, kRs232));
  Push(kRs232Data, "closed");
  Settle();
  EXPECT_EQ(pushed.Items(), std::vector<Pushed>(2, {login, kRs485, bytes}));
}

TEST_F(TransparentTest, EachDeviceGetsBackWhatItHadBeforeTheFirstOpen) {
  sim::Recorder other;
  GivePorts(other, "Keyboard");
  const int32_t first = login;
  const int32_t second = LogIn(other);
  for (const int32_t type : {kRs232, kRs485}) {
    for (const int32_t loginId : {first, second, first}) {
      login = loginId;
      EXPECT_EQ(Open(type), kSuccess);
    }
    EXPECT_TRUE(VELTRA_CloseTransComChannel(first, type) && VELTRA_CloseTransComChannel(second, type));
    EXPECT_EQ(Settings(recorder, type), "Console 1200");
    EXPECT_EQ(Settings(other, type), "Keyboard 1200");
  }
}

TEST_F(TransparentTest, AFailedOpenLeavesThePortAsItWas) {
  EXPECT_EQ(Open(2), Fails(VELTRA_ERROR_SERIAL_TYPE));
  EXPECT_EQ(Open(kRs232), kSuccess);

  recorder.Refuse(kTransparent, 107);
  EXPECT_EQ(Open(kRs232, 115200), Fails(VELTRA_ERROR_NO_RIGHT));
  EXPECT_EQ(Open(kRs485), Fails(VELTRA_ERROR_NO_RIGHT));
  EXPECT_EQ(Settings(recorder, kRs232), "Transparent 9600");
  EXPECT_EQ(Settings(recorder, kRs485), "Console 1200");
  Push(kRs485Data, "never opened");
  Push(kRs232Data, "still open");
  EXPECT_EQ(pushed.WaitForCount(1)[0], Pushed(login, kRs232, "still open"));

  recorder.Refuse(sim::kConfigSet, 107);
  EXPECT_EQ(Open(kRs485), Fails(VELTRA_ERROR_READ_CONFIG));
}

TEST_F(TransparentTest, ClosingFromTheCallbackRestoresThePortToo) {
  inCallback = [&] { EXPECT_TRUE(VELTRA_CloseTransComChannel(login, kRs232)); };
  EXPECT_EQ(Open(kRs232), kSuccess);
  Push(kRs232Data, "bye");
  pushed.WaitForCount(1);
  Settle();
  EXPECT_EQ(Settings(recorder, kRs232), "Console 1200");
}

}  // namespace
}  // namespace e2e
