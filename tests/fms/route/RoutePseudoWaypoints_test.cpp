// Pseudo and special waypoints: T/C and T/D, the generic pseudo waypoint,
// ILS intercept, V2, place/distance and place/bearing/distance points,
// computed and lat/long points and copies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "fms/route/CRouteManager.h"
#include "tests/support/Haversine.h"
#include "tests/fms/route/RouteTestRecords.h"
#include "tests/support/RouteTestHost.h"

namespace {

// Builds small plans through the route manager, puts computed points into them and reads the
// result back by slot or by unique id. The fixture parks an aircraft in climb at 45N 10E, 3000 m,
// and Plan45 lays a fresh line of waypoints from that spot, so an expected slot follows from the
// longitude alone. Insertions shift the later slots, so the order of calls within a test matters.
// Several tests also raise or lower the route change flag first, to prove which call moves it.
constexpr double kRad = 3.14159265358979323846 / 180.0;
// The position projection works with 1851.60413505 m per arc minute, a little
// less than an arc minute of the 6378137 m sphere: a projected distance d
// measures d x this ratio on the sphere.
constexpr double kProjectionRatio = 6378137.0 * kRad / 60.0 / 1851.60413505;

class RoutePseudoWaypointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a host that did
    // not start.
    ASSERT_TRUE(host_.ok()) << host_.error();
    RouteTestAircraft a;
    a.latitude = 45.0;
    a.longitude = 10.0;
    a.altitude = 3000.0f;
    a.phase = FMS_POF_CLIMB;
    a.clock = 36000;
    host_.SetAircraft(a, RouteTestHost::kAct);
  }
  CRouteManager& route() { return host_.Route(RouteTestHost::kAct); }
  FmcSharedData& data() { return host_.Data(RouteTestHost::kAct); }
  // Five waypoints east along 45N, a tenth of a degree apart.
  void Plan45(bool withDiscontinuity = false) {
    // Clearing first lets a test call Plan45 a second time without keeping points left from the
    // first plan.
    route().ClearFlightPlan();
    for (int i = 0; i < 5; ++i) {
      const std::string name = "P" + std::to_string(i);
      // P0 lies at 10.0E, P1 at 10.1E and so on to P4 at 10.4E; the tests derive their slots from
      // these longitudes.
      Append(route(), name.c_str(), STANDARD_WAYPOINT, 45.0, 10.0 + 0.1 * i);
    }
    if (withDiscontinuity) route().InsertDiscontinuity(3);
    route().UpdateWholeRoute();
  }
  int CountOfType(int32_t type) { return CountWayPointsOfType(route(), type); }
  RouteTestHost host_;
};

