// Per-slot route update: leg lengths and times, the ETA chain, turn
// anticipation at the waypoints, and the DIR TO ABEAM move.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "fms/route/CRouteManager.h"
#include "tests/support/Haversine.h"
#include "tests/fms/route/RouteTestRecords.h"
#include "tests/support/RouteTestHost.h"

namespace {

constexpr double kKnot = 0.5144456333854638;
constexpr double kRad = 3.14159265358979323846 / 180.0;
constexpr double kArcMetres = 1851.60413505;  // the projection's metres per arc minute

// R = v^2 / (g sin 30 deg x 1.15) + 250 m, the radius at a 30 degree bank.
double TurnRadiusAt30Degrees(double v) { return v * v / (9.8065 * 0.5 * 1.15) + 250.0; }

class RouteUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host_.ok()) << host_.error(); }
  CRouteManager& route() { return host_.Route(RouteTestHost::kAct); }
  FmcSharedData& data() { return host_.Data(RouteTestHost::kAct); }
  void Plan(const std::vector<std::pair<double, double>>& points, double tas, int32_t phase = FMS_POF_CRUISE) {
    route().ClearFlightPlan();
    int n = 0;
    for (auto [latitude, longitude] : points) {
      const std::string name = "W" + std::to_string(n++);
      Append(route(), name.c_str(), STANDARD_WAYPOINT, latitude, longitude);
      route().GetWayPoint(route().GetNumberOfWayPoints() - 1)->SetTgtVtas(tas);
    }
    RouteTestAircraft aircraft;
    aircraft.latitude = points[0].first;
    aircraft.longitude = points[0].second;
    aircraft.phase = phase;
    aircraft.clock = 36000;
    host_.SetAircraft(aircraft, RouteTestHost::kAct);
  }
  void TwoPasses() {
    route().UpdateWholeRoute();
    route().UpdateWholeRoute();  // each turn needs the outgoing course of the pass before
  }
  RouteTestHost host_;
};

TEST_F(RouteUpdateTest, TheLegIntoADiscontinuitySpansItsGapAndCumulativeDistancesRise) {
  // W0 W1 DISC W3 W4 END: the markers stand at 0N 0E; the leg into the
  // discontinuity carries the direct distance from W1 to W3, the legs out of
  // it and into the end marker none.
  Plan({{50.0, 1.0}, {50.5, 1.5}}, 200.0);
  Append(route(), "DISC", DISC_WAYPOINT, 0.0, 0.0);
  for (auto [name, latitude, longitude] : {std::tuple{"W3", 51.0, 2.5}, std::tuple{"W4", 51.2, 3.0}}) {
    Append(route(), name, STANDARD_WAYPOINT, latitude, longitude);
    route().GetWayPoint(route().GetNumberOfWayPoints() - 1)->SetTgtVtas(200.0);
  }
  Append(route(), "END", END_OF_ROUTE_WAYPOINT, 0.0, 0.0);
  route().UpdateWholeRoute();
  const CWayPoint* w1 = route().GetWayPoint(1);
  const CWayPoint* disc = route().GetWayPoint(2);
  const CWayPoint* w3 = route().GetWayPoint(3);
  const CWayPoint* w4 = route().GetWayPoint(4);
  const CWayPoint* end = route().GetWayPoint(5);
  ASSERT_EQ(disc->GetType(), DISC_WAYPOINT);
  ASSERT_EQ(end->GetType(), END_OF_ROUTE_WAYPOINT);
  const double first = HaversineMetres(50.0, 1.0, 50.5, 1.5);
  const double gap = HaversineMetres(50.5, 1.5, 51.0, 2.5);
  const double second = HaversineMetres(51.0, 2.5, 51.2, 3.0);
  EXPECT_NEAR(disc->GetDistFromPrev(), gap, 0.005 * gap);
  EXPECT_NEAR(w1->GetDistToNext(), gap, 0.005 * gap);
  EXPECT_EQ(disc->GetDistToNext(), 0.0);
  EXPECT_EQ(w3->GetDistFromPrev(), 0.0);
  EXPECT_EQ(end->GetDistFromPrev(), 0.0);
  EXPECT_NEAR(w4->GetDistFromPrev(), second, 0.005 * second);
  EXPECT_NEAR(w3->GetCumDistance(), first + gap, 0.005 * (first + gap));
  EXPECT_NEAR(w4->GetCumDistance(), first + gap + second, 0.005 * (first + gap + second));
  EXPECT_NEAR(end->GetCumDistance(), w4->GetCumDistance(), 1e-6);
  // The gap is flown at W1's 200 m/s.
  EXPECT_NEAR(w3->GetEta() - w1->GetEta(), gap / 200.0, 2.0);
  EXPECT_EQ(end->GetEta(), w4->GetEta());
  // The course of the leg before the gap is the leg's own, not one toward 0N 0E.
  EXPECT_NEAR(w1->GetCourse(), route().GetWayPoint(0)->GetCourse(), 10.0);
  // The route's length is the legs flown, the gap included, as the route
  // update pass leaves it.
  host_.StepRouteFrames(40);
  EXPECT_NEAR(data().RouteLength, first + gap + second, 0.005 * (first + gap + second));

  // Airborne, a waypoint inserted in front of W4 lengthens the plan: every
  // cumulative distance from it on is made anew and they rise along the plan.
  data().Input.FmgsPhase = FMS_POF_CRUISE;
  waypoint record = MakeRecord("DOG", STANDARD_WAYPOINT, 52.0, 2.8);
  record.TgtVtas = 200.0;
  ASSERT_GE(route().InsertWayPoint(&record, 4), 0);
  route().UpdateWholeRoute();
  const double dog = HaversineMetres(51.0, 2.5, 52.0, 2.8) + HaversineMetres(52.0, 2.8, 51.2, 3.0);
  EXPECT_NEAR(route().GetWayPoint(5)->GetCumDistance(), first + gap + dog, 0.005 * (first + gap + dog));
  for (int slot = 1; slot < route().GetNumberOfWayPoints(); ++slot) {
    EXPECT_GE(route().GetWayPoint(slot)->GetCumDistance(), route().GetWayPoint(slot - 1)->GetCumDistance()) << slot;
  }
}

