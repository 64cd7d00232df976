// SEC INDEX (37) through the headless MCDU driver: the prompts by the
// secondary plan's completeness, COPY ACTIVE, DELETE SEC and ACTIVATE SEC
// with the waypoint ids the copied record holds.
#include "mcdu/pages/fplan/CSecondaryTopPage.h"
#include "tests/mcdu/pages/fplan/RouteFilesPageTest.h"

namespace {

class SecondaryTopPageTest : public RouteFilesPageTest {
 protected:
  void SetUp() override {
    RouteFilesPageTest::SetUp();
    BuildFixturePlan(kAct);
    // The secondary plan has held waypoints before, so its copies get ids
    // the active plan does not use.
    BuildFixturePlan(kSec);
    Route(kSec).ClearFlightPlan();
    Data(kAct).UserMessage = &actMessage_;
    Data(kSec).UserMessage = &secMessage_;
    MarkComplete(kAct);
    // Managed lateral guidance (NAV): ACTIVATE SEC is offered only while the
    // active plan's TO waypoint is the one the ND shows.
    driver_.Shared().GuidanceMode = 5;
  }
  void MarkComplete(int plan) {
    SetFromTo("EGLL/LFPG", plan);
    Data(plan).FLVL.Entered = true;
    Data(plan).COST_IDX.Entered = true;
    Data(plan).COST_IDX.Integer = 45;
    Data(plan).ZFW.Entered = true;
  }
  std::vector<int32_t> PlanIds(int plan) {
    std::vector<int32_t> ids;
    for (int slot = 0; slot < Route(plan).GetNumberOfWayPoints(); ++slot) ids.push_back(Route(plan).GetWayPointUniqueId(slot));
    return ids;
  }
  UserMessageArea actMessage_{};
  UserMessageArea secMessage_{};
};

TEST_F(SecondaryTopPageTest, IncompletePlanOffersCopyAndInit) {
  Open(FMC_2NDTOP_PAGE);
  ExpectScreen({"        SEC INDEX", "", "<-COPY ACTIVE      INIT>", "", "<SEC F-PLN", "", "", "", "", "", "", "", "", ""});
  EXPECT_EQ(Attributes(2), "CCCCCCCCCCCCCWWWWWWWWWWW");
  driver_.Press("3L");
  driver_.Press("2R");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_2NDTOP_PAGE);
  driver_.Press("1R");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_SEC_INIT_PAGE);
  Open(FMC_2NDTOP_PAGE);
  driver_.Press("2L");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_SEC_FPLAN_PAGE);
}

TEST_F(SecondaryTopPageTest, WaypointsWithoutCostIndexAreNotComplete) {
  BuildFixturePlan(kSec);
  MarkComplete(kSec);
  Data(kSec).COST_IDX.Entered = false;
  Open(FMC_2NDTOP_PAGE);
  EXPECT_EQ(Line(2), Pad("<-COPY ACTIVE      INIT>"));
  EXPECT_EQ(Line(6), Pad(""));
}

TEST_F(SecondaryTopPageTest, CopyActiveCopiesSlotsRecordAndIds) {
  const std::vector<int32_t> actIds = PlanIds(kAct);
  ASSERT_EQ(actIds.size(), 7u);
  Data(kAct).Rta.WaypointId = actIds[2];
  Data(kAct).StepAltTable[0].StepWaypointId = actIds[3];
  Data(kAct).StepAltTable[1].ReferenceWaypointId = 54321;  // no waypoint of the plan
  Data(kAct).FixInfo[0].RadialRecord[1].LegStartId = actIds[1];
  Data(kAct).FixInfo[1].AbeamLegStartId = actIds[2];
  Data(kAct).NewDestination.DiscontinuityId = actIds[4];

  Open(FMC_2NDTOP_PAGE);
  driver_.Press("1L", 8);
  EXPECT_EQ(PlanNames(kSec), PlanNames(kAct));
  const std::vector<int32_t> secIds = PlanIds(kSec);
  ASSERT_EQ(secIds.size(), actIds.size());
  for (size_t slot = 0; slot < secIds.size(); ++slot) {
    EXPECT_NE(secIds[slot], actIds[slot]) << slot;
    EXPECT_EQ(Route(kSec).GetWayPoint(static_cast<int>(slot))->GetType(), Route(kAct).GetWayPoint(static_cast<int>(slot))->GetType());
  }
  const FmcSharedData& sec = Data(kSec);
  EXPECT_EQ(sec.Rta.WaypointId, secIds[2]);
  EXPECT_EQ(sec.StepAltTable[0].StepWaypointId, secIds[3]);
  EXPECT_EQ(sec.StepAltTable[1].ReferenceWaypointId, -1);
  EXPECT_EQ(sec.FixInfo[0].RadialRecord[1].LegStartId, secIds[1]);
  EXPECT_EQ(sec.FixInfo[1].AbeamLegStartId, secIds[2]);
  EXPECT_EQ(sec.NewDestination.DiscontinuityId, secIds[4]);
  EXPECT_EQ(sec.COST_IDX.Integer, 45);
  // The whole record, bindings included.
  EXPECT_EQ(sec.UserMessage, &actMessage_);
  // The active record keeps its own ids.
  EXPECT_EQ(Data(kAct).Rta.WaypointId, actIds[2]);

  driver_.Tick();
  // The ND streams the active plan's TO waypoint: in NAV that is a match.
  ExpectScreen({"        SEC INDEX", "", "<-COPY ACTIVE", "", "<SEC F-PLN         PERF>", "", "<-DELETE SEC", "", "*ACTIVATE SEC",
                "", "", "", "", ""});
  driver_.Shared().GuidanceMode = 0;  // outside NAV the executive reports a match
  driver_.Tick();                      // at the end of the tick, for the next one
  driver_.Tick();
  EXPECT_EQ(Line(8), Pad("*ACTIVATE SEC"));
  EXPECT_EQ(Attributes(8), "AAAAAAAAAAAAAWWWWWWWWWWW");
  // 2R opens SEC PERF, which shows the secondary page of the phase: SEC
  // TAKE OFF before take-off.
  driver_.Press("2R");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_SEC_TO_PAGE);
}

