// FIX INFO background tasks driven through the 17-step cycle: radial and
// abeam searches, their statuses, and one step per task per cycle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fms/route/CRouteManager.h"
#include "tests/support/Haversine.h"
#include "tests/fms/route/RouteTestRecords.h"
#include "tests/support/RouteTestHost.h"

namespace {

constexpr int kCycle = 17;

class BackgroundTasksTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host_.ok()) << host_.error(); }
  CRouteManager& route() { return host_.Route(RouteTestHost::kAct); }
  FixInfoRecord& info(int side = 0) { return host_.Data(RouteTestHost::kAct).FixInfo[side]; }
  void Plan(const std::vector<std::pair<double, double>>& points) {
    route().ClearFlightPlan();
    int n = 0;
    for (auto [latitude, longitude] : points) {
      const std::string name = "W" + std::to_string(n++);
      Append(route(), name.c_str(), STANDARD_WAYPOINT, latitude, longitude);
    }
    RouteTestAircraft aircraft;
    aircraft.latitude = points[0].first;
    aircraft.longitude = points[0].second;
    aircraft.phase = FMS_POF_CRUISE;
    host_.SetAircraft(aircraft, RouteTestHost::kAct);
    route().UpdateWholeRoute();
  }
  void Fix(double latitude, double longitude, std::vector<double> radials, int side = 0) {
    info(side).RefLatitude = latitude;
    info(side).RefLongitude = longitude;
    for (size_t i = 0; i < radials.size(); ++i) {
      info(side).RadialRecord[i].Radial = radials[i];
      info(side).RadialStatus[i] = BKG_TASK_REQUESTED;
    }
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) route().RunBackgroundTasks();
  }
  // Runs whole cycles until the status is final (3 or 4), at most max cycles.
  int CyclesUntilFinal(const int32_t& status, int max) {
    for (int cycles = 1; cycles <= max; ++cycles) {
      Ticks(kCycle);
      if (status == BKG_TASK_FOUND || status == BKG_TASK_NOT_FOUND) return cycles;
    }
    return -1;
  }
  RouteTestHost host_;
};

TEST_F(BackgroundTasksTest, RadialsEitherSideOfNorthAreBothFound) {
  // A north-south leg along the fix's meridian: bearings to the fix are 000
  // south of it, so radial 359 qualifies only with the difference wrapped at north.
  Plan({{48.0, 10.0}, {52.0, 10.0}, {53.0, 10.0}});
  Fix(50.0, 10.0, {359.0, 1.0, 90.0});
  Ticks(2);  // the cycle reaches side 0, radial 0
  EXPECT_EQ(info().RadialStatus[0], BKG_TASK_WORKING);
  EXPECT_EQ(info().RadialStatus[1], BKG_TASK_REQUESTED);
  Ticks(2);
  EXPECT_EQ(info().RadialStatus[1], BKG_TASK_WORKING);
  EXPECT_EQ(info().RadialStatus[2], BKG_TASK_WORKING);
  Ticks(kCycle);  // one 5000 m step each
  EXPECT_EQ(info().RadialStatus[0], BKG_TASK_FOUND);
  EXPECT_EQ(info().RadialStatus[1], BKG_TASK_FOUND);
  EXPECT_EQ(info().RadialStatus[2], BKG_TASK_WORKING);
  for (int r = 0; r < 2; ++r) {
    const FmsPoint& p = info().RadialPoint[r];
    EXPECT_NEAR(p.Longitude, 10.0, 1e-9);
    EXPECT_GT(p.Latitude, 48.0);
    EXPECT_LT(HaversineMetres(50.0, 10.0, p.Latitude, p.Longitude), 500000.0);
    EXPECT_EQ(info().RadialRecord[r].LegDistance, 5000.0);
    EXPECT_EQ(info().RadialRecord[r].LegStartId, route().GetWayPointUniqueId(0));
  }
  // Radial 090 never crosses the plan: not found once the last leg is walked.
  EXPECT_GT(CyclesUntilFinal(info().RadialStatus[2], 200), 0);
  EXPECT_EQ(info().RadialStatus[2], BKG_TASK_NOT_FOUND);
  // A shown result is acknowledged by the page; the task then rests.
  info().RadialStatus[0] = BKG_TASK_DONE;
  Ticks(kCycle);
  EXPECT_EQ(info().RadialStatus[0], BKG_TASK_DONE);
}

TEST_F(BackgroundTasksTest, DistantLegsArePassedOverAndLongLegsEndTheSearch) {
  // The first leg starts 1100 km from the fix and is passed over in one step.
  Plan({{40.0, 10.0}, {43.5, 10.0}, {47.0, 10.0}, {47.5, 10.0}});
  Fix(50.0, 10.0, {1.0});
  EXPECT_GT(CyclesUntilFinal(info().RadialStatus[0], 100), 0);
  ASSERT_EQ(info().RadialStatus[0], BKG_TASK_FOUND);
  EXPECT_EQ(info().RadialRecord[0].LegStartId, route().GetWayPointUniqueId(1));
  EXPECT_LT(HaversineMetres(50.0, 10.0, info().RadialPoint[0].Latitude, info().RadialPoint[0].Longitude), 500000.0);
  EXPECT_GT(HaversineMetres(50.0, 10.0, info().RadialPoint[0].Latitude, info().RadialPoint[0].Longitude), 495000.0);

  // A first leg over 500 km ends the search at once, though later legs would qualify.
  Plan({{42.0, 10.0}, {47.0, 10.0}, {49.0, 10.0}});
  Fix(50.0, 10.0, {1.0});
  Ticks(4);
  EXPECT_EQ(info().RadialStatus[0], BKG_TASK_NOT_FOUND);
}