TEST_F(RouteUpdateTest, NinetyDegreeTurnAt250Knots) {
  // North along 10E to the equator, then east along it: a right turn of exactly 90 degrees at W2.
  Plan({{-2.0, 10.0}, {-1.0, 10.0}, {0.0, 10.0}, {0.0, 12.0}, {0.0, 13.0}}, 250.0 * kKnot);
  TwoPasses();
  const CWayPoint* p = route().GetWayPoint(1);
  const CWayPoint* w = route().GetWayPoint(2);
  const double radius = p->Record().TurnRadius;
  EXPECT_NEAR(radius, 3183.4, 0.1);
  EXPECT_NEAR(radius, TurnRadiusAt30Degrees(250.0 * kKnot), 1e-3);
  EXPECT_NEAR(p->GetTurnDistance(), radius, 1e-6);  // tan(45 deg) x R
  EXPECT_EQ(p->Record().TurnDirection, 1);           // right
  EXPECT_NEAR(w->GetLegMinDistance(), radius, 1e-6);
  double start[2];
  double centre[2];
  double end[2];
  p->GetTurnStart(start);
  p->GetTurnCentre(centre);
  p->GetTurnEnd(end);
  const double arc = radius / kArcMetres / 60.0;  // degrees of the projection's arc
  EXPECT_NEAR(start[0], 10.0, 1e-9);
  EXPECT_NEAR(start[1], -arc, 1e-7);
  EXPECT_NEAR(end[0], 10.0 + arc, 1e-7);
  EXPECT_NEAR(end[1], 0.0, 1e-9);
  EXPECT_NEAR(centre[0], 10.0 + arc, 1e-7);  // R to the right of the turn start
  EXPECT_NEAR(centre[1], -arc, 1e-7);
  EXPECT_NEAR(HaversineMetres(start[1], start[0], 0.0, 10.0), radius, 0.003 * radius);
  // The usable stretch of the inbound leg leaves out the turn at its end.
  EXPECT_NEAR(w->GetInboundRangeStart(), radius, 1e-6);
  EXPECT_NEAR(w->GetInboundRangeEnd(), w->GetDistFromPrev(), 1e-6);

  // In DESCENT the turn is flown 15 kt faster.
  data().Input.FmgsPhase = FMS_POF_DESCENT;
  TwoPasses();
  EXPECT_NEAR(p->Record().TurnRadius, TurnRadiusAt30Degrees(265.0 * kKnot), 1e-3);
}

