#include <cstring>

#include "e2e/library_fixture.h"
#include "support/ddns_answer.h"
#include "support/network.h"

namespace e2e {
namespace {

class DdnsTest : public testing::Test {
 protected:
  void TearDown() override { server.Stop(); }

  // Has the server answer each request like this and hang up.
  void Serve(const std::string& answer) {
    server.OnConnect([this, answer](const sim::ConnectionPtr& connection) {
      connection->ReceiveBytes(
          [this, answer, peer = connection.get(), request = std::string()](std::string_view bytes) mutable {
            if (!(request += bytes).ends_with("</DeviceMessage>\r\n")) return;
            requests.Add(request);
            peer->SendBytes(answer);
            peer->Close();
          });
    });
  }

  int32_t Ask() { return VELTRA_GetDDNSInfo(&query, devices, 3, &count); }

  sim::Recorder server;
  sim::Collector<std::string> requests;
  VELTRA_DDNSQueryInfo query{0, "127.0.0.1", server.Port(), "ann", "secret"};
  VELTRA_DDNSDeviceInfo devices[3] = {};
  int32_t count = 0;
};

TEST_F(DdnsTest, BothQueriesAppendToTheListUpToItsCapacity) {
  Serve(sim::DdnsAnswer(
      "<Device><DeviceID>id</DeviceID><Alias>" + std::string(70, 'a') +
      "</Alias><DeviceIP>192.0.2.1</DeviceIP><LanIP>10.0.0.2</LanIP><WebPort>1</WebPort>"
      "<MediaPort>2</MediaPort><MobilePort>3</MobilePort><UPNPWebPort>4</UPNPWebPort>"
      "<UPNPMediaPort>5</UPNPMediaPort><UPNPMobilePort>6</UPNPMobilePort><ChannelNum>7</ChannelNum>"
      "<Status>-8</Status><UserName>user</UserName><Password>word</Password></Device>"
      "<Device><DeviceID>second</DeviceID></Device>"));
  EXPECT_EQ(Ask(), 1);
  EXPECT_EQ(count, 2);
  VELTRA_DDNSDeviceInfo first{"id", "", "192.0.2.1", "10.0.0.2", 1, 2, 3, 4, 5, 6, 7, -8, "user", "word"};
  std::memset(first.alias, 'a', 63);
  EXPECT_EQ(std::memcmp(&devices[0], &first, sizeof first), 0);

  query.byAccount = 1;
  std::strcpy(query.server, "localhost");
  EXPECT_EQ(Ask(), 1);
  EXPECT_EQ(count, 3);
  EXPECT_STREQ(devices[1].deviceId, "second");
  EXPECT_STREQ(devices[2].deviceId, "id");

  const std::string opening = "<?xml version=??1.0?? encoding=??utf-8?}\r\n<DeviceMessage>\r\n";
  EXPECT_EQ(
      requests.Items(),
      (std::vector{sim::BigEndianWords({201, 1042, 103, 0}) + opening +
                       "<DeviceID>ann</DeviceID>\r\n</DeviceMessage>\r\n",
                   sim::BigEndianWords({201, 1044, 131, 0}) + opening +
                       "<UserName>ann</UserName>\n<Password>secret</Password>\r\n</DeviceMessage>\r\n"}));
}

TEST_F(DdnsTest, FailuresAreReturnedAndLeaveTheLastErrorAlone) {
  const int32_t lastError = VELTRA_GetLastError();
  Serve(sim::DdnsAnswer("<Device></Device>", 0));
  EXPECT_EQ(Ask(), VELTRA_ERROR_DDNS_REFUSED);
  Serve(sim::DdnsAnswer("").substr(0, 15));
  EXPECT_EQ(Ask(), VELTRA_ERROR_DDNS_NO_ANSWER);
  const sim::ClosedPort closed;
  query.port = closed.Port();
  EXPECT_EQ(Ask(), VELTRA_ERROR_DDNS_CONNECT);
  EXPECT_EQ(count, 0);
  count = -1;
  EXPECT_EQ(Ask(), VELTRA_ERROR_BAD_ARGUMENT);
  EXPECT_EQ(VELTRA_GetLastError(), lastError);
}

}  // namespace
}  // namespace e2e
