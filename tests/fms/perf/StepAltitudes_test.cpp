#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "navdb/CWayPoint.h"
#include "tests/support/RouteTestHost.h"

namespace {

constexpr double kNm = 1851.60413505;
const std::vector<std::string> kFixes = {"POKIT", "LUMBA", "HASTY", "GUBAR", "SOSUN", "MATID", "VAKSO"};

class StepAltitudesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.ok()) << host_.error();
    host_.BuildPlan(RouteTestHost::kAct, "EGLL", kFixes, "LFPG");
    PerformanceManagerLink link{&route(), &host_.Perf(RouteTestHost::kAct), &data()};
    ASSERT_TRUE(perf_.Initialise(&link));
    route().SetPerformanceManagerPtr(&perf_);
    perf_.SetCruiseAltitudeInUse(10000.0);
    data().InitialCruiseAltitude = 10000.0;
    for (int slot = 1; slot < route().GetNumberOfWayPoints(); ++slot) {
      CWayPoint* w = route().GetWayPoint(slot);
      if (w->GetType() == STANDARD_WAYPOINT) w->SetPhase(POF_CRUISE);
    }
  }
  FmcSharedData& data() { return host_.Data(RouteTestHost::kAct); }
  CRouteManager& route() { return host_.Route(RouteTestHost::kAct); }
  int SlotOf(const char* name) { return route().GetWayPointSlotByName(name); }
  void SetRow(int row, const char* reference, double distance, double altitude, bool descent = false) {
    StepEntry& entry = data().StepAltTable[row];
    entry.ReferenceWaypointId = route().GetWayPointUniqueId(SlotOf(reference));
    entry.Distance = distance;
    entry.Altitude = altitude;
    entry.Descent = descent;
    entry.StepWaypointId = -1;
  }

  RouteTestHost host_;
  CPerformanceManager perf_;
};

TEST_F(StepAltitudesTest, StepCloseToItsReferenceIsPlacedTwoNmAfterIt) {
  for (double entered : {1.0 * kNm, -1.0 * kNm}) {
    SetUp();  // a fresh plan for each entry
    SetRow(0, "LUMBA", entered, 11000.0);
    const int reference = SlotOf("LUMBA");
    const double cumulative = route().GetWayPoint(reference)->GetCumDistance();
    ASSERT_TRUE(perf_.InsertStep(0)) << entered;
    CWayPoint* step = route().GetWayPoint(reference + 1);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetType(), STEP_CLIMB_WAYPOINT);
    EXPECT_STREQ(step->GetName(), "S/C");
    EXPECT_EQ(data().StepAltTable[0].StepWaypointId, step->GetUniqueId());
    EXPECT_DOUBLE_EQ(step->GetStepStartAlt(), 11000.0);
    EXPECT_EQ(perf_.GetStepSlot(), reference);
    route().UpdateWholeRoute();
    EXPECT_NEAR(step->GetCumDistance() - cumulative, 2.0 * kNm, 30.0) << entered;
  }
}

TEST_F(StepAltitudesTest, PlacementRefusals) {
  // Rows outside 0..3 are refused.
  EXPECT_FALSE(perf_.EnterGeographicStep(4));
  EXPECT_FALSE(perf_.EnterGeographicStep(-1));
  // A reference at the start of the plan carries no distance.
  data().StepAltTable[0].ReferenceWaypointId = route().GetWayPointUniqueId(0);
  data().StepAltTable[0].Distance = 10.0 * kNm;
  EXPECT_FALSE(perf_.EnterGeographicStep(0));
  // A point before slot 1.
  SetRow(0, "POKIT", -1000.0 * kNm, 11000.0);
  EXPECT_FALSE(perf_.EnterGeographicStep(0));
  // After a SID, HOLD or END waypoint the route refuses with a user message;
  // after an XING or ETP it accepts.
  struct Case {
    int32_t type;
    bool accepted;
  };
  const Case cases[] = {{SID_WAYPOINT, false}, {HOLD_WAYPOINT, false}, {END_WAYPOINT, false},
                        {XING_WAYPOINT, true}, {ETP_WAYPOINT, true}};
  for (const Case& c : cases) {
    const int slot = SlotOf("HASTY");
    route().GetWayPoint(slot)->SetType(c.type);
    host_.UserMessage().Pending = 0;
    EXPECT_EQ(route().InsertGeograqphicStep(1, true, slot, 5.0 * kNm, 11000.0), c.accepted) << c.type;
    if (!c.accepted) {
      EXPECT_EQ(host_.UserMessage().Pending, 1);
      EXPECT_EQ(std::string(host_.UserMessage().Text).rfind(
                    "Sorry Cannot insert a step just infront of this type of waypoint : ", 0),
                0u);
    } else {
      CWayPoint* step = route().GetWayPoint(slot + 1);
      EXPECT_EQ(step->GetType(), STEP_CLIMB_WAYPOINT);
      route().DeleteThisWayPoint(step->GetUniqueId());
      route().UpdateWholeRoute();
    }
    route().GetWayPoint(slot)->SetType(STANDARD_WAYPOINT);
  }
}