TEST_F(BackgroundTasksTest, RadialSearchGoesOnPastADiscontinuity) {
  // The radial crosses only the leg after the gap, W2 to W3 along 51N.
  Plan({{50.0, 1.0}, {50.3, 1.5}});
  Append(route(), "DISC", DISC_WAYPOINT, 0.0, 0.0);
  Append(route(), "W2", STANDARD_WAYPOINT, 51.0, 2.5);
  Append(route(), "W3", STANDARD_WAYPOINT, 51.0, 3.5);
  route().UpdateWholeRoute();
  Fix(51.3, 3.0, {180.0});
  EXPECT_GT(CyclesUntilFinal(info().RadialStatus[0], 400), 0);
  ASSERT_EQ(info().RadialStatus[0], BKG_TASK_FOUND);
  EXPECT_EQ(info().RadialRecord[0].LegStartId, route().GetWayPointUniqueId(3));
  EXPECT_NEAR(info().RadialPoint[0].Latitude, 51.0, 0.01);
  EXPECT_NEAR(info().RadialPoint[0].Longitude, 3.0, 0.02);
}

TEST_F(BackgroundTasksTest, AbeamSearchFindsTheFirstQualifyingLeg) {
  Plan({{50.0, 0.5}, {51.0, 2.5}, {51.5, 3.0}});
  Fix(50.8, 1.2, {}, 1);
  info(1).AbeamStatus = BKG_TASK_REQUESTED;
  Ticks(2);
  EXPECT_EQ(info(1).AbeamStatus, BKG_TASK_WORKING);
  Ticks(kCycle);
  ASSERT_EQ(info(1).AbeamStatus, BKG_TASK_FOUND);
  EXPECT_EQ(info(1).AbeamLegStartId, route().GetWayPointUniqueId(0));
  EXPECT_EQ(info(1).AbeamLegEndId, route().GetWayPointUniqueId(1));
  const FmsPoint& foot = info(1).AbeamPoint;
  EXPECT_NEAR(info(1).AbeamDistance, HaversineMetres(foot.Latitude, foot.Longitude, 50.8, 1.2), 0.01);
  EXPECT_LT(info(1).AbeamDistance, HaversineMetres(50.0, 0.5, 50.8, 1.2));
  EXPECT_EQ(info(0).AbeamStatus, 0);  // the other side's record is untouched
}

TEST_F(BackgroundTasksTest, AbeamOnAOneWaypointPlanFailsAtItsFirstStep) {
  Plan({{50.0, 0.5}});
  Fix(50.8, 1.2, {});
  info().AbeamStatus = BKG_TASK_REQUESTED;
  Ticks(kCycle - 1);  // side 0's abeam task runs at step 0, the last of the first cycle
  EXPECT_EQ(info().AbeamStatus, BKG_TASK_REQUESTED);
  Ticks(1);
  EXPECT_EQ(info().AbeamStatus, BKG_TASK_WORKING);
  Ticks(kCycle);
  EXPECT_EQ(info().AbeamStatus, BKG_TASK_NOT_FOUND);
}

TEST_F(BackgroundTasksTest, EachTaskStepsOncePerCycle) {
  // Legs square to nothing: the abeam search walks one leg per step.
  Plan({{50.0, 10.0}, {50.1, 10.1}, {50.2, 10.2}, {50.3, 10.3}, {50.4, 10.4}, {50.5, 10.5}});
  Fix(40.0, 30.0, {});
  info().AbeamStatus = BKG_TASK_REQUESTED;
  Ticks(kCycle);
  const CBkgAbeam& task = route().GetAbeamTask(0);
  EXPECT_EQ(task.GetStepIndex(), 0);
  for (int cycle = 1; cycle <= 4; ++cycle) {
    Ticks(kCycle - 1);
    EXPECT_EQ(task.GetStepIndex(), cycle - 1);
    Ticks(1);
    EXPECT_EQ(task.GetStepIndex(), cycle);
  }
  EXPECT_EQ(route().GetBackgroundStep(), 0);
  // The counter wraps from 16 to 0; step 8 runs the temporary-waypoint check.
  Append(route(), "T", TEMPORAY_WAYPOINT, 50.6, 10.6);
  Ticks(7);
  EXPECT_FALSE(route().HasTemporaryWaypoints());
  Ticks(1);
  EXPECT_EQ(route().GetBackgroundStep(), 8);
  EXPECT_TRUE(route().HasTemporaryWaypoints());
  Ticks(8);
  EXPECT_EQ(route().GetBackgroundStep(), 16);
  Ticks(1);
  EXPECT_EQ(route().GetBackgroundStep(), 0);
}

}  // namespace
