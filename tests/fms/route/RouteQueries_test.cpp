// Route manager queries: their "none" values, the once-only logs, a plan
// hidden in phase DONE, the lateral-steering tests and the F-PLN top slot.
#include <gtest/gtest.h>

#include <string>

#include "fms/route/CRouteManager.h"
#include "tests/fms/route/RouteLogCapture.h"
#include "tests/fms/route/RouteTestRecords.h"
#include "tests/support/RouteTestHost.h"

namespace {

// Asks the route manager about small hand-made plans and pins what it answers, above all when
// there is nothing to find. Each test appends waypoints of chosen types, so a slot is simply the
// order of appending, and then looks them up by slot, unique id, name or type. Some answers rest
// on state set by an earlier call: the FROM/TO refresh, the temporary waypoint check, the plan
// centre slot and the angle to TO. Those calls therefore come before the reads that depend on
// them, and are repeated after a change.
class RouteQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host_.ok()) << host_.error(); }
  CRouteManager& route() { return host_.Route(RouteTestHost::kAct); }
  FmcSharedData& data() { return host_.Data(RouteTestHost::kAct); }
  RouteTestHost host_;
};

TEST_F(RouteQueriesTest, NoneValuesOnAPlanWithoutMatches) {
  // A plan with nothing the scans look for.
  Append(route(), "A", STANDARD_WAYPOINT, 50.0, 1.0);
  // The SID type keeps B out of the standard count, which is why CountStandardWaypoints answers 1
  // in the table, for A alone.
  Append(route(), "B", SID_WAYPOINT, 50.5, 1.5);
  waypoint record{};
  CWayPoint copy;
  // Every value in the table is fetched while the array is built, before the first comparison. The
  // none values are not uniform: some slot queries answer -1 and others 0, which is also the
  // number of the first slot, so a caller of the latter cannot tell a miss from a hit in slot 0.
  struct IntCase {
    const char* name;
    int value;
    int none;
  } ints[] = {
      {"GetWayPointUniqueId(-1)", route().GetWayPointUniqueId(-1), -1},
      {"GetWayPointUniqueId(count)", route().GetWayPointUniqueId(2), -1},
      {"GetDataBaseIndex(count)", route().GetDataBaseIndex(2), -1},
      {"GetWayPointSlot", route().GetWayPointSlot(999), 0},
      {"GetUniqueIdByDataBaseIndex", route().GetUniqueIdByDataBaseIndex(4711), -1},
      {"GetWayPointSlotByName", route().GetWayPointSlotByName("ZZZZZ"), -1},
      {"GetWayPointIdByName", route().GetWayPointIdByName("ZZZZZ"), -1},
      {"GetWayPointIdByName(null)", route().GetWayPointIdByName(nullptr), -1},
      {"GetDestinationWaypointPlace", route().GetDestinationWaypointPlace(), 0},
      {"FindDestinationSlot", route().FindDestinationSlot(), 0},
      {"GetDestinationSlot", route().GetDestinationSlot(), -1},
      {"GetFirstIdOfType", route().GetFirstIdOfType(TOC_WAYPOINT), -1},
      {"GetTopOfClimbSlot", route().GetTopOfClimbSlot(), 0},
      {"GetTopOfDescentSlot", route().GetTopOfDescentSlot(), 0},
      {"GetFirstStarSlot", route().GetFirstStarSlot(), 0},
      {"GetLastStarSlot", route().GetLastStarSlot(), 0},
      {"GetEndOfRouteSlot", route().GetEndOfRouteSlot(), -1},
      {"CountStandardWaypoints", route().CountStandardWaypoints(), 1},
      {"GetWindSpeedOfWayPoint", route().GetWindSpeedOfWayPoint(999), 0},
      {"GetWindDirectionOfWayPoint", route().GetWindDirectionOfWayPoint(999), 0},
      {"GetStartDataBaseIndex", route().GetStartDataBaseIndex(), -1},
      {"GetEndDataBaseIndex", route().GetEndDataBaseIndex(), -1},
      {"GetPlanCentreWayPointId(2)", route().GetPlanCentreWayPointId(2), 0},
  };
  // The query's text is streamed into the failure message, as the loop's line would not tell which
  // row failed.
  for (const IntCase& c : ints) EXPECT_EQ(c.value, c.none) << c.name;
  EXPECT_EQ(route().GetEstimatedAltitude(999), 0.0);
  EXPECT_EQ(route().AcquireWayPoint(999), nullptr);
  EXPECT_EQ(route().AcquireWayPoint(-1), nullptr);
  EXPECT_FALSE(route().AcquireWayPoint(&copy, 999));
  EXPECT_FALSE(route().AcquireWayPoint(&record, -5));
  // Slot 2 is one past the last waypoint and slot 250 one past the largest possible slot; both are
  // refused.
  EXPECT_FALSE(route().GetWayPointData(2, &record));
  EXPECT_FALSE(route().GetWayPointData(250, &record));
  EXPECT_EQ(route().GetDestinationWayPoint(), nullptr);
  EXPECT_EQ(route().GetIlsInterceptWayPoint(), nullptr);
  EXPECT_EQ(route().FindWayPointOfType(TOD_WAYPOINT), nullptr);
  EXPECT_FALSE(route().GetTopOfDescentData(&record));
  EXPECT_FALSE(route().IsDiscontinuityInPlan());
  EXPECT_FALSE(route().IsToWaypointTod());
  EXPECT_FALSE(route().IsPseudoWaypoint(nullptr));
  EXPECT_FALSE(route().IsCruiseWayPoint("ZZZZZ"));
  EXPECT_FALSE(route().GetEndWayPoint(&record));
  EXPECT_STREQ(route().GetStartWayPointName(), "");
  EXPECT_STREQ(route().GetEndWayPointName(), "");
  // This query answers a null pointer where its counterpart for the end gives an empty string, so
  // a caller has to test the pointer before using the text.
  EXPECT_EQ(route().GetCmsStartWayPointName(), nullptr);
  EXPECT_STREQ(route().GetCmsEndWayPointName(), "");
  EXPECT_EQ(route().GetTurnToTurnDistance(nullptr, route().GetWayPoint(0)), -1.0);
  // Slot 0 is refused although it holds a waypoint; slot 3 is beyond the two in the plan. A
  // distance of -1 cannot be mistaken for a real one.
  EXPECT_EQ(route().GetDistanceToSlot(0), -1.0);
  EXPECT_EQ(route().GetDistanceToSlot(3), -1.0);
}

