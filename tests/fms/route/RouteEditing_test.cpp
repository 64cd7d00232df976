// Flight-plan editing on small plans: origin and destination, the
// discontinuity rule, STAR legs, cuts, temporary plans and constraints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fms/route/CRouteManager.h"
#include "lib/CAtmosphere.h"
#include "tests/fms/route/RouteTestRecords.h"
#include "tests/support/RouteTestHost.h"

namespace {

// Sets neither an aircraft nor a route, so a test writes whatever shared data it needs. Several
// tests append at once and expect their first waypoint at slot 0, which relies on the host
// starting with an empty plan. Names() and Types() list the whole plan in slot order, so one
// comparison shows a missing, extra or misplaced waypoint.
class RouteEditingTest : public ::testing::Test {
 protected:
  // If the host did not come up, the fatal failure keeps gtest from running the test body.
  void SetUp() override { ASSERT_TRUE(host_.ok()) << host_.error(); }
  CRouteManager& route() { return host_.Route(RouteTestHost::kAct); }
  FmcSharedData& data() { return host_.Data(RouteTestHost::kAct); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < route().GetNumberOfWayPoints(); ++i) names.emplace_back(route().GetWayPoint(i)->GetName());
    return names;
  }
  std::vector<int32_t> Types() {
    std::vector<int32_t> types;
    for (int i = 0; i < route().GetNumberOfWayPoints(); ++i) types.push_back(route().GetWayPoint(i)->GetType());
    return types;
  }
  RouteTestHost host_;
};

