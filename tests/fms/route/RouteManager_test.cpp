// Route manager object: set-up and its failure texts, unique ids, the slot
// primitives, a full plan, the spare waypoint and the route-change protocol.
#include <gtest/gtest.h>

#include <string>

#include "fms/route/CRouteManager.h"
#include "fms/route/RouteAllocation.h"
#include "tests/fms/route/RouteTestRecords.h"
#include "tests/support/RouteTestHost.h"

namespace {

// Drives a route manager through the host, which holds an active and a secondary plan with their
// records. Each test gets its own fixture and so its own host_, and the tests change slots, ids
// and records directly.
class RouteManagerTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs on a host that failed to
  // come up.
  void SetUp() override { ASSERT_TRUE(host_.ok()) << host_.error(); }
  // The failure count is set through a free function, not through host_, so failures a test left
  // unused are cancelled here before the next test allocates.
  void TearDown() override { RouteAllocationFailures(0); }
  CRouteManager& act() { return host_.Route(RouteTestHost::kAct); }
  CRouteManager& sec() { return host_.Route(RouteTestHost::kSec); }
  RouteTestHost host_;
};

// Runs without the fixture because it needs managers that are not bound to any records. Each
// set-up error text starts with the name of the failing method and a line break, then gives the
// reason.
TEST(RouteManagerSetUp, FailuresNameTheMissingInterface) {
  RouteTestHost::UnloadDatabase();  // a loaded table answers a second read at once
  FmcSharedData data{};
  RoutePerfInterface perf{};
  struct Case {
    RouteManagementInterface records;
    const char* text;
  } cases[] = {
      {{nullptr, &perf}, "CRouteManager::InitialiseRouteManagement\nNULL Ptr for RoutePage Interface"},
      {{&data, nullptr}, "CRouteManager::InitialiseRouteManagement\nNULL Ptr for RoutePerf Interface"},
  };
  for (const Case& c : cases) {
    // A new manager for each case, so an error text left by the first case cannot satisfy the
    // second.
    CRouteManager route;
    EXPECT_FALSE(route.InitialiseRouteManagement(c.records));
    EXPECT_EQ(std::string(route.GetErrorText()), c.text);
  }
  CRouteManager route;
  route.SetPerformanceManagerPtr(nullptr);
  EXPECT_EQ(std::string(route.GetErrorText()),
            "CRouteManager::SetPerformanceManagerPtr\nNULL Ptr given for Performanace Manager Object");
  EXPECT_FALSE(route.ReadFixDataBase("/nonexistent/pssfix.dat"));
  // rfind with position 0 can match only at the start of the string, so this is a prefix test. The
  // rest of the text is left open.
  EXPECT_EQ(std::string(route.GetErrorText()).rfind("CRouteManager::ReadFixDataBase\n", 0), 0u);
  EXPECT_FALSE(route.ReadNavDataBase("/nonexistent"));
  EXPECT_EQ(std::string(route.GetErrorText()).rfind("CRouteManager::ReadNavDataBase\n", 0), 0u);
}

TEST_F(RouteManagerTest, BindingMarksEveryDisplayEntryEmptyAndOnlyActIsActive) {
  for (int plan : {RouteTestHost::kAct, RouteTestHost::kSec}) {
    const FmcSharedData& data = host_.Data(plan);
    // ASSERT rather than EXPECT, so one bad table stops the test at its first wrong entry instead
    // of reporting every one.
    for (const RouteDisplayEntry& e : data.RouteDisplay) ASSERT_EQ(e.WaypointId, -1);
    EXPECT_EQ(data.HistoryCount, 0);
    EXPECT_EQ(host_.Route(plan).GetNumberOfWayPoints(), 0);
    EXPECT_EQ(host_.Route(plan).GetWayPoint(0), nullptr);
    EXPECT_EQ(host_.Route(plan).GetStartDataBaseIndex(), -1);  // a fresh plan has no origin
  }
  EXPECT_TRUE(act().IsInterfaceActive());
  EXPECT_FALSE(sec().IsInterfaceActive());
  EXPECT_TRUE(sec().IsSecondaryPlan());
  EXPECT_EQ(act().GetPerformanceManager(), &host_.Performance(RouteTestHost::kAct));
}