TEST_F(RouteQueriesTest, LookUpsByIdAndNameAndTypeFindTheirWaypoints) {
  // The seven waypoints fill slots 0 to 6 in this order, and the slot numbers expected below
  // follow from it.
  Append(route(), "ORIG", SID_WAYPOINT, 50.0, 1.0);
  Append(route(), "TOC", TOC_WAYPOINT, 50.2, 1.2);
  Append(route(), "DO VER", STANDARD_WAYPOINT, 50.5, 1.5);
  Append(route(), "STAR1", STAR_WAYPOINT, 50.8, 1.8);
  Append(route(), "STAR2", TEMP_STAR_WAYPOINT, 50.9, 1.9);
  Append(route(), "DEST", END_WAYPOINT, 51.0, 2.0);
  Append(route(), "---", END_OF_ROUTE_WAYPOINT, 51.0, 2.0);
  // Only slots 2 and 3 get a target Mach, the same one; their names are what the two Cms queries
  // return below.
  route().GetWayPoint(2)->SetTgtMach(0.78);
  route().GetWayPoint(3)->SetTgtMach(0.78);
  EXPECT_EQ(route().GetWayPointSlotByName("DOVER"), 2);  // blanks ignored
  // Blanks are dropped on both sides: the stored name has one in the middle and the searched name
  // has one at each end.
  EXPECT_EQ(route().GetWayPointIdByName(" DOVER "), route().GetWayPointUniqueId(2));
  EXPECT_EQ(route().GetWayPointSlot(route().GetWayPointUniqueId(4)), 4);
  EXPECT_EQ(route().GetTopOfClimbSlot(), 1);
  EXPECT_EQ(route().GetFirstStarSlot(), 3);
  // The temporary STAR type counts as a STAR too, so the last one is in slot 4 and not in slot 3.
  EXPECT_EQ(route().GetLastStarSlot(), 4);
  EXPECT_EQ(route().GetDestinationSlot(), 5);
  EXPECT_EQ(route().GetEndOfRouteSlot(), 6);
  EXPECT_STREQ(route().GetCmsStartWayPointName(), "DO VER");
  EXPECT_STREQ(route().GetCmsEndWayPointName(), "STAR1");
  EXPECT_TRUE(route().IsPseudoWaypoint(route().GetWayPoint(1)));
  CWayPoint copy;
  ASSERT_TRUE(route().AcquireWayPoint(&copy, route().GetWayPointUniqueId(3)));
  EXPECT_STREQ(copy.GetName(), "STAR1");
}