TEST_F(RoutePseudoWaypointsTest, TopOfClimbAndDescent) {
  Plan45();
  // Longitude 10.15 lies between P1 at 10.1 and P2 at 10.2, hence slot 2. The 9000 and the 200
  // come back below as target altitude and target speed.
  const PseudoPositionRecord at{2, 45.0, 10.15, 9000.0, 0.0, 200.0};
  data().CrzAltitudeCopy = 10000.0;
  // The change is raised beforehand, so that finding it gone afterwards proves the insertion
  // withdrew it.
  route().SetRouteChange("page", true);
  route().InsertTopOfClimb(at);  // 7000 m below the cruise level: inserted
  ASSERT_EQ(CountOfType(TOC_WAYPOINT), 1);
  CWayPoint* toc = route().GetWayPoint(2);
  EXPECT_STREQ(toc->GetName(), "T/C");
  EXPECT_EQ(toc->GetIndex(), 999999);
  EXPECT_DOUBLE_EQ(toc->GetTgtAlt(), 9000.0);
  EXPECT_DOUBLE_EQ(toc->GetTgtVtas(), 200.0);
  EXPECT_FALSE(route().HasRouteChange());  // the page's change is taken away
  route().UpdateRouteManagement();
  EXPECT_FALSE(route().TakeRouteChangeIfIdle());

  data().Input.Altitude = 9990.0f;  // within 20 m of the cruise level
  // With 10000 - 9990 = 10 m left to climb no T/C goes in, and the one from before is removed as
  // well: the plan is back to its five waypoints.
  route().InsertTopOfClimb(at);
  EXPECT_EQ(CountOfType(TOC_WAYPOINT), 0);
  EXPECT_EQ(route().GetNumberOfWayPoints(), 5);

  // Slot 3 fits 10.25E, between P2 and P3. The altitude is read back as the estimated one here,
  // where the T/C test reads the target altitude.
  route().InsertTopOfDescent(PseudoPositionRecord{3, 45.0, 10.25, 9500.0, 0.0, 210.0});
  ASSERT_EQ(CountOfType(TOD_WAYPOINT), 1);
  EXPECT_STREQ(route().GetWayPoint(3)->GetName(), "(T/D)");
  EXPECT_DOUBLE_EQ(route().GetWayPoint(3)->GetEstAlt(), 9500.0);
  route().DeleteTopOfDescent();
  EXPECT_EQ(CountOfType(TOD_WAYPOINT), 0);

  // A discontinuity in the plan: both are inserted, as the predictions run
  // on across its gap.
  Plan45(true);
  const int count = route().GetNumberOfWayPoints();
  // The 9990 m set above would still keep the T/C out, so the aircraft goes back to 3000 m first.
  data().Input.Altitude = 3000.0f;
  route().InsertTopOfClimb(at);
  route().InsertTopOfDescent(PseudoPositionRecord{2, 45.0, 10.15, 9500.0, 0.0, 210.0});
  EXPECT_EQ(route().GetNumberOfWayPoints(), count + 2);
  EXPECT_EQ(CountOfType(TOC_WAYPOINT), 1);
  EXPECT_EQ(CountOfType(TOD_WAYPOINT), 1);
}

TEST_F(RoutePseudoWaypointsTest, APseudoWaypointNeedsAPosition) {
  Plan45();
  // A latitude or longitude of zero counts as no position, and so does 0.0005 degrees of latitude.
  // The 0.002 used further down is accepted, so the limit lies between the two.
  for (const auto& [latitude, longitude] : {std::pair{0.0, 10.0}, std::pair{45.0, 0.0}, std::pair{0.0005, 1.0}})
    EXPECT_EQ(route().InsertPesudoWaypint("(LIM)", SPEED_LIMIT_WAYPOINT, {2, latitude, longitude, 0.0, 0.0, 0.0}), -1);
  const int32_t id = route().InsertPesudoWaypint("ALONGNAME99", STEP_CLIMB_WAYPOINT, {2, 0.002, 1.0, 0.0, 0.0, 0.0});
  ASSERT_GE(id, 0);
  EXPECT_STREQ(route().AcquireWayPoint(id)->GetName(), "ALONGNAME");  // nine characters
  // The id returned by the insertion is not the slot; GetWayPointSlot translates it back to the
  // slot asked for.
  EXPECT_EQ(route().GetWayPointSlot(id), 2);
}

TEST_F(RoutePseudoWaypointsTest, IlsInterceptAtADestinationOf100Metres) {
  host_.BuildPlan(RouteTestHost::kAct, "EGLL", {"POKIT"}, "LFPG");
  data().DestinationElevation = 100.0;
  host_.Perf(RouteTestHost::kAct).IlsWaypointSpeed = 87.5;
  // The slot is taken before the insertion: the intercept lands in it and pushes the destination
  // to the next one.
  const int destination = route().GetDestinationWaypointPlace();
  RoutePointItem item{};
  std::strcpy(item.Name, "CI26");
  item.Latitude = 49.02;
  item.Longitude = 2.4;
  route().InsertIlsWayPoint(item, false);
  const CWayPoint* ils = route().GetWayPoint(destination);
  ASSERT_EQ(ils->GetType(), ILS_INCPT_WAYPOINT);
  // The height is that of a 3 degree slope 14000 m out, above the destination elevation: 14000 x
  // tan 3 = 733.709, plus 100 gives 833.709. The literal below pins the number independently of
  // this formula.
  EXPECT_NEAR(ils->GetTgtAlt(), 100.0 + 14000.0 * std::tan(3.0 * kRad), 1e-9);
  EXPECT_NEAR(ils->GetTgtAlt(), 833.708909962577, 1e-9);
  EXPECT_EQ(ils->GetAltConstraint(), AT_ALT);
  EXPECT_EQ(route().GetWayPoint(destination + 1)->GetType(), END_WAYPOINT);
  EXPECT_TRUE(route().HasRouteChange());

  route().InsertIlsWayPoint(item, true);  // the fixed height
  EXPECT_NEAR(route().GetWayPoint(destination + 1)->GetTgtAlt(), 750.0, 1e-9);
}