// Binding to the same records a second time empties the plan but leaves the id counter running: A,
// B and C took 1 to 3, so D gets 4. ClearFlightPlan differs in that it restarts the counter.
TEST_F(RouteManagerTest, BindingAgainReleasesAPlanStillHeld) {
  for (const char* name : {"A", "B", "C"}) Append(act(), name, STANDARD_WAYPOINT, 50.0, 1.0);
  FmcSharedData& data = host_.Data(RouteTestHost::kAct);
  ASSERT_TRUE(act().InitialiseRouteManagement({&data, &host_.Perf(RouteTestHost::kAct)}));
  EXPECT_EQ(act().GetNumberOfWayPoints(), 0);
  EXPECT_EQ(act().GetWayPoint(0), nullptr);
  Append(act(), "D", STANDARD_WAYPOINT, 50.0, 1.0);
  EXPECT_EQ(act().GetWayPointUniqueId(0), 4);  // ids are not given twice
}

// The two plans number from different starts, 1 for the active and 257 for the secondary.
// GetNextUniqueId reports the id to be given next, 260 after three waypoints, without using it up.
TEST_F(RouteManagerTest, UniqueIdsStartPerPlanAndRestartAfterClearing) {
  for (const char* name : {"A", "B", "C"}) Append(sec(), name, STANDARD_WAYPOINT, 50.0, 1.0);
  EXPECT_EQ(sec().GetWayPointUniqueId(0), 257);
  EXPECT_EQ(sec().GetWayPointUniqueId(1), 258);
  EXPECT_EQ(sec().GetWayPointUniqueId(2), 259);
  EXPECT_EQ(sec().GetNextUniqueId(), 260);
  sec().ClearFlightPlan();
  Append(sec(), "D", STANDARD_WAYPOINT, 50.0, 1.0);
  EXPECT_EQ(sec().GetWayPointUniqueId(0), 257);
  for (const RouteDisplayEntry& e : host_.Data(RouteTestHost::kSec).RouteDisplay) ASSERT_EQ(e.WaypointId, -1);

  Append(act(), "E", STANDARD_WAYPOINT, 50.0, 1.0);
  EXPECT_EQ(act().GetWayPointUniqueId(0), 1);
}

TEST_F(RouteManagerTest, IdWrapSkipsZeroAndIdsStillInThePlan) {
  // Build a plan holding ids 1..3, then run the counter up to its wrap.
  for (const char* name : {"A", "B", "C"}) Append(act(), name, STANDARD_WAYPOINT, 50.0, 1.0);
  // A, B and C took ids 1 to 3, so the next is 4 and 65535 - 4 + 1 = 65532 rounds hand out 4 to
  // 65535. Each round deletes its T from slot 3 again, so the plan stays at three waypoints and
  // never fills up.
  for (int i = 0; i < 65535 - 4 + 1; ++i) {
    Append(act(), "T", STANDARD_WAYPOINT, 50.0, 1.0);
    act().DeleteThisWayPoint(act().GetWayPointUniqueId(3));
  }
  EXPECT_EQ(act().GetNextUniqueId(), 0);  // 65535 was the last one given
  Append(act(), "W", STANDARD_WAYPOINT, 50.0, 1.0);
  EXPECT_EQ(act().GetWayPointUniqueId(3), 4);  // 0 (present position), 1, 2 and 3 passed over
}

