#include "e2e/control/control_fixture.h"
#include "support/noise.h"

namespace e2e {
namespace {

constexpr uint16_t kRs232Read = 1570, kRs232Write = 1572, kRs485Read = 1574, kRs485Write = 1576;

class SerialTest : public ControlTest {
 protected:
  // Leaves in `read` what the call stored.
  Outcome Read(int32_t type, int32_t size) {
    read.assign(static_cast<size_t>(size), '\0');
    int32_t length = -1;
    const Outcome outcome = OutcomeOf(VELTRA_SerialRead(login, type, read.data(), size, &length));
    read.resize(static_cast<size_t>(length));
    return outcome;
  }

  std::string read;
};

TEST_F(SerialTest, BytesPassBothWays) {
  const std::string bytes = '\0' + sim::Noise(299);
  EXPECT_TRUE(VELTRA_SerialWrite(login, VELTRA_SERIAL_RS485, bytes.data(), 300));
  EXPECT_EQ(recorder.WaitFor(kRs485Write).body, bytes);
  recorder.Refuse(kRs232Write, 107);
  EXPECT_EQ(OutcomeOf(VELTRA_SerialWrite(login, VELTRA_SERIAL_RS232, "x", 1)), Fails(VELTRA_ERROR_NO_RIGHT));
  EXPECT_EQ(OutcomeOf(VELTRA_SerialWrite(login, 0, "x", -1)), Fails(VELTRA_ERROR_BAD_ARGUMENT));

  AnswerWith(kRs485Read, {bytes.substr(0, 100), bytes.substr(100), ""});
  EXPECT_EQ(Read(VELTRA_SERIAL_RS485, 300), kSuccess);
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(recorder.WaitFor(kRs485Read).bytes,
            std::string("\xFF\0\x2C\0\x2A\0\0\0\0\0\0\0\0\0\x26\6\0\0\0\0", 20));
}

TEST_F(SerialTest, AReadIsTrueWhenItEndsWellOrBroughtBytes) {
  const std::tuple<std::vector<std::string>, int32_t, Outcome, std::string> cases[] = {
      {{"abc"}, 5, kSuccess, "abc"},
      {{RetText(101)}, 100, kSuccess, RetText(101)},
      {{RetText(107)}, 100, Fails(VELTRA_ERROR_NO_RIGHT), ""},
      {{"abc", std::string(64, 'x')}, 100, Fails(VELTRA_ERROR_BAD_REPLY), ""},
      {{"abc", "defg"}, 6, {true, VELTRA_ERROR_BAD_REPLY}, "abc"},
      {{"abc"}, 100, {true, VELTRA_ERROR_TIMEOUT}, "abc"},
  };
  for (const auto& [pieces, size, outcome, bytes] : cases) {
    AnswerWith(kRs232Read, pieces);
    EXPECT_EQ(Read(VELTRA_SERIAL_RS232, size), outcome) << pieces.back();
    EXPECT_EQ(read, bytes);
  }
}

}  // namespace
}  // namespace e2e