TEST_F(RouteEditingTest, OriginDestinationAndTheDiscontinuityRule) {
  std::strcpy(data().DEST, "LFPG");
  data().DestinationElevation = 119.48;
  // The reference is matched by name when the origin goes in and then receives its slot and unique
  // id, so the name has to be there before AddOriginWayPoint().
  std::strcpy(data().EtpReferences[0].Name, "EGLL");

  route().AddOriginWayPoint("EGLL");
  ASSERT_EQ(route().GetNumberOfWayPoints(), 1);
  const CWayPoint* origin = route().GetWayPoint(0);
  EXPECT_EQ(origin->GetType(), SID_WAYPOINT);
  EXPECT_EQ(origin->GetPhase(), POF_RUNWAY);
  EXPECT_EQ(origin->GetIndex(), CRouteManager::kAirportIndex);
  EXPECT_NEAR(origin->GetLatitude(), 51.4706, 1e-6);
  EXPECT_TRUE(route().IsFlightPlanInitialised());
  EXPECT_EQ(data().EtpReferences[0].Slot, 0);
  EXPECT_EQ(data().EtpReferences[0].UniqueId, origin->GetUniqueId());

  route().AddDestinationAirport(&data());
  ASSERT_EQ(Types(), (std::vector<int32_t>{SID_WAYPOINT, END_WAYPOINT}));
  const CWayPoint* destination = route().GetWayPoint(1);
  EXPECT_EQ(destination->GetPhase(), POF_RUNWAY);
  EXPECT_EQ(destination->GetAltConstraint(), AT_ALT);
  // The airport's elevation from the shared data serves as both target and estimated altitude,
  // which is why it is set before the destination is added.
  EXPECT_EQ(destination->GetTgtAlt(), 119.48);
  EXPECT_EQ(destination->GetEstAlt(), 119.48);

  // The first STAR leg at slot 1: a STAR waypoint, and a discontinuity before the END waypoint.
  ProcedureLegRecord leg{};
  std::strcpy(leg.Name, "MOTOX");
  leg.Slot = 1;
  leg.DataBaseIndex = 30000;
  leg.Latitude = 50.957778;
  leg.Longitude = 1.466667;
  leg.Altitude = 3000.0;
  leg.Speed = 110.0;
  leg.Constraint = AT_ALT;
  // Answers the new waypoint's unique id, not its slot. The id stays usable when later insertions
  // move the waypoint, and AcquireWayPoint() turns it back into a pointer.
  const int32_t starId = route().InsertStarWayPoint(leg);
  EXPECT_EQ(Types(), (std::vector<int32_t>{SID_WAYPOINT, STAR_WAYPOINT, DISC_WAYPOINT, END_WAYPOINT}));
  const CWayPoint* star = route().AcquireWayPoint(starId);
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->GetPhase(), POF_APPROACH);
  EXPECT_EQ(star->GetTgtAlt(), 3000.0);
  EXPECT_EQ(star->GetAltConstraint(), AT_ALT);
  // The leg's speed is a calibrated airspeed. The waypoint stores the true airspeed at the leg's
  // own altitude, so the same 110 would give another value at another height.
  EXPECT_NEAR(star->GetTgtVtas(), CAtmosphere().CasToTas(110.0, 3000.0), 1e-9);
  EXPECT_EQ(star->Record().SpeedEntered, 1);
  // 3000 m is about 9842.5 ft, or 98.4 hundreds, and the fraction is dropped.
  EXPECT_EQ(star->Record().FlightLevel, 98);  // 3000 m in hundreds of feet

  // A database waypoint after the TO waypoint is followed by a discontinuity,
  // unless one is already next to it.
  route().DeleteWayPoint(2);
  // With the discontinuity gone, the next insertion has to bring its own.
  ASSERT_EQ(Names(), (std::vector<std::string>{"EGLL", "MOTOX", "LFPG"}));
  const int32_t sandy = RouteTestHost::FixIndex("SANDY");
  const int32_t romti = RouteTestHost::FixIndex("ROMTI");
  ASSERT_GE(sandy, 20000);
  EXPECT_EQ(route().InsertWayPoint(2, sandy), 5);  // the count once the record and its discontinuity are in
  EXPECT_EQ(Names(), (std::vector<std::string>{"EGLL", "MOTOX", "SANDY", "---", "LFPG"}));
  // Slot 3 holds the discontinuity, so ROMTI goes in right before it and no second one is added:
  // the count rises by one, from 5 to 6, where SANDY raised it by two.
  EXPECT_EQ(route().InsertWayPoint(3, romti), 6);
  EXPECT_EQ(Names(), (std::vector<std::string>{"EGLL", "MOTOX", "SANDY", "ROMTI", "---", "LFPG"}));
  EXPECT_EQ(route().GetWayPoint(3)->GetType(), STANDARD_WAYPOINT);
  EXPECT_EQ(route().GetWayPoint(3)->GetIndex(), romti);
  // An unknown database index inserts nothing and answers the count.
  EXPECT_EQ(route().InsertWayPoint(2, 99999999), 6);
  EXPECT_EQ(route().GetNumberOfWayPoints(), 6);

  // Cutting the last two waypoints.
  route().SetRouteChange("Clear", false);
  // The upper bound comes first and is not itself cut: CutBetween(6, 4) removes slots 4 and 5,
  // here the discontinuity and LFPG.
  route().CutBetween(route().GetNumberOfWayPoints(), route().GetNumberOfWayPoints() - 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"EGLL", "MOTOX", "SANDY", "ROMTI"}));
  // The flag was lowered just before the cut, so it is the cut that raised it.
  EXPECT_TRUE(route().HasRouteChange());

  route().ClearFlightPlan();
  EXPECT_EQ(route().GetNumberOfWayPoints(), 0);
  EXPECT_FALSE(route().IsFlightPlanInitialised());
  route().AddOriginWayPoint("XXXX");  // unknown airport: nothing, but the change is raised
  EXPECT_EQ(route().GetNumberOfWayPoints(), 0);
}

