// The alternate behind END_OF_ROUTE, NEW DEST, and the speed-limit points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "fms/route/CFltPlanAccess.h"
#include "fms/route/CRouteManager.h"
#include "tests/support/Haversine.h"
#include "tests/fms/route/RouteTestRecords.h"
#include "tests/support/RouteTestHost.h"

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;
// About 1855.32 m per arc minute on a sphere of radius 6378137 m, over 1851.604 m, gives roughly
// 1.0020. The speed-limit tests multiply haversine distances by it: for a point 7 km from its
// neighbour that adds about 14 m, far more than their 2 m tolerance.
constexpr double kProjectionRatio = 6378137.0 * kRad / 60.0 / 1851.60413505;  // see RoutePseudoWaypoints_test

// Gives each test an aircraft in climb at 3000 m and EGKK as the alternate in the shared data, but
// leaves the plan to the test. route() and data() both use kAct, so what a test writes to the data
// belongs to the plan it then edits.
class RouteAlternateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs on a host that did not
    // come up.
    ASSERT_TRUE(host_.ok()) << host_.error();
    RouteTestAircraft a;
    a.latitude = 51.4775;
    a.longitude = -0.4614;
    a.altitude = 3000.0f;
    // The copy test expects this value back as the target speed of every copied waypoint.
    a.groundSpeed = 120.0f;
    a.phase = FMS_POF_CLIMB;
    a.clock = 36000;
    host_.SetAircraft(a, RouteTestHost::kAct);
    std::strcpy(data().Alternate.Ident, "EGKK");
    data().Alternate.Latitude = 51.148;
    data().Alternate.Longitude = -0.19;
    // Comes back as the target altitude of the alternate waypoint.
    data().Alternate.Elevation = 60.0;
  }
  CRouteManager& route() { return host_.Route(RouteTestHost::kAct); }
  FmcSharedData& data() { return host_.Data(RouteTestHost::kAct); }
  // The delete comes first so that a repeated call starts without the earlier alternate. The
  // origin and the alternate then go in as a pair, in that order, and the route points are added
  // between them later.
  void InsertAlternate() {  // as the ALTERNATE page does
    route().DeleteAlternate();
    route().AddAlternateOrigin();
    route().AddAlnernateWayPoint();
  }
  // Asks for the alternate's slot again in every pass, because each insertion pushes the alternate
  // back by one. The points so keep their order, between the alternate origin and the alternate.
  // Call InsertAlternate() first: without an alternate the slot is -1.
  void AddAltRoute(int n) {
    for (int i = 0; i < n; ++i) {
      RoutePointItem item{};
      // The remainder keeps the number to two digits, so names would repeat from the 101st point
      // on.
      std::snprintf(item.Name, sizeof(item.Name), "AR%02d", i % 100);
      item.Latitude = 50.0 + 0.01 * i;
      item.Longitude = 1.0;
      route().InsertAltRouteWayPoint(route().GetAlternateSlot(), item);
    }
  }
  int CountOfType(int32_t type) { return CountWayPointsOfType(route(), type); }
  // Every name is followed by a space, the last one too, so expected strings must end in a space.
  std::string Names() {
    std::string s;
    for (int i = 0; i < route().GetNumberOfWayPoints(); ++i) s += std::string(route().GetWayPoint(i)->GetName()) + " ";
    return s;
  }
  RouteTestHost host_;
};

