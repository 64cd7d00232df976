// Route geometry: leg lengths against an independent great-circle reference,
// positions on a leg, crossing points and lateral offsets.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "fms/route/CRouteManager.h"
#include "tests/support/Haversine.h"
#include "tests/fms/route/RouteTestRecords.h"
#include "tests/support/RouteTestHost.h"

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

class RouteGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host_.ok()) << host_.error(); }
  CRouteManager& route() { return host_.Route(RouteTestHost::kAct); }
  FmcSharedData& data() { return host_.Data(RouteTestHost::kAct); }
  void AircraftAt(double latitude, double longitude) {
    RouteTestAircraft aircraft;
    aircraft.latitude = latitude;
    aircraft.longitude = longitude;
    host_.SetAircraft(aircraft, RouteTestHost::kAct);
  }
  // A plan of STANDARD waypoints at the given positions.
  void Plan(const std::vector<std::pair<double, double>>& points) {
    route().ClearFlightPlan();
    int n = 0;
    for (auto [latitude, longitude] : points) {
      const std::string name = "P" + std::to_string(n++);
      Append(route(), name.c_str(), STANDARD_WAYPOINT, latitude, longitude);
    }
    AircraftAt(points[0].first, points[0].second);
    route().UpdateWholeRoute();
  }
  int CountOfType(int32_t type) { return CountWayPointsOfType(route(), type); }
  RouteTestHost host_;
};