TEST_F(RouteEditingTest, DeletionsAndCutsByType) {
  for (auto [name, type] : std::vector<std::pair<const char*, int32_t>>{{"A", STANDARD_WAYPOINT},
                                                                         {"TS1", TEMP_SID_WAYPOINT},
                                                                         {"H1", TEMP_HOLD_WAYPOINT},
                                                                         {"H2", TEMP_HOLD_WAYPOINT},
                                                                         {"TS2", TEMP_SID_WAYPOINT},
                                                                         {"B", STANDARD_WAYPOINT},
                                                                         {"TOD", TOD_WAYPOINT},
                                                                         {"C", STANDARD_WAYPOINT}})
    Append(route(), name, type, 50.0 + 0.1 * route().GetNumberOfWayPoints(), 1.0);
  route().UpdateWholeRoute();

  // After H1 is deleted, H2 moves into its slot. A loop that simply stepped on would miss it.
  route().DeleteEachWayPointOfType(TEMP_HOLD_WAYPOINT);  // two adjacent ones
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "TS1", "TS2", "B", "TOD", "C"}));
  // The TOD point goes as a pseudo waypoint, while the temporary SID waypoints are left alone.
  route().DeletePseudoWaypoints();
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "TS1", "TS2", "B", "C"}));

  // Everything from the first to the last TEMP_SID goes, other types included.
  route().ClearFlightPlan();
  for (auto [name, type] : std::vector<std::pair<const char*, int32_t>>{{"A", STANDARD_WAYPOINT},
                                                                         {"TS1", TEMP_SID_WAYPOINT},
                                                                         {"X", STANDARD_WAYPOINT},
                                                                         {"Y", STANDARD_WAYPOINT},
                                                                         {"TS2", TEMP_SID_WAYPOINT},
                                                                         {"B", STANDARD_WAYPOINT}})
    Append(route(), name, type, 50.0 + 0.1 * route().GetNumberOfWayPoints(), 1.0);
  // TS1 at slot 1 and TS2 at slot 4 bound the cut, so X and Y go although their type differs.
  // DeleteEachWayPointOfType() would have kept them.
  route().CutWayPointsOfType(TEMP_SID_WAYPOINT);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));

  // A cut outside the plan does nothing; deleting by id takes that one waypoint.
  route().CutBetween(5, 1);
  // The bounds are in the wrong order here, upper 1 and lower 2, and the call leaves the plan as
  // it is.
  route().CutBetween(1, 2);
  EXPECT_EQ(route().GetNumberOfWayPoints(), 2);
  route().DeleteThisWayPoint(route().GetWayPointUniqueId(1));
  EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
  // No waypoint has the id -1, so nothing is deleted.
  route().DeleteThisWayPoint(-1);
  EXPECT_EQ(route().GetNumberOfWayPoints(), 1);

  // Cutting the ETP out of the plan stops its recomputation.
  Append(route(), "(ETP)", ETP_WAYPOINT, 50.5, 1.0);
  // Only A was left, so the appended ETP sits at slot 1.
  route().DeleteWayPoint(1);
  EXPECT_TRUE(data().Etp.EtpCut);
}

