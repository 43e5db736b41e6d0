#include "runtime/handles.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace TQ_QUARVEL {
namespace {

TEST(Handles, ArePositiveUniqueAcrossThreadsAndNeverTheFolderFailure) {
  constexpr size_t kEach = 60000;
  std::vector<int32_t> taken[2];
  const auto take = [](std::vector<int32_t>* handles) {
    while (handles->size() < kEach) handles->push_back(NextHandle());
  };
  std::jthread other(take, &taken[0]);
  take(&taken[1]);
  other.join();

  std::set<int32_t> all(taken[0].begin(), taken[0].end());
  all.insert(taken[1].begin(), taken[1].end());
  EXPECT_EQ(all.size(), 2 * kEach);
  EXPECT_GT(*all.begin(), 0);
  EXPECT_FALSE(all.contains(111111));
  EXPECT_EQ(HandleAfter(std::numeric_limits<int32_t>::max()), 1);
}

}  // namespace
}  // namespace TQ_QUARVEL
