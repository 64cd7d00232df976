// COPY ACTIVE and ACTIVATE SEC on the route side: the copied record names the
// copies (ETP, its references, the fix-to-hold link), the hold steering and
// the pilot's ETP cut stay the target plan's own, and a plan activated from
// SEC takes a NEW DEST without losing its destination.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fms/route/CRouteManager.h"
#include "tests/support/RouteTestHost.h"

namespace {

constexpr int kAct = RouteTestHost::kAct;
constexpr int kSec = RouteTestHost::kSec;
constexpr double kKnot = 0.5144456333854638;

class RoutePlanCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.ok()) << host_.error();
    RouteTestAircraft a;
    a.latitude = 51.4775;
    a.longitude = -0.4614;
    a.groundSpeed = 120.0f;
    a.phase = FMS_POF_PREFLIGHT;
    a.clock = 36000;
    host_.SetAircraft(a);
    // The active plan has held waypoints before, so the ids of a copy into
    // either plan differ from the source's.
    host_.BuildPlan(kAct, "EGLL", {"HARDY", "BANVA"}, "LFPG");
    host_.Route(kAct).ClearFlightPlan();
    BuildSecondary();
  }
  // EGLL HARDY BANVA ABNUR LFPG with a hold at ABNUR, an ETP between HARDY
  // and LFPG and a pilot's message in the hold steering of SEC.
  void BuildSecondary() {
    host_.BuildPlan(kSec, "EGLL", {"HARDY", "BANVA", "ABNUR"}, "LFPG");
    CRouteManager& sec = host_.Route(kSec);
    host_.Data(kSec).DestinationIndex = sec.GetAirportManager().SearchAirport("LFPG");
    for (int slot = 0; slot < sec.GetNumberOfWayPoints(); ++slot) sec.GetWayPoint(slot)->SetTgtVtas(250.0 * kKnot);
    CWayPoint* abnur = sec.GetWayPoint(sec.GetWayPointSlotByName("ABNUR"));
    abnur->SetTgtAlt(4267.2);
    sec.InsertHoldWayPoint(abnur->GetUniqueId());
    sec.UpdateWholeRoute();
    sec.UpdateWholeRoute();
    sec.SetReferenceWaypoint("HARDY", 0);
    sec.SetReferenceWaypoint("LFPG", 1);
    ASSERT_TRUE(sec.ComputeEpt());
    host_.Data(kSec).HoldSteering.InHold = 1;
    host_.Data(kSec).HoldSteering.Circuits = 3;
    host_.Data(kSec).Etp.EtpCut = true;
  }
  // The name of the waypoint an id names in a plan, "" for none.
  std::string NameOf(int plan, int32_t id) {
    CWayPoint* w = host_.Route(plan).AcquireWayPoint(id);
    return w != nullptr ? w->GetName() : "";
  }
  // The fix a hold was inserted in front of: the waypoint after the hold.
  int HoldFixSlot(int plan) {
    CRouteManager& route = host_.Route(plan);
    for (int i = 0; i + 1 < route.GetNumberOfWayPoints(); ++i)
      if (route.GetWayPoint(i)->GetType() == TEMP_HOLD_WAYPOINT) return i + 1;
    return -1;
  }
  int CountEtps(int plan) {
    int n = 0;
    for (int i = 0; i < host_.Route(plan).GetNumberOfWayPoints(); ++i) n += host_.Route(plan).GetWayPoint(i)->GetType() == ETP_WAYPOINT;
    return n;
  }
  std::string Names(int plan) {
    std::string s;
    for (int i = 0; i < host_.Route(plan).GetNumberOfWayPoints(); ++i)
      s += std::string(host_.Route(plan).GetWayPoint(i)->GetName()) + " ";
    return s;
  }
  void Activate() {  // ACTIVATE SEC: the active plan cleared, then the copy
    host_.Route(kAct).ClearFlightPlan();
    host_.Route(kAct).CopyPlanFrom(host_.Route(kSec), host_.Data(kSec), host_.Data(kAct));
  }
  RouteTestHost host_;
};

