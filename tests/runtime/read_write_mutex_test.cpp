#include "runtime/read_write_mutex.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "support/waiting.h"

namespace KQTools {
namespace {

using Lock = CReadWriteMutexLock;

// Long enough for a thread that is wrongly let in to show itself. A slow machine cannot fail the test by it.
constexpr sim::Duration kGlance{50};

// Another thread that takes one side and leaves it again.
class Visitor {
 public:
  Visitor(CReadWriteMutex& mutex, Lock::Side side)
      : thread_([this, &mutex, side] {
          const Lock lock(mutex, side);
          entered_.Set();
        }) {}

  bool GetsIn() const { return entered_.Wait(); }
  bool IsKeptOut() const { return !entered_.Wait(kGlance); }

 private:
  sim::Event entered_;
  std::jthread thread_;
};

TEST(ReadWriteMutex, ReadersPassAWaitingWriterAndAnyThreadMayLeaveForThem) {
  CReadWriteMutex mutex;
  Lock reading(mutex, Lock::kRead);
  const Visitor writer(mutex, Lock::kWrite);
  EXPECT_TRUE(writer.IsKeptOut());
  EXPECT_TRUE(Visitor(mutex, Lock::kRead).GetsIn());
  EXPECT_TRUE(writer.IsKeptOut());

  std::jthread([&] { reading.Unlock(); }).join();
  EXPECT_TRUE(writer.GetsIn());
}

TEST(ReadWriteMutex, AWriterTakesBothSidesAgainWhileAReaderWaits) {
  CReadWriteMutex mutex;
  Lock writing(mutex, Lock::kWrite);
  const Visitor reader(mutex, Lock::kRead);
  EXPECT_TRUE(reader.IsKeptOut());
  {
    const Lock nestedRead(mutex, Lock::kRead);
    const Lock nestedWrite(mutex, Lock::kWrite);
  }
  EXPECT_TRUE(reader.IsKeptOut());
  writing.Unlock();
  EXPECT_TRUE(reader.GetsIn());
}

TEST(ReadWriteMutex, AHolderReleasesExactlyWhatItTook) {
  CReadWriteMutex mutex;
  std::optional<Lock> holder(std::in_place, mutex, Lock::kRead, std::defer_lock);
  EXPECT_TRUE(Visitor(mutex, Lock::kWrite).GetsIn());

  ASSERT_TRUE(holder->TryLock());
  holder->Unlock();
  holder->Unlock();
  EXPECT_TRUE(Visitor(mutex, Lock::kWrite).GetsIn());

  holder->Relock();
  const Visitor reader(mutex, Lock::kRead);
  EXPECT_TRUE(reader.IsKeptOut());
  holder.reset();
  EXPECT_TRUE(reader.GetsIn());
}

TEST(ReadWriteMutex, NoOneSeesAWriteHalfDone) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  CReadWriteMutex mutex;
  int first = 0;
  int second = 0;
  std::vector<std::jthread> threads(kThreads);
  for (auto& thread : threads) {
    thread = std::jthread([&] {
      for (int i = 0; i < kRounds; ++i) {
        Lock lock(mutex, Lock::kWrite);
        ++first;
        ++second;
        lock.Lock(Lock::kRead);
        ASSERT_EQ(first, second);
      }
    });
  }
  threads.clear();
  EXPECT_EQ(second, kThreads * kRounds);
}

}  // namespace
}  // namespace KQTools
