#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "fms/perf/CPerformanceManager.h"
#include "navdb/CWayPoint.h"
#include "tests/support/RouteTestHost.h"

namespace {

struct Level {
  double direction, speed, altitude;
};

struct WindCase {
  const char* name;
  std::array<Level, 5> levels;
  int entered;  // leading entries entered
  double altitude;
  bool valid;
  double speed, direction;
};
void PrintTo(const WindCase& c, std::ostream* os) { *os << c.name; }

class WindTable : public testing::TestWithParam<WindCase> {};

TEST_P(WindTable, SpeedAndDirectionAtAnAltitude) {
  const WindCase& c = GetParam();
  std::array<WindLevel, 5> levels{};
  for (int i = 0; i < 5; ++i) {
    levels[i].Direction = c.levels[i].direction;
    levels[i].Speed = c.levels[i].speed;
    levels[i].Level = c.levels[i].altitude;
    levels[i].Entered = i < c.entered;
  }
  const CPerformanceManager::WindValue wind = CPerformanceManager::InterpolateWind(levels.data(), c.altitude);
  ASSERT_EQ(wind.Valid, c.valid);
  if (!c.valid) return;
  EXPECT_NEAR(wind.Speed, c.speed, 1e-9);
  EXPECT_NEAR(wind.Direction, c.direction, 1e-9);
  EXPECT_GE(wind.Direction, 0.0);
  EXPECT_LT(wind.Direction, 360.0);
}

constexpr std::array<Level, 5> kCrossingNorth{{{350, 10, 1000}, {10, 30, 3000}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
constexpr std::array<Level, 5> kCrossingSouth{{{170, 20, 1000}, {190, 20, 3000}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
constexpr std::array<Level, 5> kFive{
    {{100, 10, 1000}, {120, 20, 2000}, {140, 30, 3000}, {160, 40, 4000}, {300, 99, 5000}}};

INSTANTIATE_TEST_SUITE_P(
    Cases, WindTable,
    testing::Values(
        // Halfway between 350 and 10 the wind blows from 0, not from 180.
        WindCase{"ShorterArcAcrossNorth", kCrossingNorth, 2, 2000, true, 20, 0},
        WindCase{"ShorterArcQuarterWay", kCrossingNorth, 2, 1500, true, 15, 355},
        WindCase{"AcrossSouth", kCrossingSouth, 2, 2000, true, 20, 180},
        WindCase{"BelowFirstEntry", kCrossingNorth, 2, 0, true, 10, 350},
        WindCase{"EntrysOwnAltitude", kFive, 5, 3000, true, 30, 140},
        WindCase{"OnlyEntryOneBelow", kFive, 1, 0, true, 10, 100},
        WindCase{"OnlyEntryOneAbove", kFive, 1, 9000, true, 10, 100},
        // Entry 5 is entered but never used: above entry 4 its values hold.
        WindCase{"FifthEntryUnused", kFive, 5, 4800, true, 40, 160},
        WindCase{"BetweenThreeAndFour", kFive, 5, 3250, true, 32.5, 145},
        WindCase{"FirstNotEntered", kFive, 0, 3000, false, 0, 0}));

TEST(WindPredictions, WaypointsTakeTheirPhasesTableAndKeepTheirWindWithoutEntries) {
  RouteTestHost host;
  ASSERT_TRUE(host.ok()) << host.error();
  host.BuildPlan(RouteTestHost::kAct, "EGLL", {"KONAN", "MOTOX", "ABNUR"}, "LFPG");
  FmcSharedData& data = host.Data(RouteTestHost::kAct);
  CRouteManager& route = host.Route(RouteTestHost::kAct);
  CPerformanceManager& perf = host.PerformanceManager(RouteTestHost::kAct);
  CWayPoint* climb = route.GetWayPoint(1);
  CWayPoint* cruise = route.GetWayPoint(2);
  ASSERT_NE(climb, nullptr);
  ASSERT_NE(cruise, nullptr);
  climb->SetPhase(POF_CLIMB);
  cruise->SetPhase(POF_CRUISE);
  climb->SetEstAlt(2000.0);
  cruise->SetEstAlt(10000.0);
  cruise->SetWind(7.0, 45.0);
  data.PhaseWinds[0][0] = WindLevel{270.0, 15.0, 1000.0, {}, true, false};
  perf.UpdateAllWindValues();
  EXPECT_DOUBLE_EQ(climb->GetWindSpeed(), 15.0);
  EXPECT_DOUBLE_EQ(climb->GetWindDirection(), 270.0);
  // The cruise table has no entry: the cruise waypoint keeps its wind.
  EXPECT_DOUBLE_EQ(cruise->GetWindSpeed(), 7.0);
  EXPECT_DOUBLE_EQ(cruise->GetWindDirection(), 45.0);
  data.PhaseWinds[1][0] = WindLevel{180.0, 25.0, 9000.0, {}, true, false};
  perf.UpdateWindValues(cruise);
  EXPECT_DOUBLE_EQ(cruise->GetWindSpeed(), 25.0);
  EXPECT_DOUBLE_EQ(cruise->GetWindDirection(), 180.0);
  perf.UpdateWindValues(nullptr);  // ignored
}

}  // namespace