TEST_F(RouteManagerTest, SlotPrimitives) {
  CRouteManager& route = act();
  for (const char* name : {"S0", "S1", "S2", "S3"}) Append(route, name, STANDARD_WAYPOINT, 50.0, 1.0);
  CWayPoint* w0 = route.GetWayPoint(0);
  CWayPoint* w1 = route.GetWayPoint(1);
  CWayPoint* w2 = route.GetWayPoint(2);
  CWayPoint* w3 = route.GetWayPoint(3);

  // ShiftSlotsDown(2, 1): slot 1 is overwritten by slot 2's pointer, the top freed, count lowered.
  route.DeleteSlotWayPoint(1);
  // The deletion has to come first: the shift overwrites slot 1, and after that the table would no
  // longer hold the pointer to S1. The slots go from S0 S1 S2 S3 to S0 S2 S3.
  route.ShiftSlotsDown(2, 1);
  EXPECT_EQ(route.GetNumberOfWayPoints(), 3);
  EXPECT_EQ(route.GetWayPoint(1), w2);
  EXPECT_EQ(route.GetWayPoint(2), w3);
  // FROM and TO follow every primitive.
  EXPECT_EQ(route.GetDesiredTrack(), w0->GetCourse());
  (void)w1;

  // ShiftSlotsUp keeps the slot's own pointer until the caller stores a new one.
  route.ShiftSlotsUp(1);
  EXPECT_EQ(route.GetWayPoint(1), w2);
  // After the shift the slots hold S0 S2 S2 S3. The three stores turn that into S0 S3 S2 and an
  // empty slot 3, so no waypoint stays in two slots, and the count is still 3.
  route.SetSlot(1, w3);
  route.SetSlot(2, w2);
  route.SetSlot(3, nullptr);
  EXPECT_EQ(route.GetWayPoint(1), w3);

  // Slots outside 0..249 do nothing.
  route.SetSlot(250, w0);
  route.SetSlot(-1, w0);
  route.ShiftSlotsUp(250);
  route.ShiftSlotsDown(-1, 1);
  route.DeleteSlotWayPoint(250);
  EXPECT_EQ(route.GetNumberOfWayPoints(), 3);
  EXPECT_EQ(route.GetWayPoint(0), w0);
}

TEST_F(RouteManagerTest, ShiftSlotsUpAtTheTop) {
  CRouteManager& route = act();
  // Stack objects serve here because only pointers move. They must be out of the table before the
  // test body ends, since host_ outlives them.
  std::array<CWayPoint, 3> objects;
  route.SetSlot(247, &objects[0]);
  route.SetSlot(248, &objects[1]);
  route.SetSlot(249, &objects[2]);
  route.ShiftSlotsUp(248);  // nothing moves: 248 keeps its pointer, 249 untouched
  route.ShiftSlotsUp(249);
  route.ShiftSlotsUp(247);  // 247 moves into 248; 248's pointer is overwritten
  // The count is 0, so the slots are read back through a full-size plan view.
  for (int i = 0; i < 250; ++i) route.IncrementWayPointIndex();
  // 250 increments give 249: the index stops at the largest plan size instead of running past it.
  // Slots 0 to 248 can then be read.
  EXPECT_EQ(route.GetWayPointIndex(), 249);
  EXPECT_EQ(route.GetWayPoint(248), &objects[0]);
  EXPECT_EQ(route.GetWayPoint(247), &objects[0]);
  route.ClearSlots();  // leaves the member objects undeleted
  EXPECT_EQ(route.GetWayPointIndex(), 0);
}

TEST_F(RouteManagerTest, FullPlanFromTheBundledFixesRefusesAFurtherWaypoint) {
  CRouteManager& route = act();
  int inserted = 0;
  for (int32_t index = WayPointManager::FixId(0); inserted < 249; ++index) {
    // A refusal ends the loop early, and the count check after the loop then reports it.
    if (route.InsertWayPoint(route.GetNumberOfWayPoints(), index) < 0) break;
    ++inserted;
    // Keep only the fixes: a database insertion after slot 1 adds a discontinuity.
    const CWayPoint* last = route.GetWayPoint(route.GetNumberOfWayPoints() - 1);
    // Without this the discontinuities would use up slots meant for fixes. A fix put in slot 10
    // brings a discontinuity in slot 11; deleting it takes the count from 12 back to 11, and the
    // next fix goes into slot 11.
    if (last != nullptr && last->GetType() == DISC_WAYPOINT) route.DeleteWayPoint(route.GetNumberOfWayPoints() - 1);
  }
  ASSERT_EQ(route.GetNumberOfWayPoints(), 249);
  const CWayPoint* lastBefore = route.GetWayPoint(248);
  ASSERT_NE(lastBefore, nullptr);
  const uint16_t lastId = lastBefore->GetUniqueId();
  const uint16_t next = route.GetNextUniqueId();

  // Slot 5 lies in the middle, so accepting the insertion would have to move every later waypoint
  // up, slot 248 included.
  EXPECT_EQ(route.InsertWayPoint(5, WayPointManager::FixId(300)), -1);
  EXPECT_EQ(route.InsertDiscontinuity(5), -1);
  EXPECT_EQ(route.GetNumberOfWayPoints(), 249);
  EXPECT_EQ(route.GetWayPoint(248)->GetUniqueId(), lastId);  // never pushed out of the table
  EXPECT_EQ(route.GetNextUniqueId(), next);                 // no id spent on a refused insertion
}