TEST_F(RouteEditingTest, TemporaryPlanIsActivatedOrDiscarded) {
  for (auto [name, type] : std::vector<std::pair<const char*, int32_t>>{{"A", STANDARD_WAYPOINT},
                                                                         {"S", TEMP_SID_WAYPOINT},
                                                                         {"T", TEMPORAY_WAYPOINT},
                                                                         {"R", TEMP_STAR_WAYPOINT},
                                                                         {"H", TEMP_HOLD_WAYPOINT},
                                                                         {"D", TEMP_DECCEL_WAYPOINT},
                                                                         {"H0", TEMP_HOLD_WAYPOINT}})
    Append(route(), name, type, 50.0 + 0.1 * route().GetNumberOfWayPoints(), 1.0);
  route().UpdateWholeRoute();  // records every waypoint's slot
  // H0 really sits at slot 6; it is the recorded number that decides, not the position in the
  // plan.
  route().GetWayPoint(6)->SetSlot(0);  // a recorded slot of 0 is not activated
  // Called before the query, so that HasTemporaryWaypoints() answers for the waypoints just
  // appended.
  route().CheckForTemporaryWaypoints();
  EXPECT_TRUE(route().HasTemporaryWaypoints());
  route().InsertTemporaryFlightPlan();
  // Each waypoint changes type in place, with none moved or removed: a plain temporary one becomes
  // standard and the others take the permanent type of their kind. H0 keeps its temporary type
  // because of its recorded slot.
  EXPECT_EQ(Types(), (std::vector<int32_t>{STANDARD_WAYPOINT, SID_WAYPOINT, STANDARD_WAYPOINT, STAR_WAYPOINT,
                                           HOLD_WAYPOINT, DECCEL_WAYPOINT, TEMP_HOLD_WAYPOINT}));

  // Discarding: every temporary waypoint goes with what lies between them.
  route().ClearFlightPlan();
  for (auto [name, type] : std::vector<std::pair<const char*, int32_t>>{{"A", STANDARD_WAYPOINT},
                                                                         {"T", TEMPORAY_WAYPOINT},
                                                                         {"U", TEMPORAY_WAYPOINT},
                                                                         {"B", STANDARD_WAYPOINT},
                                                                         {"R", TEMP_STAR_WAYPOINT}})
    Append(route(), name, type, 50.0 + 0.1 * route().GetNumberOfWayPoints(), 1.0);
  route().CutTemporaryWayPoints();
  // B stays although it sits between U and R, so a cut does not reach across from one temporary
  // type to another.
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(RouteEditingTest, ConstraintsAndCruiseAltitude) {
  Append(route(), "A", STANDARD_WAYPOINT, 50.0, 1.0);
  Append(route(), "B", STANDARD_WAYPOINT, 50.5, 1.0);
  Append(route(), "HOLD", HOLD_WAYPOINT, 50.5, 1.0);
  Append(route(), "C", STANDARD_WAYPOINT, 51.0, 1.0);
  CWayPoint* b = route().GetWayPoint(1);
  CWayPoint* hold = route().GetWayPoint(2);
  // The link by unique id makes the hold follow B: altitude constraints set or cleared at slot 1
  // are expected at slot 2 as well, without a call for the hold.
  b->SetAssociatedHoldId(hold->GetUniqueId());

  // The first flag asks for at or above, the second for at or below, and with neither the
  // constraint is AT_ALT. The altitude also becomes the waypoint's estimate.
  route().SetTgtAltConstraint(1, 3000.0, true, false);
  EXPECT_EQ(b->GetAltConstraint(), ABOVE_ALT);
  EXPECT_EQ(hold->GetAltConstraint(), ABOVE_ALT);
  EXPECT_EQ(b->GetEstAlt(), 3000.0);
  route().SetTgtAltConstraint(1, 3000.0, false, true);
  EXPECT_EQ(b->GetAltConstraint(), BELOW_ALT);
  route().SetTgtAltConstraint(1, 3000.0, false, false);
  EXPECT_EQ(b->GetAltConstraint(), AT_ALT);
  // A speed on top of an AT_ALT constraint gives the combined SPD_AT_ALT. Clearing the speed falls
  // back to AT_ALT and clearing the altitude then leaves NO_CSTR, so the two parts can be removed
  // one at a time.
  route().UpdateTgtSpd(1, 120.0);
  EXPECT_EQ(b->GetAltConstraint(), SPD_AT_ALT);
  route().ClearSpdConstraint(1);
  EXPECT_EQ(b->GetAltConstraint(), AT_ALT);
  route().ClearAltConstraint(1);
  EXPECT_EQ(b->GetAltConstraint(), NO_CSTR);
  EXPECT_EQ(hold->GetAltConstraint(), NO_CSTR);
  route().SetRouteChange("Clear", false);
  route().ClearConstraint(9);  // no waypoint there, the change is raised all the same
  EXPECT_TRUE(route().HasRouteChange());
  route().SetRouteChange("Clear", false);
  // Unlike ClearConstraint(), this leaves the change flag down when the slot holds no waypoint.
  // The flag is lowered before each call so that the two results cannot mix.
  route().ClearAltConstraint(9);
  EXPECT_FALSE(route().HasRouteChange());

  route().SetFlyOver(route().GetWayPointUniqueId(3));
  EXPECT_TRUE(route().GetWayPoint(3)->IsFlyOver());
  route().GetWayPoint(0)->SetTgtMach(0.8);
  route().ClearCms();
  EXPECT_FALSE(route().GetWayPoint(0)->IsTgtMach());

  // Slot 0 is the counterexample: only waypoints in the cruise phase take the cruise altitude, so
  // this one has to keep its target of 0.
  route().GetWayPoint(0)->SetPhase(POF_CLIMB);
  for (int i = 1; i < 4; ++i) route().GetWayPoint(i)->SetPhase(POF_CRUISE);
  route().SetCruiseAltitude(15000.0);
  // The request of 15000 m is cut to the upper end of the allowed range, and 100 m is raised to
  // the lower end, about 1523.7 m. The comparisons are exact, so a different rounding in the unit
  // conversion would already fail them.
  EXPECT_EQ(route().GetWayPoint(1)->GetTgtAlt(), 12497.104800049989);
  EXPECT_EQ(route().GetWayPoint(3)->GetEstAlt(), 12497.104800049989);
  EXPECT_EQ(route().GetWayPoint(0)->GetTgtAlt(), 0.0);
  route().SetCruiseAltitude(100.0);
  EXPECT_EQ(route().GetWayPoint(1)->GetTgtAlt(), 1523.6952000060949);
}

TEST_F(RouteEditingTest, StationsAndFixesAreNamedFromTheirDatabaseRecords) {
  route().AddOriginWayPoint("EGLL");
  const int32_t dover = RouteTestHost::StationIndex("DVR");
  ASSERT_GE(dover, 0);
  // DVR, a station, has an index below 20000, while the fix SANDY lies at 20000 or above. The same
  // InsertWayPoint() takes both.
  ASSERT_LT(dover, 20000);
  // The third argument sets the type of the new waypoint. Left out, as in the next test, the type
  // is STANDARD_WAYPOINT.
  route().InsertWayPoint(1, dover, TEMPORAY_WAYPOINT);
  const CWayPoint* station = route().GetWayPoint(1);
  // Stops the test before the pointer is used if nothing was inserted.
  ASSERT_NE(station, nullptr);
  EXPECT_STREQ(station->Record().Name, "DVR");
  EXPECT_EQ(station->GetIndex(), dover);
  EXPECT_EQ(station->GetType(), TEMPORAY_WAYPOINT);
  EXPECT_NEAR(station->GetLatitude(), 51.1625, 1e-6);
  const int32_t sandy = RouteTestHost::FixIndex("SANDY");
  route().InsertWayPoint(2, sandy);
  EXPECT_STREQ(route().GetWayPoint(2)->Record().Name, "SANDY");
  EXPECT_EQ(route().GetWayPoint(2)->GetIndex(), sandy);
  EXPECT_EQ(route().GetWayPoint(2)->GetPhase(), POF_UNKNOWN);
  EXPECT_EQ(route().GetWayPoint(3)->GetType(), DISC_WAYPOINT);  // entered after the TO waypoint
}

TEST_F(RouteEditingTest, TypedInsertionOfAPointAlreadyInThePlanTypesTheNewWaypoint) {
  route().AddOriginWayPoint("EGLL");
  const int32_t dover = RouteTestHost::StationIndex("DVR");
  ASSERT_GE(dover, 0);
  route().InsertWayPoint(1, dover);
  ASSERT_EQ(route().GetWayPoint(1)->GetType(), STANDARD_WAYPOINT);
  // Slots 1 and 2 now share one database index. Looking the new waypoint up by that index would
  // find slot 1 first and give the type to the wrong one, which the check on slot 1 would show.
  route().InsertWayPoint(2, dover, TEMPORAY_WAYPOINT);
  ASSERT_NE(route().GetWayPoint(2), nullptr);
  EXPECT_EQ(route().GetWayPoint(2)->GetIndex(), dover);
  EXPECT_EQ(route().GetWayPoint(2)->GetType(), TEMPORAY_WAYPOINT);
  EXPECT_EQ(route().GetWayPoint(1)->GetType(), STANDARD_WAYPOINT);
  // A database index that is no point inserts nothing and types nothing.
  const int before = route().GetNumberOfWayPoints();
  // The existing waypoint at slot 1 must keep its type: when nothing goes in, the type given must
  // not fall on whatever already stands there.
  route().InsertWayPoint(1, -5, TEMPORAY_WAYPOINT);
  EXPECT_EQ(route().GetNumberOfWayPoints(), before);
  EXPECT_EQ(route().GetWayPoint(1)->GetType(), STANDARD_WAYPOINT);
}

TEST_F(RouteEditingTest, RunwaysReplaceTheOriginAndDestination) {
  std::strcpy(data().DEST, "LFPG");
  // The runway record for the arrival is given no altitude here; its target altitude is expected
  // to come from this elevation.
  data().DestinationElevation = 119.48;
  route().AddOriginWayPoint("EGLL");
  route().AddDestinationAirport(&data());
  waypoint runway = MakeRecord("RW27L", RUNWAY_WAYPOINT, 51.4648, -0.4341);
  // The runway takes the place of the origin instead of going in beside it, and the answer 0
  // matches its slot. The arrival replaces the destination in the same way and answers 1.
  EXPECT_EQ(route().UpdateStartWayPoint(&runway), 0);
  EXPECT_EQ(route().GetWayPoint(0)->GetType(), RUNWAY_WAYPOINT);
  EXPECT_STREQ(route().GetWayPoint(0)->GetName(), "RW27L");
  EXPECT_STREQ(route().GetStartWayPoint()->GetName(), "RW27L");
  waypoint arrival = MakeRecord("RW26R", RUNWAY_WAYPOINT, 49.0256, 2.5245);
  EXPECT_EQ(route().UpdateEndWayPoint(&arrival), 1);
  // The record came in as RUNWAY_WAYPOINT. At the end of the plan it is given its own type,
  // whereas the departure runway keeps the type it came with.
  EXPECT_EQ(route().GetWayPoint(1)->GetType(), END_RWY_WAYPOINT);
  EXPECT_EQ(route().GetWayPoint(1)->GetTgtAlt(), 119.48);
  EXPECT_EQ(route().GetWayPoint(1)->GetAltConstraint(), AT_ALT);

  waypoint first = MakeRecord("EGLL", FIRST_WAYPOINT, 51.47, -0.46);
  route().SetStartWayPoint(&first);
  EXPECT_STREQ(route().GetStartWayPointName(), "EGLL");
  waypoint notFirst = MakeRecord("XXXX", STANDARD_WAYPOINT, 51.47, -0.46);
  // Only a record of type FIRST_WAYPOINT is taken as the start. This one is ignored without an
  // error, so the name stays EGLL.
  route().SetStartWayPoint(&notFirst);
  EXPECT_STREQ(route().GetStartWayPointName(), "EGLL");
  waypoint end = MakeRecord("LFPG", END_WAYPOINT, 49.01, 2.55);
  end.TgtAlt = 119.48;
  route().SetEndWayPoint(&end);
  waypoint record{};
  // Fills the caller's record and answers whether it did. The assertion keeps the checks below
  // from reading a record that is still empty.
  ASSERT_TRUE(route().GetEndWayPoint(&record));
  EXPECT_STREQ(record.Name, "LFPG");
  EXPECT_EQ(record.TgtAlt, 119.48);
}

}  // namespace