TEST_F(RouteAlternateTest, AlternateBehindTheEndOfRouteAndInsertedOnce) {
  host_.BuildPlan(RouteTestHost::kAct, "EGLL", {"POKIT"}, "LFPG");
  EXPECT_EQ(route().GetAlternateSlot(), -1);
  InsertAlternate();
  AddAltRoute(2);
  InsertAlternate();  // the page deletes the old one first
  AddAltRoute(2);
  // Slots 0 to 2 are the plan, 3 the end of route, 4 the alternate origin, named after the
  // destination, 5 and 6 the alternate route and 7 the alternate. The second round leaves one set,
  // so the delete takes the route points as well.
  EXPECT_EQ(Names(), "EGLL POKIT LFPG --- LFPG AR00 AR01 EGKK ");
  EXPECT_EQ(CountOfType(ALTERNATE_WAYPOINT), 1);
  EXPECT_EQ(CountOfType(ALTN_ORIGIN_WAYPOINT), 1);
  const CWayPoint* origin = route().GetWayPoint(4);
  EXPECT_EQ(origin->GetType(), ALTN_ORIGIN_WAYPOINT);
  EXPECT_EQ(origin->GetPhase(), POF_RUNWAY);
  EXPECT_EQ(origin->GetAltConstraint(), AT_ALT);
  EXPECT_EQ(route().GetWayPoint(5)->GetType(), ALTN_ROUTE_WAYPOINT);
  EXPECT_EQ(route().GetWayPoint(5)->GetIndex(), 130000);
  EXPECT_EQ(route().GetAlternateSlot(), 7);
  EXPECT_DOUBLE_EQ(route().GetWayPoint(7)->GetTgtAlt(), 60.0);

  const int count = route().GetNumberOfWayPoints();
  route().InsertAltRouteWayPoint(6, 20000 + 9999999);  // not in the database: nothing
  EXPECT_EQ(route().GetNumberOfWayPoints(), count);
  // HASTY takes slot 6 and pushes AR01 back. The slot lies in the alternate part of the plan, and
  // the fix gets the alternate route type although it comes from the database.
  route().InsertAltRouteWayPoint(6, RouteTestHost::FixIndex("HASTY"));
  EXPECT_STREQ(route().GetWayPoint(6)->GetName(), "HASTY");
  EXPECT_EQ(route().GetWayPoint(6)->GetType(), ALTN_ROUTE_WAYPOINT);

  // Everything behind the end of route goes, HASTY included, while the marker itself stays.
  route().DeleteAlternate();
  EXPECT_EQ(Names(), "EGLL POKIT LFPG --- ");
}

TEST_F(RouteAlternateTest, WithoutAnEndOfRouteTheAlternateTakesSlotsZeroAndOne) {
  route().ClearFlightPlan();
  std::strcpy(data().DEST, "LFPG");
  route().AddOriginWayPoint("EGLL");
  route().AddDestinationAirport(&data());
  ASSERT_EQ(route().GetNumberOfWayPoints(), 2);
  // With -1 as the end-of-route slot, the pair lands at -1 + 1 and -1 + 2, in front of the real
  // origin. Behind a marker at slot 3 the same offsets give 4 and 5.
  ASSERT_EQ(route().GetEndOfRouteSlot(), -1);
  InsertAlternate();
  EXPECT_EQ(Names(), "LFPG EGKK EGLL LFPG ");
  EXPECT_EQ(route().GetWayPoint(0)->GetType(), ALTN_ORIGIN_WAYPOINT);
  EXPECT_EQ(route().GetWayPoint(1)->GetType(), ALTERNATE_WAYPOINT);
}

TEST_F(RouteAlternateTest, CopyingTheAlternateRouteTakesAtMost48Waypoints) {
  host_.BuildPlan(RouteTestHost::kAct, "EGLL", {"POKIT"}, "LFPG");
  InsertAlternate();
  // One point more than the copy takes, so the limit of 48 has to act.
  AddAltRoute(49);
  // Read before the copy, which pushes the destination back. The first copy, AR00, is expected at
  // this old slot.
  const int destination = route().GetDestinationWaypointPlace();
  route().CopyAlternateRouteToPlan(destination);
  int copies = 0;
  // Stopping at the end of route leaves out the 49 originals behind it, which carry the same names
  // as the copies.
  for (int i = 0; i < route().GetEndOfRouteSlot(); ++i) {
    const CWayPoint* w = route().GetWayPoint(i);
    if (std::strncmp(w->Record().Name, "AR", 2) == 0) {
      ++copies;
      EXPECT_EQ(w->GetType(), STANDARD_WAYPOINT);
      EXPECT_FLOAT_EQ(static_cast<float>(w->GetTgtIASSpd()), 120.0f);  // the ground speed
    }
  }
  EXPECT_EQ(copies, 48);
  EXPECT_STREQ(route().GetWayPoint(destination)->GetName(), "AR00");
  EXPECT_EQ(CountOfType(ALTN_ROUTE_WAYPOINT), 49);  // the alternate route itself stays
}

