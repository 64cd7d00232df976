/*
 * Checks small stateless helpers (limits, fractions, cross-fade, rate limit) with tables and
 * single calls, and then the delay timers and the backlash, which carry state between calls. For
 * the latter the caller owns the counter or the BacklashState, so each sequence of calls must run
 * in the order written.
 */
#include "lib/EngineeringFunctions.h"

#include <gtest/gtest.h>

#include <string>

struct LimitCase {
  const char* name;
  double lower, value, upper, expected;
};

class LimitTest : public testing::TestWithParam<LimitCase> {};

// The order of the tests shows only when the bounds are crossed. With lower 10 and upper 0, the
// value 5 is at or above upper and gives 0, while -5 passes that test, falls below lower and gives
// 10.
TEST_P(LimitTest, TestsTheUpperBoundFirst) {
  const LimitCase& c = GetParam();
  EXPECT_EQ(Limit(c.lower, c.value, c.upper), c.expected);
  EXPECT_EQ(LimitFloat(static_cast<float>(c.lower), static_cast<float>(c.value), static_cast<float>(c.upper)),
            static_cast<float>(c.expected));
  EXPECT_EQ(LimitFloatValue(c.lower, static_cast<float>(c.value), c.upper), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LimitTest,
                         testing::Values(LimitCase{"Inside", 0, 5, 10, 5}, LimitCase{"Below", 0, -1, 10, 0},
                                         LimitCase{"AtUpper", 0, 10, 10, 10}, LimitCase{"AtLower", 0, 0, 10, 0},
                                         LimitCase{"Above", 0, 11, 10, 10},
                                         LimitCase{"CrossedBoundsBelowUpper", 10, 5, 0, 0},
                                         LimitCase{"CrossedBoundsNegative", 10, -5, 0, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Limits, IntegerAndValueFirstForms) {
  EXPECT_EQ(LimitInt(0, 7, 5), 5);
  EXPECT_EQ(LimitInt(-3, -9, 5), -3);
  EXPECT_EQ(LimitInt(10, 5, 0), 0);
  // value, upper, lower: the lower bound wins only when the upper does not.
  EXPECT_EQ(LimitValue(5, 10, 0), 5);
  EXPECT_EQ(LimitValue(-1, 10, 0), 0);
  EXPECT_EQ(LimitValue(5, 0, 10), 0);  // crossed: at or above upper first
  // Here the order is value, lower, upper, unlike LimitValue. The bounds are therefore crossed,
  // and 5 is at or above the upper bound 0.
  EXPECT_EQ(LimitFloatValueFirst(5.0f, 10.0, 0.0), 0.0);
  EXPECT_EQ(LimitFloatValueFirst(2.5f, 0.0, 10.0), 2.5);
  EXPECT_EQ(LimitFloatValueFirst(0.0f, 0.0, 10.0), 0.0);
}

TEST(SmallHelpers, FractionsAndCrossFade) {
  EXPECT_EQ(FractionOf(15, 10), 1.0);
  EXPECT_EQ(FractionOf(5, 0), 1.0);
  EXPECT_EQ(FractionOf(2.5, 10), 0.25);
  EXPECT_EQ(FractionOf(-2, 10), 0.0);
  EXPECT_EQ(RemainingFractionOf(2.5, 10), 0.75);
  // A zero total gives 1 here and in FractionOf too, so the two results do not add up to 1 in that
  // case.
  EXPECT_EQ(RemainingFractionOf(2.5, 0), 1.0);
  EXPECT_EQ(CrossFade(10, 20, 0, 4), 20);
  // The fade runs from the second value to the first: 10 * 0.25 + 20 * 0.75 = 17.5. A duration of
  // 0 counts as finished and gives the first.
  EXPECT_EQ(CrossFade(10, 20, 1, 4), 17.5);
  EXPECT_EQ(CrossFade(10, 20, 9, 4), 10);
  EXPECT_EQ(CrossFade(10, 20, 1, 0), 10);
  EXPECT_EQ(AbsoluteValue(-3.5), 3.5);
  EXPECT_EQ(AbsoluteValue(2.0), 2.0);
}

struct RateCase {
  const char* name;
  double value, previous, dt, expected;
};

class RateLimitTest : public testing::TestWithParam<RateCase> {};

TEST_P(RateLimitTest, LimitsTheStep) {
  const RateCase& c = GetParam();
  // The falling limit is a negative rate. Over 0.5 s the step may be at most +1 or -1.5, so from
  // 10 the value reaches 11 or 8.5.
  EXPECT_DOUBLE_EQ(RateLimit(c.value, c.previous, RateLimits{2.0, -3.0, c.dt}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RateLimitTest,
                         testing::Values(RateCase{"RiseLimited", 20, 10, 0.5, 11},
                                         RateCase{"FallLimited", 0, 10, 0.5, 8.5},
                                         RateCase{"SmallRisePasses", 10.5, 10, 0.5, 10.5},
                                         RateCase{"SmallFallPasses", 9, 10, 0.5, 9},
                                         RateCase{"Equal", 10, 10, 0.5, 10},
                                         // No time passed: the value stays where it was.
                                         RateCase{"NoTimeStep", 20, 10, 0.0, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DelayTimers, OnDelayBecomesTrueAfterThePeriod) {
  double counter = 99.0;
  // A false flag reloads the counter with the period, whatever it held before.
  EXPECT_FALSE(OnDelayTimer(false, 2.0, counter, 0.5));
  EXPECT_EQ(counter, 2.0);
  // The counter has to go below zero, not just reach it, so a period of 2.0 at 0.5 per call turns
  // true on the fifth call.
  for (double expected : {1.5, 1.0, 0.5, 0.0}) {
    EXPECT_FALSE(OnDelayTimer(true, 2.0, counter, 0.5));
    EXPECT_EQ(counter, expected);
  }
  EXPECT_TRUE(OnDelayTimer(true, 2.0, counter, 0.5));
  EXPECT_EQ(counter, -0.5);
  EXPECT_FALSE(OnDelayTimer(false, 2.0, counter, 0.5));
}

TEST(DelayTimers, OffDelayHoldsAfterTheFlagClears) {
  double counter = 0.0;
  EXPECT_TRUE(OffDelayTimer(true, 1.0, counter, 0.5));
  EXPECT_TRUE(OffDelayTimer(true, 1.0, counter, 0.5));
  EXPECT_TRUE(OffDelayTimer(false, 1.0, counter, 0.5));
  EXPECT_EQ(counter, 0.5);
  // Unlike the on-delay, reaching zero already ends the hold, so a period of 1.0 keeps the output
  // true for just one call after the flag clears.
  EXPECT_FALSE(OffDelayTimer(false, 1.0, counter, 0.5));
  EXPECT_EQ(counter, 0.0);
}

TEST(DelayTimers, TestFormsStoreNothing) {
  const double counter = 0.25;
  // One tick ahead the counter would be 0.25 - 0.5 = -0.25: past the on-delay, and no longer
  // holding the off-delay.
  EXPECT_TRUE(OnDelayTest(true, 2.0, counter, 0.5));
  EXPECT_FALSE(OnDelayTest(false, 2.0, counter, 0.5));
  EXPECT_FALSE(OffDelayTest(false, 1.0, counter, 0.5));
  EXPECT_TRUE(OffDelayTest(true, 1.0, counter, 0.5));
}

TEST(Backlash, InputMustCrossTheBandBeforeTheOutputMoves) {
  // The last four members are the output, the lower edge, the upper edge and the state code.
  BacklashState s{2.0, 1.0, 0.0, 0.0, -1.0, 1.0, 0};
  EXPECT_EQ(BacklashStep(0.5, s), 0.0);  // inside the band
  EXPECT_EQ(s.state, 0);
  EXPECT_EQ(BacklashStep(1.5, s), 0.0);  // leaves the band: output unchanged this step
  EXPECT_EQ(s.state, 3);
  EXPECT_EQ(BacklashStep(2.0, s), 1.0);  // drives the upper edge: centre 2 - 1
  EXPECT_EQ(s.lowerEdge, 0.0);
  EXPECT_EQ(s.upperEdge, 2.0);
  EXPECT_EQ(BacklashStep(1.8, s), 0.8);  // reversal: back to resting, edges follow this step
  EXPECT_EQ(s.state, 0);
  EXPECT_EQ(BacklashStep(0.5, s), 0.8);  // inside the new band [-0.2, 1.8]
  EXPECT_EQ(BacklashStep(-0.5, s), 0.8);  // below the lower edge: drives it from now on
  EXPECT_EQ(s.state, 2);
  EXPECT_EQ(BacklashStep(-1.0, s), 0.0);  // lower edge -1, centre 0
  // Turning back from the lower edge still moves the output on this call, to -0.5 + 1 = 0.5, and
  // ends in state 1, where the upper side ended in 0.
  EXPECT_EQ(BacklashStep(-0.5, s), 0.5);
  EXPECT_EQ(s.state, 1);
  BacklashState odd{1.0, 1.0, 0.0, 3.0, 0.0, 1.0, 7};
  // An unknown state code keeps the stored output of 3.0 and is replaced by state 1.
  EXPECT_EQ(BacklashStep(0.0, odd), 3.0);
  EXPECT_EQ(odd.state, 1);
}