TEST_F(StepAltitudesTest, TwoStepsDivideTheCruiseAndClearingGivesThePreviousAltitude) {
  SetRow(0, "LUMBA", 5.0 * kNm, 11000.0);
  ASSERT_TRUE(perf_.InsertStep(0));
  route().UpdateWholeRoute();
  SetRow(1, "SOSUN", 5.0 * kNm, 12000.0);
  ASSERT_TRUE(perf_.InsertStep(1));
  route().UpdateWholeRoute();
  SetRow(2, "MATID", 5.0 * kNm, 13000.0);
  ASSERT_TRUE(perf_.InsertStep(2));
  route().UpdateWholeRoute();
  EXPECT_EQ(route().GetWayPoint(SlotOf("HASTY"))->GetStepId(), 0);
  EXPECT_DOUBLE_EQ(route().GetWayPoint(SlotOf("GUBAR"))->GetStepAlt(), 11000.0);
  EXPECT_EQ(route().GetWayPoint(SlotOf("MATID"))->GetStepId(), 1);
  EXPECT_EQ(route().GetWayPoint(SlotOf("VAKSO"))->GetStepId(), 2);
  EXPECT_DOUBLE_EQ(route().GetWayPoint(SlotOf("VAKSO"))->GetStepAlt(), 13000.0);

  // Clearing row 1: its waypoints take row 0's altitude, and the step
  // waypoint of row 2 that altitude as its target and flight level.
  const int32_t row1Step = data().StepAltTable[1].StepWaypointId;
  perf_.ClearStep(1, 0.0, false);
  EXPECT_DOUBLE_EQ(route().GetWayPoint(SlotOf("MATID"))->GetStepAlt(), 11000.0);
  EXPECT_EQ(route().AcquireWayPoint(row1Step), nullptr);  // its S/C deleted
  CWayPoint* row2Step = route().AcquireWayPoint(data().StepAltTable[2].StepWaypointId);
  ASSERT_NE(row2Step, nullptr);
  EXPECT_DOUBLE_EQ(row2Step->GetTgtAlt(), 11000.0);
  EXPECT_DOUBLE_EQ(row2Step->GetEstAlt(), 11000.0);
  EXPECT_DOUBLE_EQ(route().GetWayPoint(SlotOf("VAKSO"))->GetStepAlt(), 13000.0);

  // Rows given as 5 and -1 are 3 and 0 for re-numbering.
  perf_.ReassignStep(-1, 5);
  perf_.ReassignStep(1, 2);
  EXPECT_EQ(route().GetWayPoint(SlotOf("VAKSO"))->GetStepId(), 1);
  EXPECT_DOUBLE_EQ(route().GetWayPoint(SlotOf("VAKSO"))->GetStepAlt(), 12000.0);
}

TEST_F(StepAltitudesTest, MovingAStepCancelsItBeforeItsNewPlace) {
  SetRow(0, "LUMBA", 5.0 * kNm, 11000.0);
  ASSERT_TRUE(perf_.InsertStep(0));
  route().UpdateWholeRoute();
  const int32_t oldStep = data().StepAltTable[0].StepWaypointId;
  ASSERT_EQ(route().GetWayPoint(SlotOf("HASTY"))->GetStepId(), 0);
  // Moved to 5 NM after GUBAR: HASTY and GUBAR are back at the cruise
  // altitude, SOSUN on takes the step.
  data().StepAltTable[0].ReferenceWaypointId = route().GetWayPointUniqueId(SlotOf("GUBAR"));
  perf_.MoveStep(0);
  EXPECT_EQ(route().AcquireWayPoint(oldStep), nullptr);
  const CWayPoint* moved = route().AcquireWayPoint(data().StepAltTable[0].StepWaypointId);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(route().GetWayPointSlot(moved->GetUniqueId()), SlotOf("GUBAR") + 1);
  EXPECT_EQ(route().GetWayPoint(SlotOf("HASTY"))->GetStepId(), -1);
  EXPECT_EQ(route().GetWayPoint(SlotOf("GUBAR"))->GetStepId(), -1);
  EXPECT_EQ(route().GetWayPoint(SlotOf("SOSUN"))->GetStepId(), 0);
  EXPECT_DOUBLE_EQ(route().GetWayPoint(SlotOf("SOSUN"))->GetStepAlt(), 11000.0);
  // A place that cannot be found (a reference at the start of the plan)
  // deletes the old step point and places none; the cruise keeps the step.
  route().UpdateWholeRoute();
  const int32_t placed = data().StepAltTable[0].StepWaypointId;
  data().StepAltTable[0].ReferenceWaypointId = route().GetWayPointUniqueId(0);
  perf_.MoveStep(-1);  // row -1 is row 0
  EXPECT_EQ(route().AcquireWayPoint(placed), nullptr);
  for (int slot = 0; slot < route().GetNumberOfWayPoints(); ++slot) {
    const CWayPoint* w = route().GetWayPoint(slot);
    if (w != nullptr) {
      EXPECT_NE(w->GetType(), STEP_CLIMB_WAYPOINT) << slot;
    }
  }
  EXPECT_EQ(route().GetWayPoint(SlotOf("SOSUN"))->GetStepId(), 0);
  EXPECT_DOUBLE_EQ(route().GetWayPoint(SlotOf("SOSUN"))->GetStepAlt(), 11000.0);
}