TEST_F(RouteUpdateTest, SmallCourseChangesAreFlownStraight) {
  const double v = 250.0 * kKnot;
  // A 10 degree change: d = tan(5 deg) x R = 278.5 m, below 800 m, so no turn.
  const double radius = CRouteManager::ComputeTurnRadius(170.0, v);
  EXPECT_NEAR(std::tan(5.0 * kRad) * radius, 278.5, 0.05);
  Plan({{-2.0, 10.0}, {-1.0, 10.0}, {0.0, 10.0}, {1.0, 10.0 + std::tan(10.0 * kRad)}, {2.0, 10.4}}, v);
  TwoPasses();
  const CWayPoint* p = route().GetWayPoint(1);
  double centre[2];
  double start[2];
  p->GetTurnCentre(centre);
  p->GetTurnStart(start);
  EXPECT_EQ(centre[0], -99.0);
  EXPECT_EQ(centre[1], -99.0);
  EXPECT_EQ(p->Record().TurnRadius, 0.0);
  EXPECT_EQ(p->GetTurnDistance(), 250.0);
  EXPECT_EQ(start[0], 10.0);
  EXPECT_EQ(start[1], 0.0);
  // The other straight passes of the turn-angle test.
  double interior = 0.0;
  bool right = false;
  EXPECT_FALSE(CRouteManager::ComputeTurnAngle(11.0, 10.0, &interior, &right));   // below 1.1 degrees
  EXPECT_FALSE(CRouteManager::ComputeTurnAngle(190.0, 10.0, &interior, &right));  // a reversal
  EXPECT_TRUE(CRouteManager::ComputeTurnAngle(350.0, 10.0, &interior, &right));
  EXPECT_EQ(interior, 160.0);
  EXPECT_FALSE(right);
  EXPECT_EQ(CRouteManager::ComputeTurnRadius(90.0, 0.5), 0.0);
}

TEST_F(RouteUpdateTest, NoTurnBeforeADiscontinuityOrTheEnd) {
  Plan({{-2.0, 10.0}, {-1.0, 10.0}, {0.0, 10.0}}, 250.0 * kKnot);
  Append(route(), "---", DISC_WAYPOINT, 0.0, 12.0);
  TwoPasses();
  EXPECT_EQ(route().GetWayPoint(1)->Record().TurnRadius, 0.0);
  EXPECT_EQ(route().GetWayPoint(1)->GetTurnDistance(), 250.0);
}

TEST_F(RouteUpdateTest, FlyOverTurnStartsAtTheWaypoint) {
  Plan({{-2.0, 10.0}, {-1.0, 10.0}, {0.0, 10.0}, {0.0, 12.0}, {0.0, 13.0}}, 250.0 * kKnot);
  route().SetFlyOver(route().GetWayPointUniqueId(2));
  TwoPasses();
  const CWayPoint* p = route().GetWayPoint(1);
  double start[2];
  p->GetTurnStart(start);
  EXPECT_EQ(p->GetTurnDistance(), 250.0);
  EXPECT_NEAR(start[0], 10.0, 1e-9);
  EXPECT_NEAR(start[1], 0.0, 1e-9);
  EXPECT_GT(p->Record().TurnRadius, 3000.0);
}

TEST_F(RouteUpdateTest, TheToWaypointTurnsAtTheNavigationGroundSpeed) {
  Plan({{-1.0, 10.0}, {0.0, 10.0}, {0.0, 12.0}, {0.0, 13.0}}, 250.0 * kKnot);
  FmsIruRecord& iru = data().Input.Iru[1];
  iru.TrackValid = 1;
  iru.GroundSpeed = 100.0f;
  TwoPasses();
  ASSERT_TRUE(route().GetWayPoint(1)->IsToWayPoint());
  EXPECT_NEAR(route().GetWayPoint(0)->Record().TurnRadius, TurnRadiusAt30Degrees(100.0), 1e-3);
  iru.GroundSpeed = 59.0f;  // too slow to trust: the target speed is used
  TwoPasses();
  EXPECT_NEAR(route().GetWayPoint(0)->Record().TurnRadius, TurnRadiusAt30Degrees(250.0 * kKnot), 1e-3);
}