TEST_F(RouteQueriesTest, MissesAreLoggedOncePerLineAndPerId) {
  // The capture has to exist before the first miss, because a line already written once would not
  // be written again for it to count.
  RouteLogCapture log;
  for (const char* name : {"A", "B", "C"}) Append(route(), name, STANDARD_WAYPOINT, 50.0, 1.0);
  EXPECT_EQ(route().GetWayPoint(3), nullptr);
  EXPECT_EQ(route().GetWayPoint(3), nullptr);
  // Two misses on the same slot leave one line. The counts stay exact only because repeated misses
  // are silent.
  EXPECT_EQ(log.Count("CRouteManager::GetWayPoint-> NULL waypoint for 3 where WayPointIndex is 3"), 1);
  route().GetWayPoint(-1);
  route().GetWayPoint(250);
  route().GetWayPoint(250);
  EXPECT_EQ(log.Count("CRouteManager::GetWayPoint-> NULL waypoint for -1"), 1);
  EXPECT_EQ(log.Count("CRouteManager::GetWayPoint-> NULL waypoint for 250 where max waypoints is 250"), 1);

  route().AcquireWayPoint(77);
  route().AcquireWayPoint(77);
  EXPECT_EQ(log.Count("CRouteManager::AcquireWayPoint->No such waypoint with Unique Id 77"), 1);
  // A different id gets a line of its own, so the suppression remembers the id and is not a single
  // flag for the whole method.
  route().AcquireWayPoint(78);
  EXPECT_EQ(log.Count("CRouteManager::AcquireWayPoint->No such waypoint with Unique Id 78"), 1);
}

TEST_F(RouteQueriesTest, PhaseDoneHidesThePlan) {
  host_.BuildPlan(RouteTestHost::kAct, "EGLL", {"BONDY"}, "LFPG");
  // The three names make four waypoints; BuildPlan's result has one entry more than the idents
  // passed to it.
  ASSERT_EQ(route().GetNumberOfWayPoints(), 4);
  data().Input.FmgsPhase = FMS_POF_DONE;
  // In phase DONE the slot look-up answers null although the plan is still stored, so callers must
  // expect null even for slot 0.
  EXPECT_EQ(route().GetWayPoint(0), nullptr);
  EXPECT_EQ(route().GetDestinationWayPoint(), nullptr);
  EXPECT_EQ(route().GetDestinationWaypointPlace(), 0);
  // FROM and TO are refreshed after each change of phase, before the validity that depends on them
  // is read.
  route().RefreshFromTo();
  EXPECT_FALSE(route().IsNavValid());
  EXPECT_EQ(route().GetDesiredTrack(), 0.0);
  data().Input.FmgsPhase = FMS_POF_PREFLIGHT;
  route().RefreshFromTo();
  EXPECT_NE(route().GetWayPoint(0), nullptr);  // the slots were kept
  EXPECT_TRUE(route().IsNavValid());
}

TEST_F(RouteQueriesTest, NavValidByTheTypeOfTheToWaypoint) {
  struct Case {
    int32_t type;
    // END_WAYPOINT makes navigation invalid as the TO waypoint, but END_RWY_WAYPOINT does not, so
    // the two kinds of destination cannot be treated alike.
    bool valid;
  } cases[] = {{DISC_WAYPOINT, false}, {END_WAYPOINT, false}, {END_RWY_WAYPOINT, true}, {STANDARD_WAYPOINT, true}};
  for (const Case& c : cases) {
    // Without the clearing, the previous row's pair would still occupy slots 0 and 1.
    route().ClearFlightPlan();
    Append(route(), "FROM", STANDARD_WAYPOINT, 50.0, 1.0);
    EXPECT_FALSE(route().IsNavValid());  // one waypoint only
    Append(route(), "TO", c.type, 50.5, 1.5);
    EXPECT_EQ(route().IsNavValid(), c.valid) << c.type;
    double latitude = 0.0;
    double longitude = 0.0;
    // The position of TO is available for exactly the types that also give valid navigation.
    EXPECT_EQ(route().GetToPosition(&latitude, &longitude), c.type != DISC_WAYPOINT && c.type != END_WAYPOINT);
  }
}

TEST_F(RouteQueriesTest, DestinationInSlotZeroIsNoDestinationSlot) {
  Append(route(), "DEST", END_WAYPOINT, 50.0, 1.0);
  Append(route(), "X", STANDARD_WAYPOINT, 50.5, 1.5);
  // GetDestinationSlot does not accept slot 0 and reports a miss. The next two queries answer 0,
  // which is their none value as well, so only the waypoint pointer proves that the destination
  // was found.
  EXPECT_EQ(route().GetDestinationSlot(), -1);
  EXPECT_EQ(route().GetDestinationWaypointPlace(), 0);
  EXPECT_EQ(route().FindDestinationSlot(), 0);
  EXPECT_EQ(route().GetDestinationWayPoint(), route().GetWayPoint(0));
}

