#include "runtime/referable.h"

#include <gtest/gtest.h>

namespace KQTools {
namespace {

struct Counted final : IReferable {
  explicit Counted(int& counter) : destroyed(counter) {}
  ~Counted() override { ++destroyed; }
  int& destroyed;
};

TEST(Reference, TheLastOneDeletesTheObject) {
  int destroyed = 0;
  Reference<Counted> first(new Counted(destroyed));
  const Reference<Counted>& itself = first;
  first = itself;
  Reference<Counted> second = first;
  first = Reference<Counted>();
  EXPECT_EQ(destroyed, 0);
  second = first;
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace KQTools
