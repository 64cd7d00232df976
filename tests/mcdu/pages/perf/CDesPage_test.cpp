// PERF DES page: screens in and outside DESCENT, the descent speed entry
// (a CAS below 400 taken to a Mach at the T/D altitude, an accepted Mach
// .40 kept as a Mach), the cost index with its saved value, PRED TO, the
// hand-overs and the secondary page.
#include <gtest/gtest.h>

#include <cmath>

#include "fms/perf/CPerformanceManager.h"
#include "lib/Units.h"
#include "mcdu/pages/perf/CDesPage.h"
#include "tests/mcdu/pages/perf/PerfPhasePageFixture.h"

namespace {

using perf_test::Attribute;
using perf_test::ExpectLines;

constexpr double kFoot = 0.3048;

// Standard atmosphere below 11 km: the Mach of a CAS at an altitude.
double MachOfCas(double casMetresPerSecond, double altitude) {
  const double temperature = 288.15 - 0.0065 * altitude;
  const double pressure = 101325.0 * std::pow(temperature / 288.15, 5.25588);
  const double impact = 101325.0 * (std::pow(1.0 + 0.2 * std::pow(casMetresPerSecond / 340.294, 2.0), 3.5) - 1.0);
  return std::sqrt(5.0 * (std::pow(impact / pressure + 1.0, 2.0 / 7.0) - 1.0));
}

class DesPageTest : public perf_test::PhasePageTest<CDesPage> {
 protected:
  void SetUp() override {
    SetOwnIds(FMC_DES_PAGE, FMC_SEC_DES_PAGE);
    PhasePageTest::SetUp();
    Data().Input.FcuAltitude = 350;
    Data().ManagedDescentCas = 150.0;  // 291.6 kt
    Data().ManagedDescentMach = 0.78;
  }
  CPerformanceManager& Performance() { return driver().Host().PerformanceManager(RouteTestHost::kAct); }
};

TEST_F(DesPageTest, ScreenOutsideDescent) {
  Step();
  ExpectLines(driver().Lines(),
              {"           DES          ", "ACT MODE   UTC DEST EFOB", "SELECTED             0.0",
               "CI                      ", "@@@        PRED TO FL350", "MANAGED    UTC      DIST",
               " 291/.78                ", "                        ", "                        ",
               "                        ", "                        ", "PREV               NEXT ",
               "<PHASE            PHASE>"},
              "preflight");
  EXPECT_EQ(Attribute(driver(), 4, 19), 'G');
  EXPECT_EQ(Press(LSK_L06), FMC_CRZ_PAGE);
  EXPECT_EQ(Press(LSK_R06), FMC_APP_PAGE);
}

TEST_F(DesPageTest, ScreenInDescentWithSelectedSpeed) {
  Data().Input.FmgsPhase = FMS_POF_DESCENT;
  Data().Input.FcuSpeed = static_cast<float>(280 * units::kMetresPerSecondPerKnot);
  Data().Input.FcuMach = 0.78f;
  Step();
  EXPECT_EQ(Line(7), "  SELECTED              ");
  EXPECT_EQ(Line(8), "280 /.78                ");
  EXPECT_EQ(Line(10), "EXPEDIATE               ");
  EXPECT_EQ(Line(11), "ACTIVATE           NEXT ");
  EXPECT_EQ(Line(12), "{APPR PHASE       PHASE>");
  EXPECT_EQ(Attribute(driver(), 0, 11), 'g');
  // Speed and cost index are fixed in DESCENT.
  Press(LSK_L02, "50");
  EXPECT_FALSE(Data().COST_IDX.Entered);
  Press(LSK_L03, "250");
  EXPECT_FALSE(Performance().IsSelectedDescentSpeed());
  // The approach-phase activation, then the hand-overs.
  EXPECT_EQ(Press(LSK_L06), FMC_DES_PAGE);
  EXPECT_EQ(Press(LSK_R06), FMC_DES_PAGE);
  EXPECT_EQ(Press(LSK_L06), FMC_APP_PAGE);
  EXPECT_TRUE(Data().ApproachPhaseRequest);
  Data().Input.FmgsPhase = FMS_POF_APPROACH;
  EXPECT_EQ(Step(), FMC_APP_PAGE);
  Data().Input.FmgsPhase = FMS_POF_GO_ARROUND;
  EXPECT_EQ(Step(), FMC_GO_AROUND_PAGE);
}

TEST_F(DesPageTest, DescentSpeedEntries) {
  // Mach .40 is stored as 400 and stays a Mach.
  Press(LSK_L03, ".40");
  EXPECT_TRUE(Performance().IsSelectedDescentSpeed());
  EXPECT_NEAR(Performance().GetDescentMach(), 0.40, 0.005);
  // A CAS without a T/D: its Mach at 10000 m.
  Press(LSK_L03, "250");
  EXPECT_NEAR(Performance().GetDescentMach(), MachOfCas(250 * units::kMetresPerSecondPerKnot, 10000.0), 0.005);
  // CLR gives the saved Mach back and ends the selected speed.
  Press(LSK_L03, "CLR");
  EXPECT_FALSE(Performance().IsSelectedDescentSpeed());
  EXPECT_NEAR(Performance().GetDescentMach(), CDesPage::kDefaultMach, 0.005);
  Press(LSK_L03, "450");  // neither a speed nor a Mach
  EXPECT_FALSE(Performance().IsSelectedDescentSpeed());
}

TEST_F(DesPageTest, CostIndexAndItsSavedValue) {
  Press(LSK_L02, "85");
  EXPECT_EQ(Data().COST_IDX.Integer, 85);
  EXPECT_EQ(Line(4).substr(0, 3), " 85");
  Press(LSK_L02, "1000");
  EXPECT_EQ(Data().COST_IDX.Integer, 85);
  Press(LSK_L02, "-5");
  EXPECT_EQ(Data().COST_IDX.Integer, 85);
  // Outside DESCENT the saved value follows the current one: CLR keeps it, entered.
  Data().COST_IDX.Entered = false;
  Press(LSK_L02, "CLR");
  EXPECT_EQ(Data().COST_IDX.Integer, 85);
  EXPECT_TRUE(Data().COST_IDX.Entered);
  EXPECT_EQ(page_->GetSavedCostIndex(), 85);
  // The first incomplete-data pass after a reset saves the index and Mach.
  page_->Reset();
  Data().PerfDataIncomplete = true;
  Data().ManagedDescentMach = 0.81;
  Step();
  EXPECT_NEAR(page_->GetSavedMach(), 0.81, 1e-12);
  Data().ManagedDescentMach = 0.70;
  Step();
  EXPECT_NEAR(page_->GetSavedMach(), 0.81, 1e-12);
}

TEST_F(DesPageTest, PredToWithinTheDescentStart) {
  Data().DescentStartAltitude = 310 * 100 * kFoot;
  Press(LSK_R02, "FL390");
  EXPECT_NEAR(Data().DesPredToAltitude, 310 * 100 * kFoot, 1e-6);
  EXPECT_EQ(Line(4).substr(19), "FL310");
  Press(LSK_R02, "100");
  EXPECT_NEAR(Data().DesPredToAltitude, 100 * 100 * kFoot, 1e-6);
}

TEST_F(DesPageTest, SecondaryPage) {
  FmcSharedData& data = Data(RouteTestHost::kSec);
  const auto active = perf_test::Image(Data(RouteTestHost::kAct));
  Step(0, "", true);
  EXPECT_EQ(Line(0), "         SEC DES        ");
  EXPECT_EQ(Line(4).substr(11), "             ");  // no PRED TO
  Press(LSK_L02, "40", true);
  EXPECT_EQ(data.COST_IDX.Integer, 40);
  data.Input.FmgsPhase = FMS_POF_DESCENT;
  EXPECT_EQ(Press(LSK_L06, "", true), FMC_SEC_CRZ_PAGE);
  EXPECT_FALSE(data.ApproachPhaseRequest);
  EXPECT_EQ(Press(LSK_R06, "", true), FMC_SEC_APP_PAGE);
  EXPECT_EQ(perf_test::Image(Data(RouteTestHost::kAct)), active);
}

}  // namespace