TEST_F(RouteQueriesTest, PlanCentreSkipsADiscontinuityAndStaysAdvanced) {
  Append(route(), "A", STANDARD_WAYPOINT, 50.0, 1.0);
  Append(route(), "---", DISC_WAYPOINT, 50.0, 1.0);
  Append(route(), "B", STANDARD_WAYPOINT, 50.5, 1.5);
  // The first argument is the slot and the second the index that the query later passes. Slot 1
  // holds the discontinuity, so the answer is the waypoint in slot 2.
  route().SetPlanCentreSlot(1, 1);
  EXPECT_EQ(route().GetPlanCentreWayPointId(1), route().GetWayPointUniqueId(2));
  // The second read must not step on again: the stored slot has moved to 2, which is no
  // discontinuity.
  EXPECT_EQ(route().GetPlanCentreWayPointId(1), route().GetWayPointUniqueId(2));  // advanced for good
  route().SetPlanCentreSlot(0, 0);
  EXPECT_EQ(route().GetPlanCentreWayPointId(0), route().GetWayPointUniqueId(0));
  // Slot 3 lies behind the last waypoint, and the id answered for it is 0.
  route().SetPlanCentreSlot(3, 0);
  EXPECT_EQ(route().GetPlanCentreWayPointId(0), 0);
}

TEST_F(RouteQueriesTest, TemporaryWaypointCheck) {
  Append(route(), "A", STANDARD_WAYPOINT, 50.0, 1.0);
  // The check scans the plan and HasTemporaryWaypoints reads its result, so the check is repeated
  // after each insertion and deletion.
  route().CheckForTemporaryWaypoints();
  EXPECT_FALSE(route().HasTemporaryWaypoints());
  for (int32_t type : {TEMPORAY_WAYPOINT, TEMP_SID_WAYPOINT, TEMP_STAR_WAYPOINT, TEMP_HOLD_WAYPOINT,
                       TEMP_DECCEL_WAYPOINT}) {
    Append(route(), "T", type, 50.5, 1.5);
    route().CheckForTemporaryWaypoints();
    EXPECT_TRUE(route().HasTemporaryWaypoints()) << type;
    // Deleting slot 1 leaves only A, so each type is tested as the sole temporary waypoint.
    route().DeleteWayPoint(1);
    route().CheckForTemporaryWaypoints();
    EXPECT_FALSE(route().HasTemporaryWaypoints());
  }
}

TEST_F(RouteQueriesTest, AngleAndDesiredTrackFollowTheToWaypoint) {
  Append(route(), "A", STANDARD_WAYPOINT, 10.0, 20.0);
  Append(route(), "B", STANDARD_WAYPOINT, 11.0, 20.0);  // due north of the aircraft
  data().Input.Latitude = 10.0;
  data().Input.Longitude = 20.0;
  EXPECT_NEAR(route().GetAngleToToWaypoint(10.0), 10.0, 1e-9);
  EXPECT_NEAR(route().GetBearingToTo(), 0.0, 1e-9);
  // TO bears 0 degrees, so the plain difference is 170; folding gives 180 - 170 = 10. The next
  // line folds 350 to -10.
  EXPECT_NEAR(route().GetAngleToToWaypoint(170.0), 10.0, 1e-9);  // folded into -90..90
  EXPECT_NEAR(route().GetAngleToToWaypoint(350.0), -10.0, 1e-9);
  route().UpdateWholeRoute();
  EXPECT_NEAR(route().GetDesiredTrack(), 0.0, 1e-9);
  // Exactly one of FROM and TO offset: the bearing to TO is the desired track.
  route().GetAngleToToWaypoint(0.0);
  // GeoPosition takes the longitude first. TO moves a tenth of a degree east while the aircraft is
  // one degree south of it, so the bearing becomes roughly 5.6 degrees, well above the 1.0 checked
  // at the end.
  route().GetWayPoint(1)->SetOffsetPosition(GeoPosition{20.1, 11.0, 0.0});
  route().GetAngleToToWaypoint(0.0);
  EXPECT_NEAR(route().GetDesiredTrack(), route().GetBearingToTo(), 1e-12);
  EXPECT_GT(route().GetDesiredTrack(), 1.0);
}

}  // namespace