TEST_F(RouteManagerTest, SpareWaypointStandsInOnceAndIsNeverDeleted) {
  CRouteManager& route = act();
  Append(route, "A", STANDARD_WAYPOINT, 50.0, 1.0);
  // Two failures are armed: the first makes B use the spare, the second meets C while the spare is
  // taken.
  RouteAllocationFailures(2);
  EXPECT_EQ(Append(route, "B", STANDARD_WAYPOINT, 50.0, 2.0), 2);
  EXPECT_EQ(route.GetWayPoint(1), route.GetSpareWayPoint());
  EXPECT_TRUE(route.IsSpareInUse());
  EXPECT_EQ(route.GetWayPointUniqueId(1), 2);  // the spare takes an id like any waypoint
  // A second failure while the spare stands in inserts nothing.
  EXPECT_EQ(Append(route, "C", STANDARD_WAYPOINT, 50.0, 3.0), -1);
  EXPECT_EQ(route.GetNumberOfWayPoints(), 2);
  // Deleting it frees it without a heap delete; it can stand in again.
  route.DeleteWayPoint(1);
  EXPECT_FALSE(route.IsSpareInUse());
  RouteAllocationFailures(1);
  EXPECT_EQ(Append(route, "D", STANDARD_WAYPOINT, 50.0, 4.0), 2);
  EXPECT_EQ(std::string(route.GetWayPoint(1)->GetName()), "D");
  route.ClearFlightPlan();
  EXPECT_FALSE(route.IsSpareInUse());
}

TEST_F(RouteManagerTest, InheritPreviousSlotByTypeOfThePredecessor) {
  CRouteManager& route = act();
  Append(route, "STD", STANDARD_WAYPOINT, 50.0, 1.0);
  Append(route, "X", STANDARD_WAYPOINT, 50.0, 2.0);
  CWayPoint* from = route.GetWayPoint(0);
  // The values are set after X is already in the plan, so only the explicit call below can carry
  // them over.
  from->SetTgtAlt(9000.0);
  from->SetStep(2, 11000.0);
  from->SetTgtVtas(230.0);
  from->SetWind(20.0, 270.0);
  // Slot 0 has no predecessor and slot 5 lies beyond the two waypoints, so both are refused.
  EXPECT_FALSE(route.InheritPreviousSlot(0));
  EXPECT_FALSE(route.InheritPreviousSlot(5));
  EXPECT_TRUE(route.InheritPreviousSlot(1));
  const CWayPoint* to = route.GetWayPoint(1);
  EXPECT_EQ(to->GetTgtAlt(), 9000.0);
  EXPECT_EQ(to->GetStepAlt(), from->GetStepAlt());
  EXPECT_EQ(to->GetTgtVtas(), from->GetTgtVtas());
  EXPECT_EQ(to->GetWindSpeed(), 20.0);

  route.ClearFlightPlan();
  Append(route, "SID", SID_WAYPOINT, 50.0, 1.0);
  Append(route, "Y", STANDARD_WAYPOINT, 50.0, 2.0);
  route.GetWayPoint(0)->SetTgtAlt(9000.0);
  // The result is true although the altitude is not taken from a SID predecessor: X's counterpart
  // Y keeps 0.0, not 9000.0. True therefore does not mean that the altitude was copied.
  EXPECT_TRUE(route.InheritPreviousSlot(1));
  EXPECT_EQ(route.GetWayPoint(1)->GetTgtAlt(), 0.0);
}

