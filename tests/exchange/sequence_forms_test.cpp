#include "codec_testing.h"

namespace TQ_QUARVEL {
namespace {

using Numbers = std::vector<int32_t>;

auto Counted(int32_t count) {
  return [count](CFieldExchanger json, Numbers& list) { ExchangeCountedSequence(json, list, count); };
}

TEST(SequenceForms, ACountNeverReachesBeyondTheList) {
  EXPECT_EQ(Written(Numbers{1, 2, 3}, Counted(2)), "[ 1, 2 ]");
  EXPECT_EQ(Written(Numbers{1, 2}, Counted(9)), "[ 1, 2 ]");
  EXPECT_EQ(Written(Numbers{1, 2}, Counted(-1)), "null");
  EXPECT_EQ(Read("[1,2]", Numbers{}, Counted(3)), (Numbers{1, 2, 0}));
  EXPECT_EQ(Read("[1,2,3]", Numbers{7, 7}, Counted(3)), (Numbers{1, 2}));
  EXPECT_EQ(Read("[1]", Numbers{}, Counted(-1)), Numbers{});
  EXPECT_EQ(Read("[1]", Numbers{}, Counted(INT32_MAX)).size(), kMaxListLength);
}

TEST(SequenceForms, OnlyThePresentFormSparesAbsentAndNullElements) {
  const auto present = [](CFieldExchanger json, Numbers& list) {
    ExchangeCountedPresentElements(json, list, 4);
  };
  EXPECT_EQ(Read("[1,null,3]", Numbers{7, 7, 7, 7}, present), (Numbers{1, 7, 3, 7}));
  EXPECT_EQ(Read("[1,null,3]", Numbers{7, 7, 7, 7}, Counted(4)), (Numbers{1, 0, 3, 0}));
  EXPECT_EQ(Written(Numbers{0, 1}, present), "[ 0, 1 ]");
}

TEST(SequenceForms, AnAppendedListIsAsLongAsTheArrayWithinALimit) {
  EXPECT_EQ(Read("[1,2]", Numbers{7, 7, 7}), (Numbers{1, 2}));
  EXPECT_EQ(Read(R"({"0":1})", Numbers{7}), Numbers{});
  EXPECT_EQ(Read<Numbers>(JsonArrayOf(kMaxListLength + 1, "0")).size(), kMaxListLength);
  EXPECT_EQ(Read<std::vector<std::string>>(R"(["a",1,true])"), (std::vector<std::string>{"a", "", "true"}));
}

TEST(SequenceForms, ArraysNestAndARowOfCharactersIsAText) {
  struct Grid {
    int8_t cells[2][2];
    char names[2][3];
  };
  const auto form = [](CFieldExchanger json, Grid& grid) {
    Exchange(json[0], grid.cells);
    Exchange(json[1], grid.names);
  };
  EXPECT_EQ(Written(Read(R"([[[1,2,3],4],["abc"]])", Grid{{{9, 9}, {9, 9}}, {"x", "y"}}, form), form),
            R"([ [ [ 1, 2 ], [ 0, 0 ] ], [ "ab", "" ] ])");
}

}  // namespace
}  // namespace TQ_QUARVEL
