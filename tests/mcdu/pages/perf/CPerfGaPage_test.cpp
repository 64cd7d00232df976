// PERF GO AROUND page: its defaults and limits worked by hand, the heights
// above the end of the route written to the record, in and outside
// GO_ARROUND, and the secondary page without ENG OUT ACC.
#include <gtest/gtest.h>

#include "fms/route/CRouteManager.h"
#include "mcdu/pages/perf/CPerfGaPage.h"
#include "tests/mcdu/pages/perf/PerfPhasePageFixture.h"

namespace {

using perf_test::Attribute;
using perf_test::ExpectLines;

constexpr double kFoot = 0.3048;

class PerfGaPageTest : public perf_test::PhasePageTest<CPerfGaPage> {
 protected:
  void SetUp() override {
    SetOwnIds(FMC_GO_AROUND_PAGE, FMC_SEC_GO_AROUND_PAGE);
    PhasePageTest::SetUp();
  }
};

TEST_F(PerfGaPageTest, DefaultsOutsideGoAround) {
  Step();
  ExpectLines(driver().Lines(),
              {"        GO AROUND       ", "       FLP RETR         ", "       F                ",
               "       SLT RETR         ", "       S                ", "       CLEAN            ",
               "       O                ", "                        ", "                        ",
               "THR RED/ACC  ENG OUT ACC", "1500 /2000          2000", "PREV                    ",
               "<PHASE                  "},
              "defaults");
  EXPECT_EQ(Attribute(driver(), 10, 0), 'G');
  EXPECT_EQ(Attribute(driver(), 0, 7), 'w');
  EXPECT_EQ(Press(LSK_L06), FMC_APP_PAGE);
}

TEST_F(PerfGaPageTest, HeightEntriesWithinTheirLimits) {
  struct Case {
    int32_t key;
    const char* text;
    double thrRedFeet;
    double accFeet;
    double engOutFeet;
  };
  const Case cases[] = {
      {LSK_L05, "300", 400, 2000, 2000},         // THR RED at least 400 ft
      {LSK_L05, "2500", 2500, 2500, 2000},       // ACC raised to THR RED
      {LSK_L05, "/1000", 1500, 1500, 2000},      // ACC not below THR RED
      {LSK_L05, "1800/12000", 1800, 9990, 2000},  // at most 9990 ft
      {LSK_L05, "X/2200", 1500, 2200, 2000},     // only the part that parses
      {LSK_R05, "100", 1500, 2000, 400},
      {LSK_R05, "15000", 1500, 2000, 9990},
  };
  for (const Case& c : cases) {
    SetUp();
    Press(c.key, c.text);
    const std::array<double, 3> heights = page_->GetHeights();
    EXPECT_NEAR(heights[0], c.thrRedFeet * kFoot, 1e-6) << c.text;
    EXPECT_NEAR(heights[1], c.accFeet * kFoot, 1e-6) << c.text;
    EXPECT_NEAR(heights[2], c.engOutFeet * kFoot, 1e-6) << c.text;
  }
  SetUp();
  Press(LSK_L05, "300");
  EXPECT_EQ(Line(10).substr(0, 10), "400  /2000");
}

TEST_F(PerfGaPageTest, AltitudesAboveTheEndOfTheRoute) {
  driver().Host().BuildPlan(RouteTestHost::kAct, "EGLL", {"KOPUL"}, "LFPG");
  CRouteManager& route = driver().Host().Route(RouteTestHost::kAct);
  waypoint end{};
  end.Type = END_WAYPOINT;
  end.TgtAlt = 120.0;
  route.GetEndWayPointObject()->SetWayPointData(&end);
  ASSERT_TRUE(route.GetEndWayPoint(&end));
  ASSERT_DOUBLE_EQ(end.TgtAlt, 120.0);
  Press(LSK_L05, "1600/2100");
  EXPECT_NEAR(Data().GaThrRedAltitude, end.TgtAlt + 1600 * kFoot, 1e-6);
  EXPECT_NEAR(Data().GaAccAltitude, end.TgtAlt + 2100 * kFoot, 1e-6);
  EXPECT_NEAR(Data().GaEngOutAccAltitude, end.TgtAlt + 2000 * kFoot, 1e-6);
}

TEST_F(PerfGaPageTest, InGoAroundTheActivationAndApproach) {
  Data().Input.FmgsPhase = FMS_POF_GO_ARROUND;
  Step();
  EXPECT_EQ(Attribute(driver(), 0, 7), 'g');
  EXPECT_EQ(Line(12), "{APPR PHASE       PHASE>");
  EXPECT_EQ(Press(LSK_L06), FMC_GO_AROUND_PAGE);
  EXPECT_EQ(Line(12), "*CONFIRM APPR PHASE     ");
  Enter(FMC_APP_PAGE);
  Step();
  EXPECT_FALSE(page_->IsConfirmationPending());
  EXPECT_EQ(Press(LSK_L06), FMC_GO_AROUND_PAGE);
  EXPECT_EQ(Press(LSK_L06), FMC_APP_PAGE);
  EXPECT_TRUE(Data().ApproachPhaseRequest);
  EXPECT_EQ(Press(LSK_R06), FMC_APP_PAGE);
}

TEST_F(PerfGaPageTest, SecondaryPageHidesEngineOutAcceleration) {
  const auto active = perf_test::Image(Data(RouteTestHost::kAct));
  Step(0, "", true);
  EXPECT_EQ(Line(0), "      SEC GO AROUND     ");
  EXPECT_EQ(Line(9), "THR RED/ACC             ");
  EXPECT_EQ(Line(10), "1500 /2000              ");
  Press(LSK_R05, "3000", true);
  EXPECT_NEAR(secondary_->GetHeights()[2], 2000 * kFoot, 1e-6);
  Data(RouteTestHost::kSec).Input.FmgsPhase = FMS_POF_GO_ARROUND;
  EXPECT_EQ(Press(LSK_L06, "", true), FMC_SEC_GO_AROUND_PAGE);
  EXPECT_EQ(Press(LSK_L06, "", true), FMC_SEC_GO_AROUND_PAGE);
  EXPECT_FALSE(Data(RouteTestHost::kSec).ApproachPhaseRequest);
  EXPECT_EQ(Press(LSK_R06, "", true), FMC_SEC_APP_PAGE);
  EXPECT_EQ(perf_test::Image(Data(RouteTestHost::kAct)), active);
}

}  // namespace