TEST_F(RoutePlanCopyTest, TheCopiedRecordNamesTheCopiesOfTheEtpItsReferencesAndTheHold) {
  const FmcSharedData& sec = host_.Data(kSec);
  ASSERT_EQ(NameOf(kSec, sec.Etp.EtpUniqueId), "(ETP)");
  ASSERT_EQ(NameOf(kSec, sec.EtpReferences[0].UniqueId), "HARDY");
  CWayPoint* secFix = host_.Route(kSec).GetWayPoint(HoldFixSlot(kSec));
  ASSERT_EQ(secFix->GetType(), STANDARD_WAYPOINT);
  ASSERT_EQ(host_.Route(kSec).AcquireWayPoint(secFix->GetAssociatedHoldId())->GetType(), TEMP_HOLD_WAYPOINT);

  Activate();
  const FmcSharedData& act = host_.Data(kAct);
  CRouteManager& route = host_.Route(kAct);
  ASSERT_EQ(Names(kAct), Names(kSec));
  // Every id the record holds names the copy, not whatever has the source's id.
  EXPECT_NE(act.Etp.EtpUniqueId, sec.Etp.EtpUniqueId);
  ASSERT_NE(route.AcquireWayPoint(act.Etp.EtpUniqueId), nullptr);
  EXPECT_EQ(route.AcquireWayPoint(act.Etp.EtpUniqueId)->GetType(), ETP_WAYPOINT);
  EXPECT_EQ(NameOf(kAct, act.EtpReferences[0].UniqueId), "HARDY");
  EXPECT_NE(act.EtpReferences[0].UniqueId, sec.EtpReferences[0].UniqueId);
  EXPECT_EQ(NameOf(kAct, act.EtpReferences[1].UniqueId), "LFPG");
  EXPECT_NE(act.EtpReferences[1].UniqueId, sec.EtpReferences[1].UniqueId);
  // The fix after the hold names the hold's copy.
  const int fixSlot = HoldFixSlot(kAct);
  ASSERT_GT(fixSlot, 0);
  CWayPoint* fix = route.GetWayPoint(fixSlot);
  ASSERT_NE(route.AcquireWayPoint(fix->GetAssociatedHoldId()), nullptr);
  EXPECT_EQ(route.GetWayPointSlot(fix->GetAssociatedHoldId()), fixSlot - 1);
  EXPECT_EQ(route.AcquireWayPoint(fix->GetAssociatedHoldId())->GetType(), TEMP_HOLD_WAYPOINT);
  // The hold steering and the pilot's ETP cut stay the active plan's (cleared).
  EXPECT_EQ(act.HoldSteering.InHold, 0);
  EXPECT_EQ(act.HoldSteering.Circuits, 0);
  EXPECT_FALSE(act.Etp.EtpCut);
  // A constraint on the copied fix reaches the copied hold.
  route.SetTgtAltConstraint(fixSlot, 3048.0, false, false);
  EXPECT_DOUBLE_EQ(route.GetWayPoint(fixSlot - 1)->GetTgtAlt(), 3048.0);
}

TEST_F(RoutePlanCopyTest, PlanCopiedBothWaysTakesANewDestination) {
  // SEC to ACT (ACTIVATE SEC), back to SEC (COPY ACTIVE) and to ACT again:
  // each copy renumbers the waypoints, so an id carried over unchanged names
  // another waypoint of the plan or none.
  Activate();
  host_.Route(kSec).ClearFlightPlan();
  host_.Route(kSec).CopyPlanFrom(host_.Route(kAct), host_.Data(kAct), host_.Data(kSec));
  Activate();
  CRouteManager& route = host_.Route(kAct);
  FmcSharedData& act = host_.Data(kAct);
  ASSERT_EQ(Names(kAct), Names(kSec));
  ASSERT_EQ(CountEtps(kAct), 1);
  // NEW DEST EGKK after the ETP, as the lateral revision asks it: the old ETP
  // goes with the old destination, the new destination stays.
  NewDestinationBlock& block = act.NewDestination;
  block.AirportIndex = route.GetAirportManager().SearchAirport("EGKK");
  ASSERT_GE(block.AirportIndex, 0);
  std::memcpy(block.NewDestIdent, "EGKK", 5);
  block.Latitude = 51.148;
  block.Longitude = -0.19;
  block.NewDestPending = block.NewDestRequest = 1;
  for (int slot = 0; slot < route.GetNumberOfWayPoints(); ++slot)
    if (route.GetWayPoint(slot)->GetType() == ETP_WAYPOINT) block.NewDestSlot = slot + 1;
  route.InsertNewDestination();
  const int destination = route.GetDestinationSlot();
  ASSERT_GE(destination, 0) << Names(kAct);
  EXPECT_STREQ(route.GetWayPoint(destination)->GetName(), "EGKK");
  EXPECT_EQ(route.GetWayPoint(destination)->GetType(), END_WAYPOINT);
  EXPECT_EQ(route.GetWayPoint(destination + 1)->GetType(), END_OF_ROUTE_WAYPOINT) << Names(kAct);
  EXPECT_EQ(CountEtps(kAct), 0) << Names(kAct);
}

}  // namespace