// The point a fraction of the way along the great circle from a to b, by
// interpolating the unit vectors (degrees in, degrees out).
std::pair<double, double> AlongGreatCircle(double lat1, double lon1, double lat2, double lon2, double f) {
  auto v = [](double la, double lo) {
    return std::array<double, 3>{std::cos(la * kRad) * std::cos(lo * kRad), std::cos(la * kRad) * std::sin(lo * kRad),
                                 std::sin(la * kRad)};
  };
  const auto a = v(lat1, lon1);
  const auto b = v(lat2, lon2);
  const double omega = std::acos(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
  std::array<double, 3> p{};
  for (int i = 0; i < 3; ++i) {
    p[i] = (std::sin((1 - f) * omega) * a[i] + std::sin(f * omega) * b[i]) / std::sin(omega);
  }
  return {std::atan2(p[2], std::hypot(p[0], p[1])) / kRad, std::atan2(p[1], p[0]) / kRad};
}

TEST_F(RouteGeometryTest, TheLegCourseIsTheCourseTheLegStartsOn) {
  // 50N 5W to 50N 15E: the great circle leaves on 082.3 and arrives on 097.7.
  Plan({{50.0, -5.0}, {50.0, 15.0}, {50.0, 16.0}});
  route().UpdateWholeRoute();
  const CWayPoint* start = route().GetWayPoint(0);
  EXPECT_NEAR(start->GetCourse(), 82.307, 0.01);
  // A point placed 700 km along the leg lies on the great circle, within the
  // few km the position projection's approximation leaves (the arrival
  // course put it 186 km off).
  const double length = HaversineMetres(50.0, -5.0, 50.0, 15.0);
  ASSERT_TRUE(route().ComputeGeogPositionFwd(0, 700000.0));
  GeoPoint point{};
  route().GetComputedPosition(&point);
  const auto [latitude, longitude] = AlongGreatCircle(50.0, -5.0, 50.0, 15.0, 700000.0 / length);
  EXPECT_LT(HaversineMetres(point.latitude, point.longitude, latitude, longitude), 10000.0);
}

TEST_F(RouteGeometryTest, LegLengthsMatchTheGreatCircleBetweenTheBundledAirports) {
  AircraftAt(51.4706, -0.461941);  // at Heathrow's reference point
  host_.BuildPlan(RouteTestHost::kAct, "EGLL", {"BONDY"}, "LFPG");
  ASSERT_EQ(route().GetNumberOfWayPoints(), 4);
  const CWayPoint* egll = route().GetWayPoint(0);
  const CWayPoint* bondy = route().GetWayPoint(1);
  const CWayPoint* lfpg = route().GetWayPoint(2);
  const double direct = HaversineMetres(egll->GetLatitude(), egll->GetLongitude(), lfpg->GetLatitude(),
                                        lfpg->GetLongitude());
  EXPECT_NEAR(direct, 347.6e3, 0.1e3);
  const double first = HaversineMetres(egll->GetLatitude(), egll->GetLongitude(), bondy->GetLatitude(),
                                       bondy->GetLongitude());
  const double second = HaversineMetres(bondy->GetLatitude(), bondy->GetLongitude(), lfpg->GetLatitude(),
                                        lfpg->GetLongitude());
  EXPECT_NEAR(bondy->GetDistFromPrev(), first, 0.01);  // the TO leg, from the aircraft
  EXPECT_NEAR(lfpg->GetDistFromPrev(), second, 0.01);
  EXPECT_NEAR(egll->GetDistToNext(), first, 0.01);
  EXPECT_NEAR(lfpg->GetCumDistance(), first + second, 0.02);
  EXPECT_GT(first + second, direct);

  // Along-track distance from the aircraft to the destination.
  route().SetDistanceToNextWaypoint(first);
  EXPECT_NEAR(route().GetDistanceToDestination(), first + second, 0.02);
  route().DeleteWayPoint(3);  // the end-of-route marker has no position of its own
  EXPECT_EQ(route().FindWaypointFromStart(first + second + 1000.0), -1);
  EXPECT_EQ(route().FindWaypointFromStart(first + 1000.0), 1);
  EXPECT_EQ(route().FindWaypoint(second - 1000.0), 1);  // the point lies on the leg after BONDY
  EXPECT_EQ(route().FindWaypoint(second + 1000.0), -1);
  EXPECT_EQ(route().FindWaypoint(-1.0), -1);

  // A position back from LFPG along the leg: exactly at the leg length works, beyond fails.
  ASSERT_TRUE(route().ComputeGeogPosition(2, lfpg->GetDistFromPrev()));
  GeoPoint at{};
  route().GetComputedPosition(&at);
  // Projected on the course leaving BONDY with the projection's own arc rule,
  // so it lands near BONDY, within 1 % of the leg length.
  EXPECT_NEAR(HaversineMetres(at.latitude, at.longitude, lfpg->GetLatitude(), lfpg->GetLongitude()),
              lfpg->GetDistFromPrev(), 0.01 * lfpg->GetDistFromPrev());
  EXPECT_FALSE(route().ComputeGeogPosition(2, lfpg->GetDistFromPrev() + 0.5));
  route().GetComputedPosition(&at);
  EXPECT_EQ(at.latitude, 0.0);
  EXPECT_EQ(at.longitude, 0.0);
  ASSERT_TRUE(route().ComputeGeogPosition(2, 10000.0));
  route().GetComputedPosition(&at);
  EXPECT_NEAR(HaversineMetres(at.latitude, at.longitude, lfpg->GetLatitude(), lfpg->GetLongitude()), 10000.0, 30.0);
  // Nor a negative distance back, which would lie past LFPG.
  EXPECT_FALSE(route().ComputeGeogPosition(2, -5000.0));
  EXPECT_FALSE(route().ComputeGeogPosition(0, 10.0));  // no previous waypoint
  EXPECT_FALSE(route().ComputeGeogPosition(9, 10.0));
  EXPECT_TRUE(route().ComputeGeogPositionFwd(1, 10000.0));
  EXPECT_FALSE(route().ComputeGeogPositionFwd(1, second + 10.0));
}

TEST_F(RouteGeometryTest, CrossingPointsAreNamedByHemisphereAndValue) {
  struct Case {
    double value;
    bool latitude;
    const char* name;
  } cases[] = {
      {45.0, true, "N045"}, {-5.0, false, "W005"}, {-0.00005, true, "N000"}, {-0.0001, true, "S000"}, {7.5, false, "E007"},
  };
  for (const Case& c : cases) {
    if (c.latitude) {
      Plan({{c.value + 2.0, 10.0}, {c.value + 1.0, 10.0}, {c.value + 0.5, 10.0}, {c.value - 0.5, 10.0}, {c.value - 1.0, 10.0}});
    } else {
      Plan({{40.0, c.value - 2.0}, {40.0, c.value - 1.0}, {40.0, c.value - 0.5}, {40.0, c.value + 0.5}, {40.0, c.value + 1.0}});
    }
    EXPECT_EQ(route().ComputeXingPoint(c.value, c.latitude), 2) << c.name;
    const CWayPoint* xing = route().GetWayPoint(3);
    ASSERT_NE(xing, nullptr);
    EXPECT_EQ(xing->GetType(), XING_WAYPOINT);
    EXPECT_STREQ(xing->Record().Name, c.name);
    EXPECT_EQ(xing->GetIndex(), CRouteManager::kPseudoIndex);
    const double reached = c.latitude ? xing->GetLatitude() : xing->GetLongitude();
    EXPECT_NEAR(reached, c.value, 2.0 / 60.0) << c.name;
  }
  // A value equal to a waypoint's coordinate crosses neither leg.
  Plan({{12.0, 10.0}, {11.0, 10.0}, {10.5, 10.0}, {9.5, 10.0}, {9.0, 10.0}});
  EXPECT_EQ(route().ComputeXingPoint(10.5, true), -1);
  EXPECT_EQ(route().FindLegCrossingLatitude(11.5), 0);
  EXPECT_EQ(route().FindLegCrossingLongitude(11.5), -1);
}

TEST_F(RouteGeometryTest, CrossingPointInsertionIsLimitedToTwenty) {
  Plan({{8.0, 20.0}, {9.0, 20.0}, {10.0, 20.0}, {40.0, 20.0}, {41.0, 20.0}});
  route().InsertXingPoints(11.0, 1.0, 0, true, false);
  EXPECT_EQ(CountOfType(XING_WAYPOINT), 0);
  route().InsertXingPoints(11.0, 1.0, 25, true, false);
  EXPECT_EQ(CountOfType(XING_WAYPOINT), 20);
  EXPECT_STREQ(route().GetWayPoint(3)->Record().Name, "N011");
  EXPECT_STREQ(route().GetWayPoint(22)->Record().Name, "N030");
  route().InsertXingPoints(15.0, 1.0, 1, true, true);  // the old ones deleted first
  EXPECT_EQ(CountOfType(XING_WAYPOINT), 1);
}

TEST_F(RouteGeometryTest, OffsetThresholdsAndTheScanEnd) {
  Plan({{0.0, 10.0}, {1.0, 10.0}, {2.0, 10.0}, {3.0, 10.0}, {4.0, 10.0}});
  route().GetWayPoint(3)->SetType(STAR_WAYPOINT);  // the scan ends there
  CWayPoint* from = route().GetWayPoint(0);
  from->SetOffsetPosition(GeoPosition{10.01, 0.0, 0.0});

  route().ApplyOffsets(0.9);  // neither clears nor sets
  EXPECT_FALSE(route().GetWayPoint(1)->IsOffset());
  EXPECT_TRUE(from->IsOffset());

  route().ApplyOffsets(0.95);  // sets, leaves FROM alone
  EXPECT_TRUE(route().GetWayPoint(1)->IsOffset());
  EXPECT_TRUE(route().GetWayPoint(2)->IsOffset());
  EXPECT_FALSE(route().GetWayPoint(3)->IsOffset());
  EXPECT_FALSE(route().GetWayPoint(4)->IsOffset());
  EXPECT_TRUE(from->IsOffset());
  EXPECT_STREQ(host_.UserMessage().Text, "Inserting Offset");

  // 2 NM to the left of a northbound track is west, one arc minute per mile.
  route().ApplyOffsets(2.0 * 1851.60413505);
  EXPECT_FALSE(from->IsOffset());  // cleared above 1.0
  const CWayPoint* one = route().GetWayPoint(1);
  // Measured from the track, not added to the 0.95 m offset already flown.
  EXPECT_NEAR(one->GetLongitude(), 10.0 - 2.0 / 60.0 / std::cos(1.0 * kRad), 1e-6);
  EXPECT_NEAR(one->GetLatitude(), 1.0, 1e-6);
  EXPECT_EQ(one->GetEnteredLongitude(true), 10.0);

  route().ApplyOffsets(0.0);
  EXPECT_FALSE(route().GetWayPoint(1)->IsOffset());
  EXPECT_EQ(route().GetWayPoint(1)->GetLongitude(), 10.0);
  EXPECT_STREQ(host_.UserMessage().Text, "Clearing Offset");
}

TEST_F(RouteGeometryTest, OffsetFollowsNewAndComputedWaypoints) {
  Plan({{0.0, 10.0}, {1.0, 10.0}, {2.0, 10.0}});
  data().OffsetActive = true;
  data().OffsetDistance = -1851.60413505;  // 1 NM right
  Append(route(), "NEW", STANDARD_WAYPOINT, 3.0, 10.0);
  Append(route(), "X", XING_WAYPOINT, 4.0, 10.0);
  Append(route(), "END", END_WAYPOINT, 5.0, 10.0);
  route().UpdateWholeRoute();  // a new waypoint is moved when its leg is next computed
  const CWayPoint* added = route().GetWayPoint(3);
  EXPECT_TRUE(added->IsOffset());
  EXPECT_NEAR(added->GetLongitude(), 10.0 + 1.0 / 60.0 / std::cos(3.0 * kRad), 1e-6);
  // A computed point lies on the offset track: its track position is kept beside it.
  const CWayPoint* xing = route().GetWayPoint(4);
  EXPECT_EQ(xing->GetLongitude(), 10.0);
  EXPECT_NEAR(xing->GetEnteredLongitude(true), 10.0 - 1.0 / 60.0 / std::cos(4.0 * kRad), 1e-6);
  EXPECT_FALSE(route().GetWayPoint(5)->IsOffset());
}

TEST_F(RouteGeometryTest, DiscontinuitiesFromAWaypointOnAreDeleted) {
  Plan({{0.0, 10.0}, {1.0, 10.0}});
  Append(route(), "---", DISC_WAYPOINT, 0.0, 0.0);
  Append(route(), "B", STANDARD_WAYPOINT, 2.0, 10.0);
  Append(route(), "---", DISC_WAYPOINT, 0.0, 0.0);
  Append(route(), "C", STANDARD_WAYPOINT, 3.0, 10.0);
  route().DeleteDiscontinuitiesFrom(3);
  EXPECT_EQ(CountOfType(DISC_WAYPOINT), 1);
  EXPECT_EQ(route().GetWayPoint(2)->GetType(), DISC_WAYPOINT);
  data().Input.FmgsPhase = FMS_POF_CRUISE;
  data().CRZ_ALT = 11000.0;
  route().SetToWaypointCruiseAltitude();
  EXPECT_EQ(route().GetWayPoint(1)->GetTgtAlt(), 11000.0);
}

}  // namespace
