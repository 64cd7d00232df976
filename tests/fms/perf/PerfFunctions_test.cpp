#include <gtest/gtest.h>

#include <ostream>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "navdb/CWayPoint.h"
#include "tests/support/RouteTestHost.h"

namespace {

class PerfFunctionsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.ok()) << host_.error();
    PerformanceManagerLink link{&route(), &host_.Perf(RouteTestHost::kAct), &host_.Data(RouteTestHost::kAct)};
    ASSERT_TRUE(perf_.Initialise(&link));
    host_.BuildPlan(RouteTestHost::kAct, "EGLL", {"KONAN", "MOTOX", "ABNUR", "SITET", "ETRAT"}, "LFPG");
  }
  CRouteManager& route() { return host_.Route(RouteTestHost::kAct); }

  RouteTestHost host_;
  CPerformanceManager perf_;
};

TEST_F(PerfFunctionsTest, LastPredictedSlotStopsAtTheEndNotAtADiscontinuity) {
  // The plan ends with its end-of-route waypoint.
  const int count = route().GetNumberOfWayPoints();
  ASSERT_GE(count, 7);
  const int end = perf_.GetLastPredictedSlot();
  ASSERT_LT(end, count);
  EXPECT_TRUE(route().GetWayPoint(end)->IsEndOrDiscontinuity() ||
              route().GetWayPoint(end)->GetType() == END_OF_ROUTE_WAYPOINT);
  // The predictions run on over a discontinuity to the same end, one slot on.
  route().InsertDiscontinuity(3);
  ASSERT_EQ(route().GetWayPoint(3)->GetType(), DISC_WAYPOINT);
  EXPECT_EQ(perf_.GetLastPredictedSlot(), end + 1);
  // A temporary waypoint (a revision not yet inserted) ends them.
  route().GetWayPoint(2)->SetType(TEMPORAY_WAYPOINT);
  EXPECT_EQ(perf_.GetLastPredictedSlot(), 2);
  // Without any of those types: the waypoint count.
  for (int slot = 0; slot < route().GetNumberOfWayPoints(); ++slot) route().GetWayPoint(slot)->SetType(STANDARD_WAYPOINT);
  EXPECT_EQ(perf_.GetLastPredictedSlot(), route().GetNumberOfWayPoints());
}

TEST_F(PerfFunctionsTest, RunwaySpeedIsHeldTo50To150AndSetOnlyWhenItChanges) {
  CWayPoint* runway = route().GetWayPoint(0);
  runway->SetTgtVtas(77.0);
  runway->SetPhase(POF_CLIMB);
  perf_.SetRunwaySpeed(40.0);  // not a runway-phase waypoint
  EXPECT_DOUBLE_EQ(runway->GetTgtVtas(), 77.0);
  runway->SetPhase(POF_RUNWAY);
  perf_.SetRunwaySpeed(40.0);
  EXPECT_DOUBLE_EQ(runway->GetTgtVtas(), 50.0);
  runway->SetTgtVtas(77.0);
  perf_.SetRunwaySpeed(40.0);  // same speed again: left alone
  EXPECT_DOUBLE_EQ(runway->GetTgtVtas(), 77.0);
  perf_.SetRunwaySpeed(200.0);
  EXPECT_DOUBLE_EQ(runway->GetTgtVtas(), 150.0);

  route().GetWayPoint(1)->SetTgtAlt(1234.0);
  perf_.SetRunwayFlightLevel();
  EXPECT_DOUBLE_EQ(runway->Record().FlightLevelAlt, 1234.0);
}

TEST_F(PerfFunctionsTest, HoldWaypointsGetTheHoldingSpeedOfTheGrossWeight) {
  CWayPoint* hold = route().GetWayPoint(2);
  hold->SetType(HOLD_WAYPOINT);
  hold->SetEstAlt(0.0);
  perf_.SetHoldingSpeeds();
  // 128,950 kg: 215 + 3 x 28.95 / 50 kt, plus 10 kt; as CAS at sea level.
  EXPECT_NEAR(hold->GetTgtCas() / 0.5144456333854638, 215.0 + 3.0 * 28.95 / 50.0 + 10.0, 0.05);
  const double other = route().GetWayPoint(3)->GetTgtVtas();
  perf_.SetHoldingSpeeds();
  EXPECT_DOUBLE_EQ(route().GetWayPoint(3)->GetTgtVtas(), other);
}