TEST_F(RouteUpdateTest, LegTimesAreWholeSecondsAlongTheEtaChain) {
  Plan({{50.0, 1.0}, {50.3, 1.4}, {50.9, 1.1}, {51.5, 2.0}, {52.0, 2.2}}, 200.0);
  route().UpdateWholeRoute();
  const CWayPoint* first = route().GetWayPoint(0);
  EXPECT_EQ(first->GetEta(), 36000);  // slot 0 gets only its ETA
  EXPECT_EQ(first->GetDistFromPrev(), 0.0);
  EXPECT_EQ(first->GetCumDistance(), 0.0);
  int32_t eta = first->GetEta();
  double cumulative = 0.0;
  for (int slot = 1; slot < 5; ++slot) {
    const CWayPoint* a = route().GetWayPoint(slot - 1);
    const CWayPoint* b = route().GetWayPoint(slot);
    const double d = HaversineMetres(a->GetLatitude(), a->GetLongitude(), b->GetLatitude(), b->GetLongitude());
    EXPECT_NEAR(b->GetDistFromPrev(), d, 0.01);
    EXPECT_EQ(b->Record().LegTime, static_cast<int32_t>(b->GetDistFromPrev() / 200.0));
    eta += b->Record().LegTime;
    EXPECT_EQ(b->GetEta(), eta);
    EXPECT_EQ(b->GetSlot(), slot);
    cumulative += b->GetDistFromPrev();
    EXPECT_NEAR(b->GetCumDistance(), cumulative, 1e-6);  // first value, then frozen outside PREFLIGHT
    EXPECT_NEAR(b->GetDistToGo(), cumulative, 1e-6);
  }
  // Cumulative distances stay; a new waypoint gets its value on the next update.
  const double frozen = route().GetWayPoint(4)->GetCumDistance();
  Append(route(), "NEW", STANDARD_WAYPOINT, 52.5, 2.4);
  route().GetWayPoint(3)->SetLatitude(51.6);
  route().UpdateWholeRoute();
  EXPECT_EQ(route().GetWayPoint(4)->GetCumDistance(), frozen);
  EXPECT_GT(route().GetWayPoint(5)->GetCumDistance(), frozen);
  // The FROM and TO marks sit on slots 0 and 1.
  EXPECT_TRUE(route().GetWayPoint(0)->IsFromWayPoint());
  EXPECT_TRUE(route().GetWayPoint(1)->IsToWayPoint());
  EXPECT_FALSE(route().GetWayPoint(2)->IsToWayPoint());
}

TEST_F(RouteUpdateTest, EtaChainStartsAtTheTakeOffTimeBeforeDeparture) {
  Plan({{50.0, 1.0}, {50.3, 1.4}}, 200.0, FMS_POF_PREFLIGHT);
  // The clock counts seconds since 1970 (2026-12-27 10:00:00 UTC); the
  // take-off time is a time of day, 11:06:40.
  constexpr uint32_t kMidnight = 1798329600u;
  data().Input.TimeWord = kMidnight + 36000u;
  data().TakeOffTime = 40000;
  route().UpdateWholeRoute();
  EXPECT_EQ(route().GetWayPoint(0)->GetEta(), static_cast<int32_t>(kMidnight + 40000u));
  char message[23];
  EXPECT_FALSE(route().TakeRouteMessage(message, sizeof(message)));
  data().Input.TimeWord = kMidnight + 40001u;  // the clock passes the take-off time
  route().UpdateWholeRoute();
  EXPECT_EQ(route().GetWayPoint(0)->GetEta(), static_cast<int32_t>(kMidnight + 40001u));
  ASSERT_TRUE(route().TakeRouteMessage(message, sizeof(message)));
  EXPECT_STREQ(message, "CLK IS TAKEOFF TIME");
  route().UpdateWholeRoute();
  EXPECT_FALSE(route().TakeRouteMessage(message, sizeof(message)));  // once
  // In PREFLIGHT the cumulative distances follow every change.
  route().GetWayPoint(1)->SetLatitude(50.6);
  route().UpdateWholeRoute();
  EXPECT_NEAR(route().GetWayPoint(1)->GetCumDistance(), route().GetWayPoint(1)->GetDistFromPrev(), 1e-6);
}

