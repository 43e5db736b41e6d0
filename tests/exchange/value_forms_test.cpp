#include <array>

#include "codec_testing.h"

namespace TQ_QUARVEL {
namespace {

constexpr auto kBool = [](CFieldExchanger json, auto& field) { ExchangeBool(json, field); };
constexpr auto kHexWord = [](CFieldExchanger json, auto& field) { ExchangeHexWord(json, field); };

TEST(ValueForms, NarrowIntegersAreSignExtendedAndKeepTheLowBits) {
  EXPECT_EQ(Written(int8_t{-1}), "-1");
  EXPECT_EQ(Written(uint8_t{200}), "-56");
  EXPECT_EQ(Written(uint16_t{65535}), "-1");
  EXPECT_EQ(Read<int8_t>("300"), 44);
  EXPECT_EQ(Read<int16_t>("null", 9), 0);
}

TEST(ValueForms, AFlagByteIsTrueForAnyValueButZero) {
  uint8_t flags[] = {2, 0};
  EXPECT_EQ(Written(flags, kBool), "[ true, false ]");
  EXPECT_EQ(flags[0], 2);
  EXPECT_EQ(Read<uint8_t>("256", 0, kBool), 1);
}

TEST(ValueForms, AHexWordNeedsItsExactPrefix) {
  EXPECT_EQ(Written(0xA1B2001Au, kHexWord), R"("0xA1B2001A")");
  EXPECT_EQ(Read(R"("0x1a")", 7u, kHexWord), 26u);
  EXPECT_EQ(Read(R"("0x123456789")", 7u, kHexWord), 0x12345678u);
  for (const char* text : {"26", R"("26")", R"("0X1A")", R"("0x")", "null"}) {
    EXPECT_EQ(Read(text, 7u, kHexWord), 7u) << text;
  }
}

TEST(ValueForms, AnEnumerationFallsBackToItsLastRow) {
  static constexpr EnumName kTable[] = {{"Start", 0}, {"Begin", 0}, {"Stop", 5}};
  const auto form = [](CFieldExchanger json, int32_t& field) { ExchangeEnum(json, field, kTable); };
  EXPECT_EQ(Written(0, form), R"("Start")");
  EXPECT_EQ(Written(7, form), R"("Stop")");
  EXPECT_EQ(Read(R"("bEGIN")", 9, form), 0);
  for (const char* text : {R"("Sta")", R"("Starts")", "0", "null"}) EXPECT_EQ(Read(text, 9, form), 5) << text;
}

TEST(ValueForms, AFixedTextStaysInItsFieldAndSplitsNoCharacter) {
  using Field = std::array<char, 4>;
  const Field full = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(Written(Field(full), ExchangeCharArray), R"("abcd")");
  EXPECT_EQ(Read(R"("wxyz!")", full, ExchangeCharArray), (Field{'w', 'x', 'y', 0}));
  EXPECT_EQ(Read(R"("a€")", full, ExchangeCharArray), (Field{'a', 0, 0, 0}));
  EXPECT_EQ(Read("\"\xb0\xa1\"", full, ExchangeCharArray), (Field{'\xb0', '\xa1', 0, 0})) << "not UTF-8";
  EXPECT_EQ(Read("true", full, ExchangeCharArray), Field{});
  EXPECT_EQ(Read(R"("wxyz!")", full, ExchangeLocalText), (Field{'w', 'x', 'y', 0}));
}

TEST(ValueForms, MasksTravelLowestWordFirst) {
  using Bits = std::array<uint8_t, 6>;
  const Bits bits = {0x01, 0x02, 0, 0, 0x80, 0xAB};
  EXPECT_EQ(Written(Bits(bits), ExchangeBitMask), R"("0x000002010000AB80")");
  EXPECT_EQ(Read(R"("0x00000201FFFFab80FF")", Bits{}, ExchangeBitMask), bits);
  EXPECT_EQ(Read(R"("0x3")", bits, ExchangeBitMask), Bits{3});
  EXPECT_EQ(Read(R"("0xzzzzzzzz00000001")", bits, ExchangeBitMask), (Bits{0, 0, 0, 0, 1}));
  EXPECT_EQ(Read(R"("0")", bits, ExchangeBitMask), Bits{});

  std::array<uint8_t, 34> flags{};
  flags[0] = flags[9] = flags[33] = 1;
  EXPECT_EQ(Read(R"("0x0000020100000002")", decltype(flags){0, 1}, ExchangeFlagMask), flags);
  flags[9] = 255;
  EXPECT_EQ(Written(flags, ExchangeFlagMask), R"("0x0000020100000002")");
}

TEST(ValueForms, TimesKeepWhatTheirTextDoesNotSupply) {
  const SystemTime time = {2017, 9, 21, 4, 8, 5, 6, 0};
  EXPECT_EQ(Written(SystemTime(time)), R"("2017-09-21 08:05:06")");
  EXPECT_EQ(Read(R"("2020-01-02 03:04:05")", time).weekday, 4);
  EXPECT_EQ(Written(Read(R"("2020-1-2  3:4:59")", time)), R"("2020-01-02 03:04:59")");
  EXPECT_EQ(Written(Read(R"("2020-01-02")", time)), R"("2020-01-02 08:05:06")");
  EXPECT_EQ(Written(Read("20200102", time)), R"("2017-09-21 08:05:06")");

  const TimeSection section = {1, 2, 3, 4, 23, 58, 59};
  EXPECT_EQ(Written(Read(R"("131 08:09:10-24:00:01")", section)), R"("131 08:09:10-24:00:01")");
  EXPECT_EQ(Written(Read(R"("never")", section)), R"("1 02:03:04-23:58:59")");
  EXPECT_EQ(Written(TimeSection{INT32_MIN, INT32_MIN, INT32_MIN}), R"("-2147483648 -2147483648:-214748")");
}

}  // namespace
}  // namespace TQ_QUARVEL