TEST_F(RouteAlternateTest, NewDestinationWithoutAnyEndCutsOneSlot) {
  route().ClearFlightPlan();
  for (int i = 0; i < 5; ++i) {
    const std::string name = "A" + std::to_string(i);
    Append(route(), name.c_str(), STANDARD_WAYPOINT, 50.0, 0.1 * i);
  }
  // The only altitude this test sets in the plan, one slot ahead of the new destination. It is
  // 10668 m and is expected below as the cruise altitude.
  route().GetWayPoint(1)->SetTgtAlt(35000 * 0.3048);
  NewDestinationBlock& block = data().NewDestination;
  block.AirportIndex = route().GetAirportManager().SearchAirport("EGKK");
  // Five bytes take the terminating zero along with the four letters.
  std::memcpy(block.NewDestIdent, "EGKK", 5);
  block.NewDestPending = block.NewDestRequest = 1;
  // Slot 2 holds A2, the one waypoint that gives way. With no destination or end of route to cut
  // up to, A3 and A4 stay behind the new END waypoint.
  block.NewDestSlot = 2;
  route().InsertNewDestination();
  EXPECT_EQ(Names(), "A0 A1 EGKK A3 A4 ");
  EXPECT_EQ(route().GetWayPoint(2)->GetType(), END_WAYPOINT);
  EXPECT_STREQ(data().DEST, "EGKK");
  EXPECT_EQ(data().DestinationIndex, block.AirportIndex);
  EXPECT_TRUE(data().DestinationChanged);
  EXPECT_DOUBLE_EQ(data().CRZ_ALT, 35000 * 0.3048);
  EXPECT_TRUE(data().FLVL.Entered);
  // The cruise level as INIT shows it, read back to the same altitude.
  EXPECT_STREQ(data().FLVL.Text, "FL350");
  // 35000 ft is a whole flight level, so the text loses nothing and the tolerance only has to
  // cover unit conversion.
  EXPECT_NEAR(CFltPlanAccess::CruiseAltitudeOfLevel(data().FLVL.Text), data().CRZ_ALT, 0.01);
  EXPECT_EQ(block.NewDestPending, 0);
  EXPECT_EQ(block.NewDestRequest, 0);
  EXPECT_STREQ(block.NewDestIdent, "");
}

TEST_F(RouteAlternateTest, NewDestinationTurnsTheAlternateRouteIntoWaypointsBeforeTheRevisedOne) {
  host_.BuildPlan(RouteTestHost::kAct, "EGLL", {"POKIT", "LUMBA", "HASTY"}, "LFPG");
  InsertAlternate();
  // The plan is now EGLL, POKIT, LUMBA, HASTY, LFPG and the end of route in slots 0 to 5, then the
  // alternate origin, AR00, AR01 and EGKK in 6 to 9.
  AddAltRoute(2);
  NewDestinationBlock& block = data().NewDestination;
  block.AirportIndex = route().GetAirportManager().SearchAirport("EGKK");
  std::memcpy(block.NewDestIdent, "EGKK", 5);
  block.Latitude = 51.148;
  block.Longitude = -0.19;
  block.Elevation = 60.0;
  block.NewDestSlot = 3;  // LUMBA (slot 2) revised: HASTY up to the old destination goes
  route().InsertNewDestination();
  // The copies go in from slot r - 1 = 2, ahead of the revised LUMBA.
  EXPECT_EQ(Names(), "EGLL POKIT AR00 AR01 LUMBA EGKK --- ");
  const CWayPoint* copy = route().GetWayPoint(2);
  EXPECT_EQ(copy->GetType(), STANDARD_WAYPOINT);
  EXPECT_EQ(copy->GetIndex(), 999999);
  // The requested slot 3 plus the two copies that went in ahead of it.
  const CWayPoint* destination = route().GetWayPoint(5);
  EXPECT_EQ(destination->GetType(), END_WAYPOINT);
  EXPECT_DOUBLE_EQ(destination->GetLatitude(), 51.148);
  EXPECT_DOUBLE_EQ(destination->GetTgtAlt(), 60.0);
  // Unlike CopyAlternateRouteToPlan(), which leaves the originals in place, a new destination uses
  // up the whole alternate part.
  EXPECT_EQ(CountOfType(ALTN_ROUTE_WAYPOINT), 0);
  EXPECT_EQ(CountOfType(ALTERNATE_WAYPOINT), 0);
  EXPECT_EQ(CountOfType(ALTN_ORIGIN_WAYPOINT), 0);
}

TEST_F(RouteAlternateTest, ClearNewDestinationDeletesTheHeldWaypoint) {
  host_.BuildPlan(RouteTestHost::kAct, "EGLL", {"POKIT"}, "LFPG");
  NewDestinationBlock& block = data().NewDestination;
  // The block holds the waypoint's unique id, not its slot, so the clear can still find it after
  // other edits have moved it.
  block.DiscontinuityId = route().InsertDiscontinuity(2, true);
  block.NewDestSlot = 3;
  block.NewDestPending = 1;
  route().ClearNewDestination();
  EXPECT_FALSE(route().IsDiscontinuityInPlan());
  // Slot, airport index and distance go back to -1, since 0 could be a real value for them.
  EXPECT_EQ(block.NewDestSlot, -1);
  EXPECT_EQ(block.AirportIndex, -1);
  EXPECT_EQ(block.NewDestDistance, -1);
  EXPECT_EQ(block.NewDestPending, 0);
}

