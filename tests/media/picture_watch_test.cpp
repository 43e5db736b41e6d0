/*
 * Checks when PictureWatch traces that a player takes input but shows no picture. The trace sink
 * collects lines in a static list, as it is a plain function without captures. Times are passed
 * in, so nothing waits.
 */
#include "media/player/picture_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/trace.h"

namespace TQ_QUARVEL {
namespace {

using std::chrono::seconds;

class PictureWatchTest : public testing::Test {
 protected:
  PictureWatchTest() {
    SetTraceSink([](const char* line) { lines.emplace_back(line); });
  }
  ~PictureWatchTest() override {
    SetTraceSink(nullptr);
    lines.clear();
  }

  static inline std::vector<std::string> lines;
  const Clock::time_point start = Clock::now();
  PictureWatch watch{7};
};

TEST_F(PictureWatchTest, TellsOnceOfAStreamThatShowsNothing) {
  // The inputs at seconds 0 to 10 make 11 × 1000 bytes; the 20 after them add no second line.
  for (int second = 0; second <= 30; ++second) watch.OnInput(1000, start + seconds(second));
  EXPECT_EQ(lines, std::vector<std::string>{
                       "Play handle 7: the player has shown no picture of the 11000 bytes it took "
                       "in 10 s\n"});
}

TEST_F(PictureWatchTest, IsQuietOnceAPictureShowsAndWaitsAnewAfterARestart) {
  watch.OnInput(1000, start);
  watch.OnInput(0, start + seconds(20));
  watch.Restart();
  watch.OnInput(1000, start + seconds(25));
  // Nine seconds after the first input since the restart, so still too early.
  watch.OnInput(1000, start + seconds(34));
  EXPECT_TRUE(lines.empty());

  watch.OnPicture();
  watch.OnInput(1000, start + seconds(60));
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace TQ_QUARVEL