TEST_F(RoutePseudoWaypointsTest, PlaceDistanceAndPlaceBearingDistance) {
  Plan45();
  PdRecord pd{};
  pd.Distance = 5000.0;
  std::strcpy(pd.PlaceName, "P0");  // the FROM waypoint
  // P0 stands in slot 0, yet it is refused with the same message as a name that occurs nowhere in
  // the plan.
  EXPECT_FALSE(route().InsertPdWaypint(pd, 2, "PD01", false));
  EXPECT_STREQ(host_.UserMessage().Text, "P0 is not in the flight plan");
  std::strcpy(pd.PlaceName, "NOWHERE");
  EXPECT_FALSE(route().InsertPdWaypint(pd, 2, "PD01", false));
  EXPECT_STREQ(host_.UserMessage().Text, "NOWHERE is not in the flight plan");

  std::strcpy(pd.PlaceName, "P1");
  // With the last argument true the point comes out as TEMPORAY_WAYPOINT; the bearing/distance
  // call below passes false and gets STANDARD_WAYPOINT.
  ASSERT_TRUE(route().InsertPdWaypint(pd, 2, "PD01", true));
  CWayPoint* p = route().GetWayPoint(2);
  EXPECT_STREQ(p->GetName(), "PD01");
  EXPECT_EQ(p->GetType(), TEMPORAY_WAYPOINT);
  // The ratio is about 1.00201, so 5000 m measure some 5010 m on the sphere. Leaving it out would
  // miss the 1 m tolerance by far.
  EXPECT_NEAR(HaversineMetres(45.0, 10.1, p->GetLatitude(), p->GetLongitude()), 5000.0 * kProjectionRatio, 1.0);
  EXPECT_TRUE(route().HasRouteChange());

  const int32_t pokit = RouteTestHost::FixIndex("POKIT");
  ASSERT_GE(pokit, 0);
  NavAidRecord item{};
  // POKIT is not in this plan. The place of a bearing/distance point is given by database index,
  // so its reference position is read from the database too.
  ASSERT_TRUE(route().GetDataBaseItem(pokit, &item));
  ASSERT_TRUE(route().InsertPbdWaypoint(3, "PBD01", pokit, 90.0, 10000.0, false));
  const CWayPoint* b = route().GetWayPoint(3);
  EXPECT_EQ(b->GetType(), STANDARD_WAYPOINT);
  EXPECT_NEAR(HaversineMetres(item.latitude, item.longitude, b->GetLatitude(), b->GetLongitude()), 10000.0 * kProjectionRatio, 1.0);
  EXPECT_FALSE(route().InsertPbdWaypoint(3, "PBD02", 20000 + 999999, 90.0, 10000.0, false));
}

TEST_F(RoutePseudoWaypointsTest, ComputedPointRaisesTheRouteChangeAtOnceAndAHundredTicksLater) {
  Plan45();
  route().SetRouteChange("test", false);
  RoutePointItem item{};
  std::strcpy(item.Name, "C090");
  item.Latitude = 45.0;
  item.Longitude = 10.05;
  item.TgtSpeed = 120.0;
  item.TgtAltitude = 4000.0;
  const int32_t id = route().InsertComputedWayPoint(1, item);
  ASSERT_GE(id, 0);
  EXPECT_TRUE(route().HasRouteChange());
  EXPECT_EQ(route().AcquireWayPoint(id)->GetType(), COMPUTED_WAYPOINT);
  route().SetRouteChange("taken", false);
  // These are 99 ticks without a change; the single tick after the loop is the hundredth and
  // raises it again.
  for (int i = 1; i < 100; ++i) route().UpdateRouteManagement();
  EXPECT_FALSE(route().HasRouteChange());
  route().UpdateRouteManagement();
  EXPECT_TRUE(route().HasRouteChange());
}

