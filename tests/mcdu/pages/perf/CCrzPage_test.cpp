// PERF CRZ page: its three cases (outside CRUISE, CRUISE with and without a
// step), the PRESEL, the STEP ALTS prompt, the approach-phase handshake and
// the secondary page.
#include <gtest/gtest.h>

#include "fms/route/CRouteManager.h"
#include "mcdu/pages/perf/CCrzPage.h"
#include "navdb/CWayPoint.h"
#include "tests/mcdu/pages/perf/PerfPhasePageFixture.h"

namespace {

using perf_test::Attribute;
using perf_test::ExpectLines;

class CrzPageTest : public perf_test::PhasePageTest<CCrzPage> {
 protected:
  void SetUp() override {
    SetOwnIds(FMC_CRZ_PAGE, FMC_SEC_CRZ_PAGE);
    PhasePageTest::SetUp();
    driver().Host().BuildPlan(RouteTestHost::kAct, "EGLL", {"KOPUL", "BIBAX", "LAMSO"}, "LFPG");
    Data().ManagedCruiseMach = 0.80;
    destination_ = driver().Host().Route(RouteTestHost::kAct).GetDestinationWayPoint();
    ASSERT_NE(destination_, nullptr);
    destination_->SetEta(0);  // not predicted yet: dashes
  }
  CWayPoint* destination_ = nullptr;
  CWayPoint* StepPoint() {
    CRouteManager& route = driver().Host().Route(RouteTestHost::kAct);
    CWayPoint* point = route.GetWayPoint(2);
    if (point == nullptr) return nullptr;
    StepEntry& step = Data().StepAltTable[0];
    step.LevelSet = true;
    step.StepWaypointId = point->GetUniqueId();
    std::snprintf(step.LevelText, sizeof(step.LevelText), "FL370");
    point->SetEta(10 * 3600 + 30 * 60);
    point->SetDistToGo(150.0 * 1851.60413505);
    return point;
  }
};

TEST_F(CrzPageTest, ScreenOutsideCruise) {
  Step();
  ExpectLines(driver().Lines(),
              {"           CRZ          ", "ACT MODE   UTC DEST EFOB", "SELECTED  -----      0.0",
               "CI                      ", "@@@                     ", "MANAGED                 ",
               " .80                    ", " PRESEL   DES CABIN RATE", "*[ ]           -350FT/MN",
               "                        ", "              STEP ALTS>", "PREV               NEXT ",
               "<PHASE            PHASE>"},
              "preflight");
  EXPECT_EQ(Attribute(driver(), 8, 15), 'C');  // cabin rate cyan large
  EXPECT_EQ(Attribute(driver(), 8, 19), 'w');  // FT/MN small
  EXPECT_EQ(Attribute(driver(), 2, 10), 'G');  // destination time green
  EXPECT_EQ(Press(LSK_L06), FMC_CLIMB_PAGE);
  EXPECT_EQ(Press(LSK_R06), FMC_DES_PAGE);
  EXPECT_EQ(Press(LSK_R05), FMC_STEP_ALTS_PAGE);
}

TEST_F(CrzPageTest, CruiseWithoutAndWithAStep) {
  Data().Input.FmgsPhase = FMS_POF_CRUISE;
  Step();
  EXPECT_EQ(Line(7), "          DES CABIN RATE");
  EXPECT_EQ(Line(8), "               -350FT/MN");
  EXPECT_EQ(Line(11), "ACTIVATE           NEXT ");
  EXPECT_EQ(Line(12), "{APPR PHASE       PHASE>");
  EXPECT_EQ(Attribute(driver(), 0, 11), 'g');

  ASSERT_NE(StepPoint(), nullptr);
  ASSERT_TRUE(page_->IsStepActive());
  destination_->SetEta(11 * 3600 + 5 * 60);
  Step();
  ExpectLines(driver().Lines(),
              {"           CRZ          ", "ACT MODE   UTC DEST EFOB", "SELECTED  11:05      0.0",
               "CI             AT BIBAX ", "@@@        STEP TO FL370", "MANAGED     UTC    DIST ",
               " .80        10:30  150  ", "          DES CABIN RATE", "               -350FT/MN",
               "                        ", "              STEP ALTS>", "PREV               NEXT ",
               "<PHASE            PHASE>"},
              "cruise with a step");
  EXPECT_EQ(Attribute(driver(), 3, 18), 'c');
  EXPECT_EQ(Attribute(driver(), 4, 11), 'w');
  EXPECT_EQ(Attribute(driver(), 6, 12), 'g');
  EXPECT_EQ(Press(LSK_L06), FMC_CLIMB_PAGE);  // no activation with a step
  EXPECT_FALSE(page_->IsConfirmationPending());
}

TEST_F(CrzPageTest, PreselBeforeCruiseAndTheStarredManagedSpeed) {
  Press(LSK_L04, ".82");
  EXPECT_EQ(Data().CrzPresel.Integer, 820);
  EXPECT_EQ(Line(8).substr(0, 4), ".82 ");
  EXPECT_EQ(Line(6).substr(0, 4), "*.80");
  Press(LSK_L03);
  EXPECT_FALSE(Data().CrzPresel.Entered);
  Press(LSK_L04, "300");
  EXPECT_EQ(Data().CrzPresel.Integer, 300);
  page_->ClearPresel();
  EXPECT_FALSE(Data().CrzPresel.Entered);
  for (int32_t phase : {4, 6, 7}) {
    Data().Input.FmgsPhase = phase;
    Press(LSK_L04, "280");
    EXPECT_FALSE(Data().CrzPresel.Entered) << phase;
  }
  // No limit on the cost index here.
  Data().Input.FmgsPhase = FMS_POF_PREFLIGHT;
  Press(LSK_L02, "1500");
  EXPECT_EQ(Data().COST_IDX.Integer, 1500);
}

TEST_F(CrzPageTest, ApproachPhaseHandshakeAndHandOver) {
  Data().Input.FmgsPhase = FMS_POF_CRUISE;
  EXPECT_EQ(Press(LSK_L06), FMC_CRZ_PAGE);
  EXPECT_EQ(Line(12), "*CONFIRM APPR PHASE     ");
  EXPECT_EQ(Press(LSK_R06), FMC_CRZ_PAGE);
  EXPECT_EQ(Press(LSK_L06), FMC_APP_PAGE);
  EXPECT_TRUE(Data().ApproachPhaseRequest);
  Data().ApproachPhaseRequest = false;
  Press(LSK_L06);
  Enter(FMC_DES_PAGE);
  Step();
  EXPECT_FALSE(page_->IsConfirmationPending());
  Data().Input.FmgsPhase = FMS_POF_DESCENT;
  EXPECT_EQ(Step(), FMC_DES_PAGE);
}

TEST_F(CrzPageTest, SecondaryPage) {
  FmcSharedData& data = Data(RouteTestHost::kSec);
  data.Input.FmgsPhase = FMS_POF_CRUISE;
  const auto active = perf_test::Image(Data(RouteTestHost::kAct));
  EXPECT_EQ(Press(LSK_L06, "", true), FMC_SEC_CRZ_PAGE);
  EXPECT_EQ(Press(LSK_L06, "", true), FMC_SEC_CRZ_PAGE);
  EXPECT_FALSE(data.ApproachPhaseRequest);
  EXPECT_EQ(Line(0), "         SEC CRZ        ");
  EXPECT_EQ(Line(7), "                        ");  // no cabin rate
  EXPECT_EQ(Press(LSK_R05, "", true), FMC_SEC_STEP_ALTS_PAGE);
  EXPECT_EQ(Press(LSK_R06, "", true), FMC_SEC_DES_PAGE);
  data.Input.FmgsPhase = FMS_POF_PREFLIGHT;
  Press(LSK_L04, "250", true);
  EXPECT_EQ(data.CrzPresel.Integer, 250);
  EXPECT_EQ(Press(LSK_L06, "", true), FMC_SEC_CLIMB_PAGE);
  EXPECT_EQ(perf_test::Image(Data(RouteTestHost::kAct)), active);
}

}  // namespace