// ---- Speed-limit points ----------------------------------------------------------

TEST(RouteSpeedLimitTest, CrossingDistanceFromTheHighEnd) {
  // Altitudes at the two ends of a leg, the leg's length, the limit altitude, and the expected
  // distance from the high end to the crossing, all in metres.
  struct Case {
    double high, low, leg, limit, expected;
  };
  // The first case loses 952 of 2000 m before the limit, so 0.476 * 10000 = 4760. A limit below
  // the low end, or above the high end, gives 0. A limit equal to the low end still counts as a
  // crossing and gives the full leg.
  for (const Case c : {Case{4000, 2000, 10000, 3048, 4760}, Case{4000, 2000, 10000, 3990, 500},
                       Case{4000, 2000, 10000, 1999, 0}, Case{1000, 2000, 10000, 2500, 0},
                       Case{4000, 2000, 10000, 2000, 10000}}) {
    EXPECT_NEAR(CRouteManager::ComputeAltitudeCrossingDistance(c.high, c.low, c.leg, c.limit), c.expected, 1e-6)
        << c.limit;
  }
}

// Profile() lays out a plan with known estimated altitudes; each test then asks the manager for a
// limit point and finds it again by slot or by type.
class RouteSpeedLimitPointTest : public RouteAlternateTest {
 protected:
  // Waypoints north along 10E, a tenth of a degree apart, with these estimated altitudes.
  void Profile(std::initializer_list<double> altitudes, double tas) {
    route().ClearFlightPlan();
    int i = 0;
    for (double altitude : altitudes) {
      const std::string name = "S" + std::to_string(i);
      Append(route(), name.c_str(), STANDARD_WAYPOINT, 45.0 + 0.1 * i, 10.0);
      CWayPoint* w = route().GetWayPoint(i);
      w->SetEstAlt(altitude);
      w->SetTgtVtas(tas);
      ++i;
    }
    route().UpdateWholeRoute();
    route().UpdateWholeRoute();
    // Written on every call, so a test that wants another limit has to set it after Profile().
    data().ClimbSpeedLimitAltitude = data().DescentSpeedLimitAltitude = 3048.0;
    data().ClimbSpeedLimit = data().DescentSpeedLimit = 128.6;
  }
};

TEST_F(RouteSpeedLimitPointTest, ClimbPointWhereTheProfilePassesTheLimit) {
  // The target speed is held to a range: 100 is raised to about 113.18, 140 passes unchanged and
  // 200 is lowered to about 154.33.
  for (const auto& [tas, expected] : {std::pair{100.0, 113.17803934480203}, std::pair{140.0, 140.0},
                                      std::pair{200.0, 154.33369001563915}}) {
    SCOPED_TRACE(tas);
    // Clears the plan in each pass, so the point from the previous speed cannot be mistaken for a
    // new one.
    Profile({0.0, 1000.0, 2500.0, 4000.0, 5000.0}, tas);
    route().InsertClbSpdLim();
    // The limit of 3048 m lies between S2 at 2500 m and S3 at 4000 m, so the point takes slot 3
    // and S3 moves to 4.
    const CWayPoint* lim = route().GetWayPoint(3);
    ASSERT_EQ(lim->GetType(), CLB_ACCELL_WAYPOINT);
    EXPECT_STREQ(route().GetWayPoint(3)->GetName(), "(LIM)");
    EXPECT_STREQ(lim->Record().Airway, "(SPD)");
    EXPECT_DOUBLE_EQ(lim->GetEstAlt(), 3048.0);
    EXPECT_NEAR(lim->GetTgtVtas(), expected, 1e-9);
    EXPECT_EQ(route().AcquireWayPoint(route().GetClimbSpeedLimitId()), lim);
    // d back from S3 along the leg S2-S3, projected from S3.
    const double d = (4000.0 - 3048.0) / 1500.0 * HaversineMetres(45.2, 10.0, 45.3, 10.0);
    EXPECT_NEAR(HaversineMetres(lim->GetLatitude(), lim->GetLongitude(), 45.3, 10.0), d * kProjectionRatio, 2.0);
    // The leg follows a meridian, so any change of longitude would mean the point had left the
    // leg.
    EXPECT_NEAR(lim->GetLongitude(), 10.0, 1e-9);
    route().InsertClbSpdLim();  // again: still one point
    EXPECT_EQ(CountOfType(CLB_ACCELL_WAYPOINT), 1);
  }
}

