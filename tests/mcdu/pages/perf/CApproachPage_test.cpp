// PERF APPR page: screens within and beyond 180 NM, with MDA and with DH
// "NO"; every key; MDA and DH exclusive and held above the airport; QNH
// forms; the landing wind; VAPP shown back for every whole knot; the
// hand-over in GO_ARROUND and the secondary page; the MAGWND degree ring as
// the screen drawing paints it.
#include <gtest/gtest.h>

#include <cstdio>

#include "fms/perf/CPerformanceManager.h"
#include "lib/Units.h"
#include "mcdu/pages/perf/CApproachPage.h"
#include "tests/mcdu/pages/perf/PerfPhasePageFixture.h"
#include "tests/support/McduScreenPixels.h"
#include "ui/CockpitColours.h"

namespace {

using perf_test::Attribute;
using perf_test::ExpectLines;

constexpr double kFoot = 0.3048;

class ApproachPageTest : public perf_test::PhasePageTest<CApproachPage> {
 protected:
  void SetUp() override {
    SetOwnIds(FMC_APP_PAGE, FMC_SEC_APP_PAGE);
    PhasePageTest::SetUp();
    for (int plan : {RouteTestHost::kAct, RouteTestHost::kSec}) {
      Data(plan).LandingWeight = 180000.0;
    }
  }
};

TEST_F(ApproachPageTest, ScreenBeyondAndWithin180Miles) {
  Data().DistanceToDestination = 200.0 * 1851.60413505;
  std::snprintf(Data().FinalApproachName, sizeof(Data().FinalApproachName), "ILS27");
  Step();
  ExpectLines(driver().Lines(),
              {"        APPROACH        ", "QNH    FLP RETR    FINAL", "[  ]    F         ILS27 ",
               "TEMP   SLT RETR      MDA", "[  ]&   S          [  ] ", "MAGWND CLEAN          DH",
               "[ ]/[ ] O          [  ] ", "TRANS ALT               ", "    0             CONF3*",
               "VAPP    VLS             ", "---     ---       FULL  ", "PREV               NEXT ",
               "<PHASE            PHASE>"},
              "beyond 180 NM");
  EXPECT_EQ(Attribute(driver(), 2, 0), 'A');
  EXPECT_EQ(Attribute(driver(), 6, 0), 'C');
  EXPECT_EQ(Attribute(driver(), 8, 18), 'w');
  EXPECT_EQ(Attribute(driver(), 10, 18), 'G');
  Data().DistanceToDestination = 180.0 * 1851.60413505;
  Step();
  EXPECT_EQ(Line(2).substr(0, 4), "@@@@");
}

// The wind keeps a blank column before the O mark; TRANS ALT shows the
// destination's transition altitude until one is entered; FINAL shows the
// whole approach name.
TEST_F(ApproachPageTest, WindTransitionAltitudeAndFinalWithinTheirColumns) {
  Data().DistanceToDestination = 200.0 * 1851.60413505;
  Data().TransitionLevel = 5000.0 * 0.3048;  // as the route's destination check writes it
  std::snprintf(Data().FinalApproachName, sizeof(Data().FinalApproachName), "ILS26R");
  Press(LSK_L03, "260/10");
  ExpectLines(driver().Lines(),
              {"        APPROACH        ", "QNH    FLP RETR    FINAL", "[  ]    F         ILS26R",
               "TEMP   SLT RETR      MDA", "[  ]&   S          [  ] ", "MAGWND CLEAN          DH",
               "260^/10 O          [  ] ", "TRANS ALT               ", " 5000             CONF3*",
               "VAPP    VLS             "},
              "wind, transition altitude, final");
  EXPECT_EQ(Attribute(driver(), 8, 1), 'g');  // the airport's value small until entered
  Press(LSK_L04, "6000");
  EXPECT_EQ(Line(8).substr(0, 5), " 6000");
  EXPECT_EQ(Attribute(driver(), 8, 1), 'G');
}

TEST_F(ApproachPageTest, EntriesShownBack) {
  Data().Input.FmgsPhase = FMS_POF_APPROACH;
  Press(LSK_L01, "1013");
  Press(LSK_L02, "15");
  Press(LSK_L03, "270/12");
  Press(LSK_L04, "5000");
  Press(LSK_L05, "140");
  Press(LSK_R03, "NO");
  Press(LSK_R04);
  EXPECT_EQ(Line(2).substr(0, 4), "1013");
  EXPECT_EQ(Line(4).substr(0, 4), " 15&");
  EXPECT_EQ(Line(6).substr(0, 7), "270^/12");
  EXPECT_EQ(Line(8), " 5000             CONF3 ");
  EXPECT_EQ(Line(10).substr(0, 3), "140");
  EXPECT_EQ(Line(10).substr(18), "FULL* ");
  EXPECT_EQ(Line(6).substr(19), "NO   ");
  EXPECT_EQ(Line(12), "                  PHASE>");  // no PREV PHASE in APPROACH
  EXPECT_EQ(Attribute(driver(), 0, 8), 'g');
  EXPECT_EQ(Attribute(driver(), 8, 1), 'G');  // TRANS ALT large once entered
  EXPECT_TRUE(Data().CONFIG_3);
  EXPECT_TRUE(Data().VappEntered);
  EXPECT_NEAR(Data().LND_WND_S, 12 * units::kMetresPerSecondPerKnot, 1e-9);
  EXPECT_DOUBLE_EQ(Data().DH, 0.0);
  Press(LSK_R05);
  EXPECT_FALSE(Data().CONFIG_3);
  Press(LSK_L05, "CLR");
  EXPECT_FALSE(Data().VappEntered);
}

TEST_F(ApproachPageTest, LandingWindDrawsTheGreenDegreeRing) {
  // The driver's own APPR page, on a powered screen.
  Show(FMC_APP_PAGE);
  ASSERT_TRUE(driver().Type("270/12"));
  ASSERT_TRUE(driver().Press("3L"));
  ASSERT_EQ(Line(6).substr(0, 7), "270^/12");
  McduScreenPixels pixels(driver().Panel(), driver().Shared());
  pixels.Draw();
  // The "^" of data row 2, column 3: a hollow 4 x 4 ring two pixels below
  // the cell top, green; nothing else of the cell is green.
  const platform::Rect cell = pixels.DataCell(2, 3);
  EXPECT_TRUE(pixels.InksOutline(cell, {cell.left, cell.top + 2, cell.left + 4, cell.top + 6}, kColourGreen));
}

TEST_F(ApproachPageTest, QnhForms) {
  struct Case {
    const char* text;
    bool accepted;
    int32_t hectopascals;
  };
  // 29.92 inHg is 1013.2 hPa; 31.04 inHg is above 1050 hPa.
  const Case cases[] = {{"29.92", true, 1013}, {"980", true, 980}, {"31.04", false, 0}, {"1051", false, 0}};
  for (const Case& c : cases) {
    SetUp();
    Press(LSK_L01, c.text);
    EXPECT_EQ(Data().QNH_SET, c.accepted) << c.text;
    if (c.accepted) {
      EXPECT_EQ(Data().QNH_VAL, c.hectopascals) << c.text;
      EXPECT_STREQ(Data().QNH_TEXT, c.text);
    } else {
      driver().Wait(2);
      EXPECT_NE(Line(13).find("OUT OF RANGE"), std::string::npos) << c.text;
    }
  }
}

TEST_F(ApproachPageTest, MinimumsAreExclusiveAndAboveTheAirport) {
  struct Case {
    double elevation;
    const char* key;
    const char* text;
    double mda;
    double dh;
  };
  const Case cases[] = {
      {100.0, "MDA", "200", 100.0, -1.0},     // raised to the airport
      {100.0, "MDA", "6000", 1524.0, -1.0},   // at most 5000 ft
      {2000.0, "MDA", "6000", 2000.0, -1.0},  // a high airport: its elevation
      {2000.0, "MDA", "ABC", -1.0, 60.0},     // refused: cleared, DH kept
      {0.0, "DH", "200", -1.0, 200 * kFoot},
      {0.0, "DH", "800", 300.0, -1.0},  // above 700 ft: cleared, MDA kept
  };
  for (const Case& c : cases) {
    SetUp();
    Data().DestinationElevation = c.elevation;
    // The other minimum set first, to show the exclusion.
    Data().MDA = std::string(c.key) == "DH" ? 300.0 : -1.0;
    Data().DH = std::string(c.key) == "MDA" ? 60.0 : -1.0;
    Press(std::string(c.key) == "MDA" ? LSK_R02 : LSK_R03, c.text);
    EXPECT_NEAR(Data().MDA, c.mda, 1e-6) << c.key << " " << c.text << " at " << c.elevation;
    EXPECT_NEAR(Data().DH, c.dh, 1e-6) << c.key << " " << c.text << " at " << c.elevation;
  }
  SetUp();
  Data().DestinationElevation = 100.0;
  Press(LSK_R02, "200");
  EXPECT_EQ(Line(4).substr(19), "328  ");
  Press(LSK_R03, "250");
  EXPECT_EQ(Line(4).substr(19), "[  ] ");
  EXPECT_EQ(Line(6).substr(19), "250  ");
}

TEST_F(ApproachPageTest, WindOfZeroClearsAndEveryVappShowsBack) {
  Press(LSK_L03, "090/15");
  ASSERT_TRUE(Data().MAG_WND_SET);
  Press(LSK_L03, "090/0");
  EXPECT_FALSE(Data().MAG_WND_SET);
  EXPECT_DOUBLE_EQ(Data().LND_WND_S, 0.0);
  EXPECT_EQ(Line(6).substr(0, 7), "[ ]/[ ]");
  for (int knots = 100; knots <= 350; ++knots) {
    char text[8];
    std::snprintf(text, sizeof(text), "%d", knots);
    Press(LSK_L05, text);
    ASSERT_EQ(Line(10).substr(0, 3), text);
  }
}

TEST_F(ApproachPageTest, NavigationAndHandOver) {
  EXPECT_EQ(Press(LSK_L06), FMC_DES_PAGE);
  EXPECT_EQ(Press(LSK_R06), FMC_GO_AROUND_PAGE);
  Data().Input.FmgsPhase = FMS_POF_APPROACH;
  EXPECT_EQ(Press(LSK_L06), FMC_APP_PAGE);
  Data().Input.FmgsPhase = FMS_POF_GO_ARROUND;
  EXPECT_EQ(Step(), FMC_GO_AROUND_PAGE);
  Data(RouteTestHost::kSec).Input.FmgsPhase = FMS_POF_GO_ARROUND;
  EXPECT_EQ(Step(0, "", true), FMC_SEC_GO_AROUND_PAGE);
}

TEST_F(ApproachPageTest, SpeedsComputedOnEntryWhileVappIsUnset) {
  driver().Host().BuildPlan(RouteTestHost::kAct, "EGLL", {"KOPUL"}, "LFPG");
  Data().VAP_APP = -1.0;
  Enter(FMC_DES_PAGE);
  Step();
  EXPECT_GT(Data().VAP_APP, 0.0);
}

TEST_F(ApproachPageTest, SecondaryPage) {
  const auto active = perf_test::Image(Data(RouteTestHost::kAct));
  Step(0, "", true);
  EXPECT_EQ(Line(0), "      SEC APPROACH      ");
  Press(LSK_L01, "1020", true);
  Press(LSK_R02, "500", true);
  Press(LSK_R04, "", true);
  EXPECT_TRUE(Data(RouteTestHost::kSec).QNH_SET);
  EXPECT_TRUE(Data(RouteTestHost::kSec).CONFIG_3);
  EXPECT_EQ(perf_test::Image(Data(RouteTestHost::kAct)), active);
}

}  // namespace
