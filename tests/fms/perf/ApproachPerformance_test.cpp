/*
 * Checks how CPerformanceManager turns landing weight, flap setting and wind into the approach
 * speeds VLS and VAPP. The tests write their inputs into the shared record through data(), call
 * CalculateApproachSpeeds() and read the results back from the same record. Nothing is
 * recalculated when an input changes, so a new weight, wind or CONFIG_3 value shows after the next
 * call. Expected stall speeds come from a separately built flight control computer.
 */
#include <gtest/gtest.h>

#include "fms/perf/CPerformanceManager.h"
#include "tests/fms/perf/ActivePlanPerfTest.h"
#include "tests/support/RouteTestHost.h"
#include "systems/OVP0001_02_FlightControlComputer.h"

namespace {

constexpr double kMsPerKt = 0.5144456333854638;

class ApproachPerformanceTest : public ActivePlanPerfTest {
 protected:
  void SetUp() override {
    ActivePlanPerfTest::SetUp();
    // A fatal assertion in the base SetUp leaves that function but not this one, so without this
    // check the lines below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    data().LandingWeight = 200000.0;
    data().CONFIG_3 = true;
    data().AircraftDirection = 90.0f;
  }
};

TEST_F(ApproachPerformanceTest, VlsAndVappInCalmWind) {
  OVP0001_02_FlightControlComputer fcc;
  fcc.InitialiseAlphaSpeeds();
  const double stall3 = fcc.GetStallSpeed(26.0, 200000.0);
  const double stallFull = fcc.GetStallSpeed(32.0, 200000.0);
  perf_.CalculateApproachSpeeds();
  EXPECT_NEAR(data().VLS_APP, 1.23 * stall3, 1e-9);
  // The fixed number guards against an error shared by the manager and the stall model. VAPP
  // follows from it: 75.30 + 5 * 0.5144 = 77.87 m/s.
  EXPECT_NEAR(data().VLS_APP, 75.30, 0.005);
  EXPECT_NEAR(data().VAP_APP, 77.87, 0.005);  // 5 kt added in calm wind
  EXPECT_NEAR(data().VappConf3, 1.23 * stall3 + 5.0 * kMsPerKt, 1e-3);
  EXPECT_NEAR(data().VappFull, 1.23 * stallFull + 5.0 * kMsPerKt, 1e-3);
  // FULL chosen: VLS and VAPP follow the flag.
  data().CONFIG_3 = false;
  perf_.CalculateApproachSpeeds();
  EXPECT_NEAR(data().VLS_APP, 1.23 * stallFull, 1e-9);
  EXPECT_DOUBLE_EQ(data().VAP_APP, data().VappFull);
}

TEST_F(ApproachPerformanceTest, WindAdditionIsAThirdOfTheHeadwindWithin5To15Kt) {
  struct Case {
    double from;  // degrees, the wind direction
    double knots;
    double addedKnots;
  };
  // Approach course 090: a wind from 090 is a headwind, from 270 a tailwind,
  // from 180 a pure crosswind.
  const Case cases[] = {{90.0, 30.0, 9.99}, {90.0, 60.0, 15.0}, {90.0, 0.0, 5.0},
                        {270.0, 40.0, 5.0}, {180.0, 40.0, 5.0}, {150.0, 36.0, 5.994}};
  for (const Case& c : cases) {
    // The headwind part is scaled by about 0.333 and then clamped. From 150 at 36 kt, cos 60
    // leaves 18 kt, which gives 5.994; 60 kt straight ahead gives 19.98, cut to 15.
    const double added = CPerformanceManager::ApproachWindAddition(c.from, c.knots * kMsPerKt, 90.0);
    EXPECT_NEAR(added / kMsPerKt, c.addedKnots, 0.01) << c.from << "/" << c.knots;
  }
  // Through the record: the aircraft direction is the reference without an
  // ILS intercept waypoint.
  perf_.CalculateApproachSpeeds();
  const double calm = data().VAP_APP;
  data().LND_WND_D = 90.0;
  data().LND_WND_S = 60.0 * kMsPerKt;
  perf_.CalculateApproachSpeeds();
  // Calm wind already carries the 5 kt minimum and 60 kt reaches the 15 kt maximum, so the
  // difference is 10 kt.
  EXPECT_NEAR(data().VAP_APP - calm, 10.0 * kMsPerKt, 1e-3);
}

TEST_F(ApproachPerformanceTest, NoLandingWeightGivesMinusOneAndKeepsTheConfigurationValues) {
  perf_.CalculateApproachSpeeds();
  const double conf3 = data().VappConf3;
  // A weight of 0.5 counts as no weight, so the limit is not exactly zero.
  data().LandingWeight = 0.5;
  perf_.CalculateApproachSpeeds();
  EXPECT_DOUBLE_EQ(data().VAP_APP, -1.0);
  EXPECT_DOUBLE_EQ(data().VLS_APP, -1.0);
  EXPECT_DOUBLE_EQ(data().VappConf3, conf3);
}

TEST_F(ApproachPerformanceTest, PilotVappSurvivesRecalculationsUntilCleared) {
  perf_.SetVapp(70.0);
  data().LandingWeight = 180000.0;
  perf_.CalculateApproachSpeeds();
  perf_.CalculateApproachSpeeds();
  EXPECT_DOUBLE_EQ(data().VAP_APP, 70.0);
  EXPECT_TRUE(data().VappEntered);
  // VLS and the configuration values still follow the weight.
  const double vls180 = data().VLS_APP;
  data().LandingWeight = 200000.0;
  perf_.CalculateApproachSpeeds();
  EXPECT_GT(data().VLS_APP, vls180);
  EXPECT_DOUBLE_EQ(data().VAP_APP, 70.0);
  // ClearVapp puts the computed value back by itself; no CalculateApproachSpeeds call follows it.
  // CONFIG_3 is still true from SetUp, hence VappConf3.
  perf_.ClearVapp();
  EXPECT_FALSE(data().VappEntered);
  EXPECT_DOUBLE_EQ(data().VAP_APP, data().VappConf3);
}

TEST_F(ApproachPerformanceTest, NarrowBodyUsesItsOwnFlapAngles) {
  perf_.SetNarrowBodyLimits();
  data().LandingWeight = 60000.0;
  perf_.CalculateApproachSpeeds();
  EXPECT_GT(data().VLS_APP, 20.0);
  EXPECT_LT(data().VLS_APP, 90.0);
  EXPECT_LT(data().VappFull, data().VappConf3);  // FULL (40 deg) stalls slower than CONF3 (20 deg)
}

TEST_F(ApproachPerformanceTest, PlanWithoutStarGetsNoApproachSpeedsFromThePasses) {
  host_.BuildPlan(RouteTestHost::kAct, "EGLL", {"KONAN"}, "LFPG");
  // Zero is neither a computed speed nor the -1 used for a missing weight, so either kind of write
  // would show.
  data().VAP_APP = 0.0;
  perf_.UpdateApproachPerformance();
  EXPECT_DOUBLE_EQ(data().VAP_APP, 0.0);
}

}  // namespace
