/*
 * Replaces the process-wide clock with a manual one to test time without waiting, then checks the
 * system clock and the text of an error number.
 */
#include "platform/Clock.h"
#include "platform/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(Clock, ManualClockAdvancesOnlyWhenToldAndNeverBlocks) {
  platform::ManualClock manual;
  platform::SetClock(&manual);
  const double start = platform::NowSeconds();
  platform::SleepMilliseconds(100000);  // would be 100 s of real time
  EXPECT_DOUBLE_EQ(platform::NowSeconds() - start, 100.0);
  manual.Advance(0.5);
  EXPECT_DOUBLE_EQ(platform::NowSeconds() - start, 100.5);
  EXPECT_EQ(manual.SleepCalls(), 1);
  // The global clock points at the local manual, so it must be reset before manual goes out of
  // scope.
  platform::SetClock(nullptr);
}

TEST(Clock, SystemClockIsMonotonic) {
  platform::SystemClock clock;
  const double a = clock.NowSeconds();
  const double b = clock.NowSeconds();
  EXPECT_LE(a, b);
  EXPECT_EQ(clock.CounterFrequency(), 1'000'000'000);
}

TEST(SystemError, NamesTheErrorNumber) {
  EXPECT_EQ(platform::SystemErrorText(ENOENT), "No such file or directory");
}