TEST_F(StepAltitudesTest, FailedSequencedStepRestoresRowZeroWithoutDeletingWaypoints) {
  SetRow(0, "LUMBA", 5.0 * kNm, 11000.0);
  ASSERT_TRUE(perf_.InsertStep(0));
  const int count = route().GetNumberOfWayPoints();
  perf_.ClearStep(0, 9500.0, true);
  EXPECT_EQ(route().GetNumberOfWayPoints(), count);
  CWayPoint* hasty = route().GetWayPoint(SlotOf("HASTY"));
  EXPECT_EQ(hasty->GetStepId(), -1);
  EXPECT_DOUBLE_EQ(hasty->GetTgtAlt(), 9500.0);
  EXPECT_DOUBLE_EQ(hasty->GetEstAlt(), 9500.0);
}

TEST_F(StepAltitudesTest, SequencedStepCountsAsTakenWithin20Metres) {
  // The SEC plan's route manager is not activated at start-up.
  CRouteManager& sec = host_.Route(RouteTestHost::kSec);
  FmcSharedData& secData = host_.Data(RouteTestHost::kSec);
  ASSERT_FALSE(sec.IsInterfaceActive());
  FakeRoutePerformance& fake = host_.Performance(RouteTestHost::kSec);
  secData.Input.FcuAltitude = 350;  // FL350
  const double fcu = 35000.0 * 0.3048000000012192;
  struct Case {
    int32_t type;
    double stepAltitude;
    bool deleted;
  };
  const Case cases[] = {{STEP_CLIMB_WAYPOINT, fcu + 20.0, false}, {STEP_CLIMB_WAYPOINT, fcu + 30.0, true},
                        {STEP_DESCENT_WAYPOINT, fcu - 20.0, false}, {STEP_DESCENT_WAYPOINT, fcu - 30.0, true},
                        {STEP_CLIMB_WAYPOINT, fcu - 500.0, false}};
  CWayPoint step;
  for (const Case& c : cases) {
    step.SetType(c.type);
    step.SetStepData(2, c.stepAltitude);
    step.SetTgtAlt(9000.0);
    fake.clearStepCalls = 0;
    secData.StepDeletedFlag = false;
    sec.CheckSequencedStep(&step);
    EXPECT_EQ(fake.clearStepCalls, c.deleted ? 1 : 0) << c.type << " " << c.stepAltitude - fcu;
    EXPECT_EQ(secData.StepDeletedFlag, c.deleted);
    if (c.deleted) {
      EXPECT_EQ(fake.lastRow, 0);  // row 0 whatever the step's row
      EXPECT_DOUBLE_EQ(fake.lastAltitude, 9000.0);
      EXPECT_TRUE(fake.lastFailed);
    }
  }
  // With the interface active a sequenced step is never cleared.
  sec.Activate();
  step.SetType(STEP_CLIMB_WAYPOINT);
  step.SetStepData(0, fcu + 500.0);
  fake.clearStepCalls = 0;
  sec.CheckSequencedStep(&step);
  EXPECT_EQ(fake.clearStepCalls, 0);
  sec.CheckSequencedStep(nullptr);  // logged, nothing else
}

TEST_F(StepAltitudesTest, RefreshStepIdsRecordsTheFirstFourAndStepDescentIsSeen) {
  EXPECT_FALSE(route().HasStepDescent());
  const char* references[] = {"POKIT", "LUMBA", "HASTY", "GUBAR", "SOSUN"};
  for (int i = 0; i < 5; ++i) {
    const int slot = SlotOf(references[i]);
    ASSERT_TRUE(route().InsertGeograqphicStep(i, i != 4, slot, 3.0 * kNm, 11000.0 + i * 100.0)) << i;
    route().UpdateWholeRoute();
  }
  EXPECT_TRUE(route().HasStepDescent());
  for (StepEntry& entry : data().StepAltTable) entry.StepWaypointId = -1;
  route().RefreshStepIds();
  int row = 0;
  for (int slot = 0; slot < route().GetNumberOfWayPoints() && row < 4; ++slot) {
    CWayPoint* w = route().GetWayPoint(slot);
    if (w->GetType() == STEP_CLIMB_WAYPOINT || w->GetType() == STEP_DESCENT_WAYPOINT) {
      EXPECT_EQ(data().StepAltTable[row].StepWaypointId, w->GetUniqueId()) << row;
      ++row;
    }
  }
  EXPECT_EQ(row, 4);
}

}  // namespace