TEST_F(RoutePseudoWaypointsTest, LatLongPointCopyAndV2Point) {
  Plan45();
  route().SetRouteChange("test", false);
  RoutePointItem item{};
  std::strcpy(item.Name, "N45E010");
  item.Latitude = 45.0;
  item.Longitude = 10.05;
  // Unlike the computed point of the previous test, a lat/long point leaves the route change flag
  // down.
  ASSERT_GT(route().InsertLatLongWayPoint(1, item), 0);
  EXPECT_EQ(route().GetWayPoint(1)->GetType(), TEMPORAY_WAYPOINT);
  EXPECT_EQ(route().GetWayPoint(1)->GetIndex(), 130000);
  EXPECT_FALSE(route().HasRouteChange());

  CWayPoint* source = route().GetWayPoint(3);
  // Distinct target values are set first, so that a copy which lost them would fail the
  // comparisons below.
  source->SetTgtVtas(150.0);
  source->SetTgtAlt(6000.0, AT_ALT);
  // The copy goes into slot 4, behind its source in slot 3, so the source keeps its slot.
  const int32_t id = route().CopyWayPoint(source, 4);
  ASSERT_GE(id, 0);
  const CWayPoint* copy = route().AcquireWayPoint(id);
  // The unique id is the one field that has to differ, since look-ups by id must tell the two
  // apart.
  EXPECT_NE(copy->GetUniqueId(), source->GetUniqueId());
  const waypoint& a = source->Record();
  const waypoint& b = copy->Record();
  EXPECT_EQ(std::string(a.Name), std::string(b.Name));
  EXPECT_EQ(a.Type, b.Type);
  EXPECT_EQ(a.Phase, b.Phase);
  EXPECT_EQ(a.AltConstraint, b.AltConstraint);
  EXPECT_EQ(a.DataBaseIndex, b.DataBaseIndex);
  EXPECT_EQ(a.Latitude, b.Latitude);
  EXPECT_EQ(a.Longitude, b.Longitude);
  EXPECT_EQ(a.TgtAlt, b.TgtAlt);
  EXPECT_EQ(a.TgtVtas, b.TgtVtas);
  EXPECT_EQ(a.Course, b.Course);
  EXPECT_EQ(a.DistFromPrev, b.DistFromPrev);
  EXPECT_EQ(a.Eta, b.Eta);
  EXPECT_EQ(route().CopyWayPoint(nullptr, 4), -1);

  ProcedureLegRecord leg{};
  // Only the two letters are copied; the zeroed record supplies whatever follows them.
  std::memcpy(leg.Name, "V2", 2);
  leg.Slot = 1;
  leg.Course = 90.0;
  leg.Altitude = 450.0;
  leg.Speed = 80.0;
  leg.DataBaseIndex = 999999;
  route().InsertV2Waypoint(leg, 3000.0);
  const CWayPoint* v2 = route().GetWayPoint(1);
  ASSERT_EQ(v2->GetType(), V2_WAYPOINT);
  // The point lies 3000 m from the FROM waypoint at 45N 10E, and the leg's course of 90 is stored
  // on that FROM waypoint.
  EXPECT_NEAR(HaversineMetres(45.0, 10.0, v2->GetLatitude(), v2->GetLongitude()), 3000.0 * kProjectionRatio, 1.0);
  EXPECT_DOUBLE_EQ(route().GetWayPoint(0)->GetCourse(), 90.0);
  // In the standard atmosphere the density at 450 m makes the true airspeed about 2 percent higher
  // than the calibrated one, so 80 becomes nearly 82.
  EXPECT_GT(v2->GetTgtVtas(), 80.0);  // the CAS as TAS at 450 m
}

}  // namespace
