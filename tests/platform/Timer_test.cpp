#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Timer;

class ManualTimerTest : public testing::Test {
 protected:
  void SetUp() override { Timer::SetManualDriving(true); }
  void TearDown() override { Timer::SetManualDriving(false); }
  std::vector<std::string> fired_;
};

TEST_F(ManualTimerTest, FiresOncePerPeriodInTimeOrderWithItsId) {
  Timer fast;
  Timer slow;
  ASSERT_TRUE(fast.Start(30, 30, [&](int id) { fired_.push_back("fast" + std::to_string(id)); }));
  ASSERT_TRUE(slow.Start(0x63E356, 50, [&](int id) { fired_.push_back(std::to_string(id)); }));
  Timer::AdvanceManualTimers(49);
  EXPECT_EQ(fired_, std::vector<std::string>{"fast30"});
  Timer::AdvanceManualTimers(51);  // t = 100: fast at 60 and 90, slow at 50 and 100
  EXPECT_EQ(fired_, (std::vector<std::string>{"fast30", "6546262", "fast30", "fast30", "6546262"}));
}

TEST_F(ManualTimerTest, StoppedOrDestroyedTimersFireNoMore) {
  Timer first;
  auto second = std::make_unique<Timer>();
  int firstTicks = 0;
  int secondTicks = 0;
  ASSERT_TRUE(first.Start(1, 50, [&](int) {
    if (++firstTicks == 2) first.Stop();
    second.reset();  // a callback may delete another timer due at the same time
  }));
  ASSERT_TRUE(second->Start(2, 50, [&](int) { ++secondTicks; }));
  EXPECT_EQ(Timer::RunningManualTimerCount(), 2);
  Timer::AdvanceManualTimers(500);
  EXPECT_EQ(firstTicks, 2);
  EXPECT_EQ(secondTicks, 0);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_EQ(Timer::RunningManualTimerCount(), 0);
}

TEST_F(ManualTimerTest, RestartingBeginsANewPeriod) {
  Timer timer;
  int ticks = 0;
  ASSERT_TRUE(timer.Start(1, 50, [&](int) { ++ticks; }));
  Timer::AdvanceManualTimers(40);
  ASSERT_TRUE(timer.Start(1, 50, [&](int) { ++ticks; }));
  Timer::AdvanceManualTimers(40);
  EXPECT_EQ(ticks, 0);
  Timer::AdvanceManualTimers(10);
  EXPECT_EQ(ticks, 1);
}

TEST(Timer, RefusesAPeriodBelowOneMillisecondOrNoCallback) {
  Timer timer;
  EXPECT_FALSE(timer.Start(1, 0, [](int) {}));
  EXPECT_FALSE(timer.Start(1, 50, nullptr));
  EXPECT_FALSE(timer.IsRunning());
}

}  // namespace
