#include "runtime/digest.h"

#include <gtest/gtest.h>

#include "runtime/text.h"

namespace TQ_QUARVEL {
namespace {

TEST(Digest, Md5AroundThePaddingBoundaries) {
  const std::pair<size_t, const char*> cases[] = {
      {0, "d41d8cd98f00b204e9800998ecf8427e"},   {55, "78931c3534184945154a96cc4aec44c2"},
      {56, "671f63615ebb0eb009dc7c84ef4ba717"},  {64, "779dfd73b96badbbcb4298cd2ca0fb93"},
      {200, "b0983ae447d393f829763d5b1a27d8f1"},
  };
  for (const auto& [length, expected] : cases) {
    Bytes data(length);
    for (size_t i = 0; i < length; ++i) data[i] = static_cast<uint8_t>(i * 7 + 200);
    std::string hex;
    for (const uint8_t byte : Md5Digest(data)) hex += FormatText("%02x", byte);
    EXPECT_EQ(hex, expected) << length;
  }
}

TEST(Digest, PasswordsFoldToEightCharacters) {
  EXPECT_EQ(HashPassword("secret"), "awAU3E4X");
  EXPECT_EQ(HashPassword(""), "tlJwpbo6");
}

}  // namespace
}  // namespace TQ_QUARVEL