TEST_F(RouteUpdateTest, DistanceToASlotAddsTheLegsBeyondTheToWaypoint) {
  Plan({{50.0, 1.0}, {50.3, 1.4}, {50.9, 1.1}, {51.5, 2.0}}, 200.0);
  route().UpdateWholeRoute();
  route().SetDistanceToNextWaypoint(1000.0);
  EXPECT_EQ(route().GetDistanceToSlot(1), 1000.0);
  EXPECT_NEAR(route().GetDistanceToSlot(3),
              1000.0 + route().GetWayPoint(2)->GetDistFromPrev() + route().GetWayPoint(3)->GetDistFromPrev(), 1e-6);
  EXPECT_EQ(route().GetDistanceToSlot(5), -1.0);
}

TEST_F(RouteUpdateTest, AbeamWaypointsTakeTheFootOnTheNewLeg) {
  Plan({{50.0, 0.5}, {50.05, 0.6}}, 200.0);
  Append(route(), "DOVER", STANDARD_WAYPOINT, 50.8, 1.2);
  Append(route(), "HOLD", HOLD_WAYPOINT, 50.7, 1.6);
  Append(route(), "---", DISC_WAYPOINT, 50.7, 1.6);
  const GeoPoint a{0.5, 50.0};
  const GeoPoint b{2.5, 51.0};
  ASSERT_TRUE(route().MakeAbeamWaypoint(a, b, 2));
  const CWayPoint* w = route().GetWayPoint(2);
  EXPECT_STREQ(w->Record().Name, "ABDOV");
  EXPECT_STREQ(w->Record().Airway, " ");
  // The foot lies on the new leg: between its ends and within 3 km of its
  // great circle (the system measures courses where they arrive, 1.5 degrees
  // of meridian convergence from the leg start here), nearer the old position
  // than either end.
  EXPECT_GT(w->GetLatitude(), 50.0);
  EXPECT_LT(w->GetLatitude(), 51.0);
  EXPECT_GT(w->GetLongitude(), 0.5);
  EXPECT_LT(w->GetLongitude(), 2.5);
  const double r = 6378137.0;
  auto bearing = [](double la1, double lo1, double la2, double lo2) {
    return std::atan2(std::sin((lo2 - lo1) * kRad) * std::cos(la2 * kRad),
                      std::cos(la1 * kRad) * std::sin(la2 * kRad) -
                          std::sin(la1 * kRad) * std::cos(la2 * kRad) * std::cos((lo2 - lo1) * kRad));
  };
  const double d13 = HaversineMetres(50.0, 0.5, w->GetLatitude(), w->GetLongitude()) / r;
  const double crossTrack =
      std::asin(std::sin(d13) * std::sin(bearing(50.0, 0.5, w->GetLatitude(), w->GetLongitude()) -
                                         bearing(50.0, 0.5, 51.0, 2.5))) * r;
  EXPECT_LT(std::fabs(crossTrack), 3000.0);
  const double moved = HaversineMetres(50.8, 1.2, w->GetLatitude(), w->GetLongitude());
  EXPECT_LT(moved, HaversineMetres(50.8, 1.2, 50.0, 0.5));
  EXPECT_LT(moved, HaversineMetres(50.8, 1.2, 51.0, 2.5));
  for (int slot : {3, 4}) {
    const std::string before = route().GetWayPoint(slot)->GetName();
    EXPECT_FALSE(route().MakeAbeamWaypoint(a, b, slot));
    EXPECT_EQ(route().GetWayPoint(slot)->GetName(), before);
  }
  EXPECT_FALSE(route().MakeAbeamWaypoint(a, b, 9));

  // A previous waypoint further along the new leg than this foot takes the
  // foot, and this waypoint its place, so the two keep their order.
  Plan({{50.0, 0.5}, {50.1, 0.6}, {50.9, 2.4}, {50.5, 1.6}}, 200.0);
  const GeoPoint before{2.4, 50.9};
  ASSERT_TRUE(route().MakeAbeamWaypoint(a, b, 3));
  EXPECT_STREQ(route().GetWayPoint(3)->Record().Name, "ABW3");
  EXPECT_EQ(route().GetWayPoint(3)->GetLatitude(), before.latitude);
  EXPECT_EQ(route().GetWayPoint(3)->GetLongitude(), before.longitude);
  EXPECT_LT(route().GetWayPoint(2)->GetLatitude(), 50.9);
}

}  // namespace
