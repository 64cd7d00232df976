#include <gtest/gtest.h>

#include <cmath>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "navdb/CWayPoint.h"
#include "tests/support/RouteTestHost.h"

namespace {

class DescentMonitorTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.ok()) << host_.error();
    PerformanceManagerLink link{&host_.Route(RouteTestHost::kAct), &host_.Perf(RouteTestHost::kAct), &data()};
    ASSERT_TRUE(perf_.Initialise(&link));
    data().Input.FmgsPhase = FMS_POF_DESCENT;
    data().PoweredTime = 100.0;
    perf_.ResetVerticalDeviation();
  }
  FmcSharedData& data() { return host_.Data(RouteTestHost::kAct); }
  void FilterAt(double time) {
    data().PoweredTime = time;
    perf_.FilterVerticalDeviation();
  }

  RouteTestHost host_;
  CPerformanceManager perf_;
};

TEST_F(DescentMonitorTest, DeviationFilterLagsAndTakesTheInputAfterMoreThanOneSecond) {
  perf_.StoreVerticalDeviation(200.0);
  FilterAt(100.25);  // a quarter of the way in one step
  EXPECT_NEAR(data().VDEV, 50.0, 1e-9);
  EXPECT_NEAR(data().VerticalDeviationRate, 50.0, 1e-9);  // (50 / 0.25 s) x 0.25
  const double rate = data().VerticalDeviationRate;
  FilterAt(100.25);  // no time elapsed: the rate is kept, nothing is divided by zero
  EXPECT_DOUBLE_EQ(data().VerticalDeviationRate, rate);
  EXPECT_TRUE(std::isfinite(data().VDEV));
  FilterAt(101.5);   // more than 1 s later: unfiltered
  EXPECT_DOUBLE_EQ(data().VDEV, 200.0);
  // Limits of the raw deviation.
  perf_.StoreVerticalDeviation(25000.0);
  EXPECT_DOUBLE_EQ(perf_.GetRawVerticalDeviation(), 10000.0);
  perf_.StoreVerticalDeviation(-25000.0);
  EXPECT_DOUBLE_EQ(perf_.GetRawVerticalDeviation(), -10000.0);
  perf_.ResetVerticalDeviation();
  EXPECT_DOUBLE_EQ(perf_.GetRawVerticalDeviation(), 0.0);
}

TEST_F(DescentMonitorTest, TimeToInterceptIsTheClosedForm) {
  struct Case {
    double vdev;
    double rate;
    bool below;
    double time;
  };
  const Case cases[] = {{300.0, -10.0, false, 30.0},  // above, closing
                        {300.0, 10.0, false, -1.0},   // above, growing
                        {-200.0, 4.0, true, 50.0},    // below, closing
                        {-200.0, -4.0, true, -1.0},   // below, growing
                        {300.0, 0.0, false, -1.0},    // not moving: no intercept
                        {-300.0, 0.0, true, -1.0}};
  for (const Case& c : cases) {
    data().VDEV = c.vdev;
    data().VerticalDeviationRate = c.rate;
    EXPECT_DOUBLE_EQ(perf_.GetTimeToIntercept(c.below), c.time) << c.vdev << " " << c.rate;
  }
}

TEST_F(DescentMonitorTest, NoInterceptBelow100FtOrWithAStillDeviation) {
  host_.BuildPlan(RouteTestHost::kAct, "EGLL", {"POKIT", "LUMBA", "HASTY"}, "LFPG");
  data().VDEV = 20.0;
  data().VerticalDeviationRate = -1.0;
  data().DescentInterceptLatitude = 5.0f;
  perf_.FindDescentIntercept();
  EXPECT_FLOAT_EQ(data().DescentInterceptLatitude, -91.0f);
  EXPECT_FLOAT_EQ(data().DescentInterceptLongitude, -181.0f);
  data().VDEV = 500.0;
  data().VerticalDeviationRate = 0.0;
  perf_.FindDescentIntercept();
  EXPECT_FLOAT_EQ(data().DescentInterceptLatitude, -91.0f);
}

TEST_F(DescentMonitorTest, DescentPerformanceNeverRaisesAnAltitudeAboveThePresentOne) {
  host_.BuildPlan(RouteTestHost::kAct, "EGLL", {"POKIT", "LUMBA", "HASTY"}, "LFPG");
  CRouteManager& route = host_.Route(RouteTestHost::kAct);
  const double altitudes[] = {6000.0, 5000.0, 4000.0, 3000.0};
  for (int slot = 1; slot <= 4; ++slot) {
    CWayPoint* w = route.GetWayPoint(slot);
    ASSERT_NE(w, nullptr);
    w->SetEstAlt(altitudes[slot - 1]);
    w->SetTgtAlt(slot == 2 ? 9000.0 : 0.0);  // one target above the aircraft
  }
  data().Input.Altitude = 5500.0f;
  data().VDEV = 800.0;
  perf_.DoDescentPerformance();
  EXPECT_DOUBLE_EQ(perf_.GetDescentStartAltitude(), 5500.0);
  for (int slot = 1; slot <= 4; ++slot) {
    CWayPoint* w = route.GetWayPoint(slot);
    EXPECT_LE(w->GetEstAlt(), 5500.0) << slot;
  }
  EXPECT_DOUBLE_EQ(route.GetWayPoint(3)->GetEstAlt(), 4800.0);
}

TEST_F(DescentMonitorTest, DescentConstraintUnderflownBeyond50MetresIsUnable) {
  host_.BuildPlan(RouteTestHost::kAct, "EGLL", {"POKIT"}, "LFPG");
  CWayPoint* w = host_.Route(RouteTestHost::kAct).GetWayPoint(1);
  w->SetPhase(POF_DESCENT);
  w->SetTgtAlt(3000.0);
  w->SetAltConstraint(ABOVE_ALT);
  data().ConstraintAltitude = 2950.0f;
  perf_.CheckDescentConstraint(1);
  EXPECT_EQ(w->GetAltConstraint(), ABOVE_ALT);
  data().ConstraintAltitude = 2949.0f;
  perf_.CheckDescentConstraint(1);
  EXPECT_EQ(w->GetAltConstraint(), CSTR_UNABLE);
}

}  // namespace
