#include "runtime/text.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "runtime/encoding.h"

namespace TQ_QUARVEL {
namespace {

using namespace std::string_literals;

// Characters of one, two, three and four bytes.
constexpr std::string_view kMixedUtf8 = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z";

TEST(Text, FieldsAreReadAndFilledWithinTheirBounds) {
  std::string field = "####";
  EXPECT_EQ(FillFieldUnterminated(field, "abcdef"), 4u);
  EXPECT_EQ(FieldText(std::span(field).first(3)), "abc");
  EXPECT_EQ(FillField(field, "uvwxyz"), 3u);
  EXPECT_EQ(field, "uvw\0"s);
  EXPECT_EQ(FillField(field, "a"), 1u);
  EXPECT_EQ(field, "a\0\0\0"s);
  EXPECT_EQ(FieldText(field), "a");
  EXPECT_EQ(FillField({}, "a"), 0u);
}

TEST(Text, StrCopyNWritesNothingPastItsZero) {
  std::string out = "######";
  EXPECT_EQ(StrCopyN(out.data(), "abcdef", 0), 0);
  EXPECT_EQ(out, "######");
  EXPECT_EQ(StrCopyN(out.data(), "abcdef", 4), 3);
  EXPECT_EQ(StrCopyN(out.data(), nullptr, 4), 0);
  EXPECT_EQ(out, "\0bc\0##"s);
  EXPECT_EQ(StrCopyN(nullptr, "abc", 4), 0);
}

TEST(Text, FormatsAtAnyLength) {
  const std::string wide(3000, 'x');
  EXPECT_EQ(FormatText("%s|%08X|%zu", wide.c_str(), 0xABu, wide.size()), wide + "|000000AB|3000");
}

TEST(Encoding, BytesThatFormNoCharacterAreDropped) {
  for (const char* broken : {"\x80", "\xFF", "\xC3", "\xE4\xB8", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                             "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80"}) {
    EXPECT_EQ(Utf8ToAnsi("a"s + broken + "b" + broken), "ab") << testing::PrintToString(broken);
  }
}

TEST(Encoding, Utf8IsCutBetweenCharacters) {
  const size_t kept[] = {0, 1, 1, 3, 3, 3, 6, 6, 6, 6, 10, 11, 11};
  for (size_t room = 0; room < std::size(kept); ++room) {
    EXPECT_EQ(CutUtf8(kMixedUtf8, room), kMixedUtf8.substr(0, kept[room])) << room;
  }
}

TEST(Encoding, TextGoesOnAfterCharactersOfAnyLength) {
  const std::string local = Utf8ToAnsi(kMixedUtf8);
  EXPECT_TRUE(local.starts_with('a') && local.ends_with('z')) << local;
  EXPECT_EQ(local.find('\0'), std::string::npos);
  if (IsLocalCodePageUtf8()) {
    EXPECT_EQ(local, kMixedUtf8);
  }
}

TEST(Encoding, AFieldTakesWholeCharactersAndAZero) {
  // The degree sign is in the western and in the two-byte code pages alike.
  const std::string utf8 = "\xC2\xB0";
  const std::string local = Utf8ToAnsi(utf8);
  ASSERT_EQ(AnsiToUtf8(local), utf8);

  std::string field(6, '#');
  EXPECT_EQ(AnsiToUtf8(local + local + local, field), 4u);
  EXPECT_EQ(field, utf8 + utf8 + "\0\0"s);

  field.assign(2 * local.size(), '#');
  EXPECT_EQ(Utf8ToAnsi(utf8 + utf8, field), local.size());
  EXPECT_EQ(FieldText(field), local);
  EXPECT_EQ(Utf8ToAnsi(utf8, {}), 0u);
}

}  // namespace
}  // namespace TQ_QUARVEL