TEST_F(PerfFunctionsTest, TargetAltitudeFollowsTheConstraint) {
  struct Case {
    int32_t kind;
    double altitude, expected;
  };
  const Case cases[] = {
      {ABOVE_ALT, 3000.0, 1111.0}, {ABOVE_ALT, 5000.0, 5000.0},     {SPD_PLUS_ALT, 3000.0, 1111.0},
      {AT_ALT, 3000.0, 4000.0},    {SPD_AT_ALT, 6000.0, 4000.0},    {BELOW_ALT, 3000.0, 3000.0},
      {BELOW_ALT, 5000.0, 1111.0}, {SPD_MINUS_ALT, 4000.0, 1111.0}, {NO_CSTR, 6000.0, 6000.0},
  };
  CWayPoint* w = route().GetWayPoint(2);
  for (const Case& c : cases) {
    // Constraint at 4000 m, target altitude 1111 m to start from.
    w->SetTgtAlt(4000.0, static_cast<wpt_alt_constraint>(c.kind));
    w->SetAltConstraint(NO_CSTR);
    w->SetTgtAlt(1111.0, POF_CLIMB);
    w->SetAltConstraint(c.kind);
    ASSERT_DOUBLE_EQ(w->GetCstrAlt(), 4000.0);
    ASSERT_DOUBLE_EQ(w->GetTgtAlt(), 1111.0);
    perf_.SetWayPointTargetAltitude(w, c.altitude);
    EXPECT_DOUBLE_EQ(w->GetTgtAlt(), c.expected) << "kind " << c.kind << " at " << c.altitude;
  }
  perf_.SetWayPointTargetAltitude(nullptr, 100.0);
}

struct PredicateCase {
  const char* name;
  int32_t kind, previous;  // previous: the kind set before, -1 none
  bool speed, altitude, atOrAbove, atOrBelowConstraining, constraining;
};
void PrintTo(const PredicateCase& c, std::ostream* os) { *os << c.name; }

class ConstraintPredicates : public PerfFunctionsTest, public testing::WithParamInterface<PredicateCase> {};

TEST_P(ConstraintPredicates, ByKindAndSavedKind) {
  const PredicateCase& c = GetParam();
  CWayPoint* w = route().GetWayPoint(2);
  if (c.previous >= 0) w->SetAltConstraint(c.previous);
  w->SetAltConstraint(c.kind);
  EXPECT_EQ(CPerformanceManager::HasSpeedConstraint(w), c.speed);
  EXPECT_EQ(CPerformanceManager::HasAltitudeConstraint(w), c.altitude);
  EXPECT_EQ(CPerformanceManager::IsAtOrAboveConstraint(w), c.atOrAbove);
  EXPECT_EQ(CPerformanceManager::IsAtOrBelowConstraining(w), c.atOrBelowConstraining);
  EXPECT_EQ(CPerformanceManager::IsAltitudeConstraining(w), c.constraining);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ConstraintPredicates,
    testing::Values(PredicateCase{"AboveAlt", ABOVE_ALT, -1, false, true, true, false, true},
                    PredicateCase{"AtAlt", AT_ALT, -1, false, true, true, true, true},
                    PredicateCase{"BelowAlt", BELOW_ALT, -1, false, true, false, true, false},
                    PredicateCase{"NoCstr", NO_CSTR, -1, false, false, false, false, false},
                    PredicateCase{"SpdPlusAlt", SPD_PLUS_ALT, -1, true, true, true, false, true},
                    PredicateCase{"SpdAtAlt", SPD_AT_ALT, -1, true, true, true, true, true},
                    PredicateCase{"SpdMinusAlt", SPD_MINUS_ALT, -1, true, true, false, true, false},
                    PredicateCase{"SpeedOnly", SPD_ONLY, -1, true, false, false, false, false},
                    PredicateCase{"CstrIgnore", CSTR_IGNORE, -1, false, false, false, false, false},
                    PredicateCase{"UnableAfterBelow", CSTR_UNABLE, BELOW_ALT, false, true, false, true, false},
                    PredicateCase{"UnableAfterAbove", CSTR_UNABLE, ABOVE_ALT, false, true, false, false, true},
                    PredicateCase{"UnableAfterSpdAt", CSTR_UNABLE, SPD_AT_ALT, false, true, false, true, true}));

TEST(ConstraintPredicatesNull, NullWaypointIsNoConstraint) {
  EXPECT_FALSE(CPerformanceManager::HasSpeedConstraint(nullptr));
  EXPECT_FALSE(CPerformanceManager::HasAltitudeConstraint(nullptr));
  EXPECT_FALSE(CPerformanceManager::IsAtOrAboveConstraint(nullptr));
  EXPECT_FALSE(CPerformanceManager::IsAtOrBelowConstraining(nullptr));
  EXPECT_FALSE(CPerformanceManager::IsAltitudeConstraining(nullptr));
}

}  // namespace