TEST_F(RouteSpeedLimitPointTest, NoClimbPointBelowTheLimitAndTheOldOneStays) {
  Profile({0.0, 1000.0, 2000.0, 2500.0}, 140.0);
  route().InsertClbSpdLim();
  EXPECT_EQ(CountOfType(CLB_ACCELL_WAYPOINT), 0);
  Profile({0.0, 1000.0, 4000.0}, 140.0);
  route().InsertClbSpdLim();
  ASSERT_EQ(CountOfType(CLB_ACCELL_WAYPOINT), 1);
  data().ClimbSpeedLimitAltitude = 6000.0;  // no waypoint above it now
  // A call that finds no crossing leaves an existing point alone. A point in the plan is therefore
  // no proof that it matches the present limit.
  route().InsertClbSpdLim();
  EXPECT_EQ(CountOfType(CLB_ACCELL_WAYPOINT), 1);
}

TEST_F(RouteSpeedLimitPointTest, ClimbPointPassedOneMetreBeyondTheMargin) {
  Profile({0.0, 1000.0, 2500.0, 4000.0, 5000.0}, 140.0);
  route().InsertClbSpdLim();
  ASSERT_EQ(CountOfType(CLB_ACCELL_WAYPOINT), 1);
  data().Input.FmgsPhase = FMS_POF_CLIMB;
  // Exactly 100 m above the limit, which does not count as passed yet. Both test altitudes are
  // whole numbers that a float holds exactly, so rounding cannot blur the boundary.
  data().Input.Altitude = 3148.0f;
  route().CheckSpeedLimitPassed();
  EXPECT_EQ(CountOfType(CLB_ACCELL_WAYPOINT), 1);
  data().Input.Altitude = 3149.0f;
  route().CheckSpeedLimitPassed();
  EXPECT_EQ(CountOfType(CLB_ACCELL_WAYPOINT), 0);
}

TEST_F(RouteSpeedLimitPointTest, DescentPointAndAPointThatIsFromStays) {
  Profile({8000.0, 6000.0, 4000.0, 2000.0, 500.0}, 140.0);
  route().InsertDescentSpdLim();
  // The descent passes 3048 m between S2 at 4000 m and S3 at 2000 m, so the point goes in at slot
  // 3, ahead of S3.
  const CWayPoint* lim = route().GetWayPoint(3);
  ASSERT_EQ(lim->GetType(), DES_DECCEL_WAYPOINT);
  EXPECT_EQ(lim->GetPhase(), POF_DESCENT);
  EXPECT_GT(lim->GetTgtVtas(), 128.6);  // the limit CAS as TAS at 3048 m
  // d after S2, projected back from S3 over the rest of the leg.
  const double leg = HaversineMetres(45.2, 10.0, 45.3, 10.0);
  // 952 of the 2000 m lost on this leg, or 0.476 of it, which leaves 0.524 of the leg up to S3.
  const double d = (4000.0 - 3048.0) / 2000.0 * leg;
  EXPECT_NEAR(HaversineMetres(lim->GetLatitude(), lim->GetLongitude(), 45.3, 10.0), (leg - d) * kProjectionRatio,
              2.0);
  data().Input.FmgsPhase = FMS_POF_DESCENT;
  data().Input.Altitude = 2948.0f;  // exactly 100 m below: stays
  route().CheckSpeedLimitPassed();
  EXPECT_EQ(CountOfType(DES_DECCEL_WAYPOINT), 1);
  data().Input.Altitude = 2947.0f;
  route().CheckSpeedLimitPassed();
  EXPECT_EQ(CountOfType(DES_DECCEL_WAYPOINT), 0);

  // A plan never above the limit has no descent crossing and gets no point.
  Profile({500.0, 1000.0, 2000.0, 2500.0, 500.0}, 140.0);
  route().InsertDescentSpdLim();
  EXPECT_EQ(CountOfType(DES_DECCEL_WAYPOINT), 0);

  Profile({8000.0, 6000.0}, 140.0);
  // The type is set by hand because the delete has to pass over slot 0 whatever its type, so that
  // the plan keeps its start.
  route().GetWayPoint(0)->SetType(DES_DECCEL_WAYPOINT);  // the FROM waypoint
  route().DeleteDescentSpdLim();
  EXPECT_EQ(CountOfType(DES_DECCEL_WAYPOINT), 1);
}

}  // namespace