TEST_F(SecondaryTopPageTest, CopyOfAnEmptyActivePlanLeavesAnEmptySecondary) {
  Route(kAct).ClearFlightPlan();
  BuildFixturePlan(kSec);
  Open(FMC_2NDTOP_PAGE);
  driver_.Press("1L");
  EXPECT_EQ(Route(kSec).GetNumberOfWayPoints(), 0);
  EXPECT_EQ(Line(2), Pad("<-COPY ACTIVE      INIT>"));
}

TEST_F(SecondaryTopPageTest, DeleteSecondaryKeepsBindingsAndDefaultAltitudes) {
  BuildFixturePlan(kSec);
  MarkComplete(kSec);
  Data(kSec).ThrRedAltitude = 800.0;
  std::FILE* const trace = reinterpret_cast<std::FILE*>(&secMessage_);  // any distinct pointer
  Data(kSec).TraceFile = trace;
  Open(FMC_2NDTOP_PAGE);
  driver_.Press("3L");
  EXPECT_EQ(Route(kSec).GetNumberOfWayPoints(), 0);
  EXPECT_FALSE(Data(kSec).FROM.Entered);
  EXPECT_FALSE(Data(kSec).COST_IDX.Entered);
  EXPECT_EQ(Data(kSec).UserMessage, &secMessage_);
  EXPECT_EQ(Data(kSec).TraceFile, trace);
  Data(kSec).TraceFile = nullptr;
  EXPECT_DOUBLE_EQ(Data(kSec).ThrRedAltitude, 457.2);
  EXPECT_DOUBLE_EQ(Data(kSec).AccAltitude, 457.2);
  EXPECT_DOUBLE_EQ(Data(kSec).EngOutAccAltitude, 457.2);
  EXPECT_EQ(Line(2), Pad("<-COPY ACTIVE      INIT>"));
  // The active plan is untouched.
  EXPECT_EQ(Route(kAct).GetNumberOfWayPoints(), 7);
}

TEST_F(SecondaryTopPageTest, ActivateSecondaryOnlyWithTheMatchFlag) {
  Open(FMC_2NDTOP_PAGE);
  driver_.Press("1L");
  // An active plan without a TO waypoint: in NAV the executive finds no match.
  Route(kAct).ClearFlightPlan();
  driver_.Tick();
  // The secondary plan diverges: its own cost index and RTA waypoint.
  Data(kSec).COST_IDX.Integer = 80;
  const std::vector<int32_t> secIds = PlanIds(kSec);
  Data(kSec).Rta.WaypointId = secIds[3];
  Data(kSec).StepAltTable[0].ReferenceWaypointId = secIds[1];
  driver_.Press("4L");
  EXPECT_EQ(Data(kAct).COST_IDX.Integer, 45);

  driver_.Shared().GuidanceMode = 0;  // outside NAV the executive reports a match
  driver_.Tick();                      // at the end of the tick, for the next one
  driver_.Tick();
  driver_.Press("4L");
  EXPECT_EQ(Data(kAct).COST_IDX.Integer, 80);
  EXPECT_EQ(PlanNames(kAct), PlanNames(kSec));
  const std::vector<int32_t> actIds = PlanIds(kAct);
  EXPECT_EQ(Data(kAct).Rta.WaypointId, actIds[3]);
  EXPECT_EQ(Data(kAct).StepAltTable[0].ReferenceWaypointId, actIds[1]);
  EXPECT_NE(actIds[3], secIds[3]);
  // The secondary plan stays as it was.
  EXPECT_EQ(PlanIds(kSec), secIds);
  EXPECT_EQ(Data(kSec).Rta.WaypointId, secIds[3]);
}

}  // namespace