TEST_F(RouteManagerTest, DeletingAnUpdatableHoldClearsThePlansHoldFlags) {
  CRouteManager& route = act();
  Append(route, "A", STANDARD_WAYPOINT, 50.0, 1.0);
  Append(route, "HOLD", HOLD_WAYPOINT, 50.0, 2.0);
  route.GetWayPoint(1)->SetHoldPattern(hold_record{90.0, 60.0, 120.0, 50.0, 2.0, "HOLD"});
  // The flags are cleared for an updatable hold, so the test is pointless unless the pattern has
  // made it one.
  ASSERT_TRUE(route.GetWayPoint(1)->IsHoldUpdatable());
  HoldSteeringData& hold = host_.Data(RouteTestHost::kAct).HoldSteering;
  hold.InHold = hold.ExitRequested = hold.ExitNow = 1;
  route.DeleteWayPoint(1);
  EXPECT_EQ(hold.InHold, 0);
  EXPECT_EQ(hold.ExitRequested, 0);
  EXPECT_EQ(hold.ExitNow, 0);
}

TEST_F(RouteManagerTest, RouteChangeIsTakenOnlyWhileTheUpdateIsIdle) {
  CRouteManager& route = act();
  host_.BuildPlan(RouteTestHost::kAct, "EGLL", {}, "LFPG");
  // Takes any change that building the plan left pending, so the flag seen below comes from this
  // test alone.
  route.TakeRouteChangeIfIdle();
  route.SetRouteChange("Test", true);
  // Between slots: refused, flag kept.
  route.UpdateRouteManagement();
  ASSERT_FALSE(route.IsRouteUpdateIdle());
  EXPECT_FALSE(route.TakeRouteChangeIfIdle());
  EXPECT_TRUE(route.HasRouteChange());
  while (!route.IsRouteUpdateIdle()) route.UpdateRouteManagement();
  // Taking the change also clears it, so the second call finds nothing.
  EXPECT_TRUE(route.TakeRouteChangeIfIdle());
  EXPECT_FALSE(route.TakeRouteChangeIfIdle());
}

TEST_F(RouteManagerTest, DelayedRouteChangeRaisesOnTheExactTick) {
  CRouteManager& route = act();
  route.SetRouteChange("Clear", false);
  route.SetRouteChangeInFrames("Test", 100);
  for (int i = 0; i < 50; ++i) route.CountDownRouteChange();
  route.SetRouteChangeInFrames("Again", 100);  // restarts the count
  // The count restarted at 100 after 50 ticks, so 99 more leave it one short. Had the first count
  // gone on, the change would have been raised halfway through this loop.
  for (int i = 0; i < 99; ++i) route.CountDownRouteChange();
  EXPECT_FALSE(route.HasRouteChange());
  route.CountDownRouteChange();
  EXPECT_TRUE(route.HasRouteChange());
  route.SetRouteChange("Clear", false);
  // The delay fires once: after the flag is cleared, further ticks do not raise it again.
  for (int i = 0; i < 10; ++i) route.CountDownRouteChange();
  EXPECT_FALSE(route.HasRouteChange());
}

TEST_F(RouteManagerTest, RouteAndUserMessages) {
  CRouteManager& route = act();
  char buffer[23];
  EXPECT_FALSE(route.TakeRouteMessage(buffer, sizeof(buffer)));
  route.SetRouteMessage("CLK IS TAKEOFF TIME AND MORE");
  // With size 0 there is no room even for the terminator, so the message is kept. Size 1 holds
  // just the terminator, and that counts as taking it.
  EXPECT_FALSE(route.TakeRouteMessage(buffer, 0));  // left pending
  EXPECT_TRUE(route.TakeRouteMessage(buffer, 1));   // nothing useful, but taken
  EXPECT_STREQ(buffer, "");
  EXPECT_FALSE(route.TakeRouteMessage(buffer, sizeof(buffer)));
  route.SetRouteMessage("CLK IS TAKEOFF TIME AND MORE");
  EXPECT_TRUE(route.TakeRouteMessage(buffer, sizeof(buffer)));
  EXPECT_STREQ(buffer, "CLK IS TAKEOFF TIME AN");  // 22 characters kept

  route.SetUserMessage("Inserting Offset");
  EXPECT_STREQ(host_.UserMessage().Text, "Inserting Offset");
  EXPECT_EQ(host_.UserMessage().Pending, 1);
  // The manager reaches the message area through this pointer in the plan's record, so a null here
  // takes the area away from a bound manager.
  host_.Data(RouteTestHost::kAct).UserMessage = nullptr;
  route.SetUserMessage("ignored");  // no area: nothing happens
}

}  // namespace
