#include "runtime/address.h"

#include <gtest/gtest.h>

namespace TQ_QUARVEL {
namespace {

TEST(Address, ReadsIpv4AsDecimalOnly) {
  EXPECT_EQ(InetPton4("192.0.2.10"), (Ipv4Address{0xC0, 0, 2, 0x0A}));
  EXPECT_EQ(InetPton4("010.0001.0.255"), (Ipv4Address{10, 1, 0, 255}));
  for (const char* bad : {"", "1.2.3", "1.2.3.4.", "1.2.3.4.5", "1..2.3", "256.1.1.1", "1.2.3.4 ", "+1.2.3.4",
                          "-0.2.3.4", "0x1.2.3.4", "4294967297.1.1.1"}) {
    EXPECT_FALSE(InetPton4(bad)) << bad;
  }
}

TEST(Address, ReadsIpv6) {
  const std::pair<const char*, Ipv6Address> cases[] = {
      {"::", {}},
      {"::1", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"aB::", {0, 0xAB}},
      {"ff12::1", {0xFF, 0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"::ffff:1.2.3.4", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 1, 2, 3, 4}},
      {"1:2:3:4:5:6:7:0008", {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8}},
      {"1:2:3:4:5:6:7.8.9.10", {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 7, 8, 9, 10}},
  };
  for (const auto& [text, address] : cases) EXPECT_EQ(InetPton6(text), address) << text;
  for (const char* bad : {"", ":", ":1", ":::", "1::2::3", "::00001", "1:2:3:4:5:6:7", "1:2:3:4:5:6:7:8:9",
                          "1:2:3:4:5::6:7:8:9", "::1:", "fe80::1%3", "::g", "1.2.3.4", "1.2.3.4::", "::1.2.3",
                          "::1.2.3.4:5", "1:2:3:4:5:6:7:1.2.3.4"}) {
    EXPECT_FALSE(InetPton6(bad)) << bad;
  }
}

TEST(Address, ReadingByFamilyWritesOnlyOnSuccess) {
  Bytes out(4, 9);
  EXPECT_EQ(InetPton(17, "1.2.3.4", out), -1);
  EXPECT_EQ(InetPton(2, "1.2.3", out), 0);
  EXPECT_EQ(InetPton(23, "::1", out), 0);
  EXPECT_EQ(out, Bytes(4, 9));
  EXPECT_EQ(InetPton(2, "1.2.3.4", out), 1);
  EXPECT_EQ(out, (Bytes{1, 2, 3, 4}));
  out.resize(16);
  EXPECT_EQ(InetPton(23, "::1", out), 1);
}

// No other name is tried: it would be sent to the name service.
TEST(Address, ResolvesToDottedText) {
  EXPECT_EQ(ResolveHost("localhost"), "127.0.0.1");
  EXPECT_EQ(ResolveHost("192.168.001.010"), "192.168.1.10");
  EXPECT_FALSE(ResolveHost(""));
}

}  // namespace
}  // namespace TQ_QUARVEL
