// PERF TAKE OFF page: screens before and after entries, primary and
// secondary; THR RED/ACC and ENG OUT ACC against the page limits worked by
// hand; FLAPS/THS codes; V speeds in TAKEOFF; the hand-over to CLB; the
// altitudes loaded and read back for the flight plan and flight-state code;
// the FLEX degree-Celsius marker as the screen drawing paints it.
#include <gtest/gtest.h>

#include <array>

#include "fms/perf/CPerformanceManager.h"
#include "mcdu/pages/perf/CTakeOffPage.h"
#include "tests/mcdu/pages/perf/PerfPageTestSupport.h"
#include "tests/support/McduScreenPixels.h"
#include "ui/CockpitColours.h"

namespace {

using perf_test::Attribute;
using perf_test::ExpectLines;

constexpr double kFoot = 0.3048;

class TakeOffPageTest : public perf_test::PerfDriverTest {
 protected:
  CTakeOffPage& Page(int32_t id = FMC_TO_PAGE) { return *DriverPage<CTakeOffPage>(driver(), id); }
  CPerformanceManager& Performance(int plan = RouteTestHost::kAct) {
    return driver().Host().PerformanceManager(plan);
  }
  // One press on the page itself, with the update without a key before it.
  void Key(CTakeOffPage& page, int32_t key, const char* text, int32_t id = FMC_TO_PAGE) {
    page.Update(0, "", id);
    page.Update(key, text, id);
    page.Update(0, "", id);
  }
  void SetOrigin(double elevation, int plan = RouteTestHost::kAct) {
    Data(plan).OriginElevation = elevation;
    Data(plan).OriginDestValid = true;
  }
};

TEST_F(TakeOffPageTest, ScreenBeforeAnyEntry) {
  Show(FMC_TO_PAGE);
  ExpectLines(driver().Lines(),
              {"        TAKE OFF        ", "V1    FLP RETR       RWY", "@@@    F=               ",
               "VR    SLT RETR  TO SHIFT", "@@@    S=               ", "V2    CLEAN    FLAPS/THS",
               "@@@    O=      [ ]/[ ]  ", "TRANS ALT   FLEX TO TEMP", "                   [  ]&",
               "THR RED/ACC  ENG OUT ACC", "1500/1500           1500", "UPLINK              NEXT",
               "<TO DATA          PHASE>", "                        "},
              "before entries");
  EXPECT_EQ(Attribute(driver(), 2, 0), 'A');   // V1 box amber large
  EXPECT_EQ(Attribute(driver(), 8, 19), 'C');  // FLEX brackets cyan large
  EXPECT_EQ(Attribute(driver(), 8, 23), 'c');  // the degree sign small
  EXPECT_EQ(Attribute(driver(), 10, 0), 'C');
}

TEST_F(TakeOffPageTest, ScreenAfterEntries) {
  SetOrigin(100.0);
  Data().FROM.Entered = true;
  std::snprintf(Data().DepartureRunway, sizeof(Data().DepartureRunway), "27R");
  Show(FMC_TO_PAGE);
  Enter("140", "1L");
  Enter("145", "2L");
  Enter("150", "3L");
  Enter("5000", "4L");
  Enter("50", "4R");
  Enter("1/UP0.5", "3R");
  Enter("2000/3000", "5L");
  ExpectLines(driver().Lines(),
              {"        TAKE OFF        ", "V1    FLP RETR       RWY", "140    F=            27R",
               "VR    SLT RETR  TO SHIFT", "145    S=               ", "V2    CLEAN    FLAPS/THS",
               "150    O=       1 /UP0.5", "TRANS ALT   FLEX TO TEMP", " 5000               50 &",
               "THR RED/ACC  ENG OUT ACC", "2000/3000           2000", "UPLINK              NEXT",
               "<TO DATA          PHASE>", "                        "},
              "after entries");
  EXPECT_EQ(Data().V1.Integer, 140);
  EXPECT_EQ(Data().FLEX.Integer, 50);
  EXPECT_EQ(Data().TakeOffFlapsCode, 2);
  EXPECT_NEAR(Data().DepartureTransAlt.Decimal, 5000 * kFoot, 1e-6);
  EXPECT_NEAR(Data().ThrRedAltitude, 2000 * kFoot, 1e-6);
  EXPECT_NEAR(Data().AccAltitude, 3000 * kFoot, 1e-6);
  // ENG OUT ACC follows THR RED up from the page default of 1500 ft above the origin.
  EXPECT_NEAR(Data().EngOutAccAltitude, 2000 * kFoot, 1e-6);
  EXPECT_EQ(Attribute(driver(), 2, 21), 'G');  // RWY green
  EXPECT_EQ(Attribute(driver(), 8, 1), 'C');   // TRANS ALT large once entered
  // 6R: the CLB page.
  ASSERT_TRUE(driver().Press("6R"));
  EXPECT_EQ(driver().GetCurrentPage(), FMC_CLIMB_PAGE);
}

TEST_F(TakeOffPageTest, FlexTemperatureDrawsTheCyanDegreeCelsiusMarker) {
  Show(FMC_TO_PAGE);
  Enter("50", "4R");
  ASSERT_EQ(Line(8).substr(19), " 50 &");
  McduScreenPixels pixels(driver().Panel(), driver().Shared());
  pixels.Draw();
  // The small "&" of data row 3, column 23: a degree ring above a C open on
  // its right, in the screen's cyan, standing on the large characters' base.
  const platform::Rect cell = pixels.DataCell(3, 23);
  EXPECT_EQ(pixels.Picture(cell, kColourLightBlue),
            "####.....\n"
            "#..#.....\n"
            "#..#.....\n"
            "####.....\n"
            "...####..\n"
            "..#....#.\n"
            "..#......\n"
            "..#......\n"
            "..#....#.\n"
            "...####..\n"
            ".........\n"
            ".........\n");
  // The blank before it stays black.
  EXPECT_EQ(pixels.Count(pixels.DataCell(3, 22), kColourBlack), cell.Width() * cell.Height());
}

TEST_F(TakeOffPageTest, EngineOutAccelerationWithinThePageLimits) {
  SetOrigin(100.0);
  CTakeOffPage& page = Page();
  // Page default 100 m + 457.2 m; lower limit 100 m + 400 ft; upper 100 m + 9990 ft.
  Key(page, LSK_R05, "100");
  EXPECT_NEAR(Data().EngOutAccAltitude, 557.2, 1e-9);
  Key(page, LSK_R05, "20000");
  EXPECT_NEAR(Data().EngOutAccAltitude, 100.0 + 9990 * kFoot, 1e-6);
  EXPECT_NEAR(Data().EngOutAccAltitude, 3144.952, 1e-6);
  EXPECT_EQ(Data().EngOutAccEntry.Integer, 20000);
  // The THR RED and ACC of the system keep their 1500 ft until typed.
  EXPECT_DOUBLE_EQ(Data().ThrRedAltitude, 457.2);
  EXPECT_DOUBLE_EQ(Data().AccAltitude, 457.2);
}

TEST_F(TakeOffPageTest, ThrustReductionAndAccelerationEntries) {
  struct Case {
    const char* text;
    double thrRedFeet;
    double accFeet;
    double engOutFeet;
    bool recalculation;
  };
  // At sea level, from the page defaults of 1500 ft; ENG OUT ACC 1500 ft.
  const Case cases[] = {
      {"1500/1200", 1500, 1500, 1500, true},  // ACC not below THR RED
      {"/2000", 1500, 2000, 1500, true},      // only ACC
      {"2500", 2500, 2500, 2500, false},      // raises ACC and ENG OUT ACC
      {"1000/1800", 1000, 1800, 1500, true},  // ENG OUT ACC stays above
      {"200", 400, 1500, 1500, false},        // THR RED at least 400 ft
      {"/12000", 1500, 9990, 1500, true},     // at most 9990 ft
      {"ABC/2000", 1500, 2000, 1500, true},   // only the part that parses
      {"3000/", 3000, 3000, 3000, false},     // no ACC typed: raised to THR RED as without a slash
      {"3000/ABC", 3000, 3000, 3000, false},
  };
  for (const Case& c : cases) {
    SetUp();
    SetOrigin(0.0);
    CTakeOffPage& page = Page();
    page.Update(0, "", FMC_TO_PAGE);
    page.Update(LSK_L05, c.text, FMC_TO_PAGE);
    EXPECT_EQ(Performance().IsRouteChanged(), c.recalculation) << c.text;
    page.Update(0, "", FMC_TO_PAGE);
    std::array<double, 3> altitudes{};
    page.GetThrRedAccAltitudes(altitudes);
    EXPECT_NEAR(altitudes[0], c.thrRedFeet * kFoot, 1e-6) << c.text;
    EXPECT_NEAR(altitudes[1], c.accFeet * kFoot, 1e-6) << c.text;
    EXPECT_NEAR(altitudes[2], c.engOutFeet * kFoot, 1e-6) << c.text;
    // The record holds what was set by the entry; defaults stay in the page.
    EXPECT_NEAR(Data().AccAltitude, c.accFeet * kFoot, 1e-6) << c.text;
  }
}

TEST_F(TakeOffPageTest, FlapsAndThsTexts) {
  struct Case {
    const char* text;
    int32_t code;
    const char* flaps;
    const char* ths;
    const char* shown;  // data row 3 from column 15
  };
  const Case cases[] = {
      {"3/UP1.5", 4, "3", "UP1.5", " 3 /UP1.5"},
      {"0", 1, "0", "[ ]", " 0 /[ ]  "},
      {"1", 2, "1", "[ ]", " 1 /[ ]  "},
      {"2/DN0.8", 3, "2", "DN0.8", " 2 /DN0.8"},
  };
  for (const Case& c : cases) {
    SetUp();
    CTakeOffPage& page = Page();
    Key(page, LSK_R03, c.text);
    EXPECT_EQ(Data().TakeOffFlapsCode, c.code) << c.text;
    EXPECT_STREQ(Data().FlapsText, c.flaps) << c.text;
    EXPECT_TRUE(Data().FlapsEntered) << c.text;
    if (std::string(c.ths) != "[ ]") {
      EXPECT_STREQ(Data().ThsText, c.ths) << c.text;
    }
    EXPECT_EQ(Line(6).substr(15), c.shown) << c.text;
  }
  // A THS alone keeps the FLAPS boxes.
  SetUp();
  CTakeOffPage& page = Page();
  Key(page, LSK_R03, "/UP1.0");
  EXPECT_FALSE(Data().FlapsEntered);
  EXPECT_TRUE(Data().ThsEntered);
  EXPECT_EQ(Line(6).substr(15), "[ ]/UP1.0");
}

TEST_F(TakeOffPageTest, SpeedsInTakeOffPhaseAndHandOverInClimb) {
  Show(FMC_TO_PAGE);
  Enter("99", "1L");
  EXPECT_EQ(Line(13).substr(0, 18), "ENTRY OUT OF RANGE");
  EXPECT_FALSE(Data().V1.Entered);
  ClearScratchpad();
  driver().SetPhase(FMS_POF_TAKEOFF);
  driver().Wait(2);
  EXPECT_EQ(Attribute(driver(), 0, 8), 'g');  // title green in TAKEOFF
  EXPECT_EQ(Line(2).substr(0, 3), "   ");     // no boxes
  Enter("140", "1L");
  EXPECT_FALSE(Data().V1.Entered);
  EXPECT_EQ(Line(13), std::string(24, ' '));  // refused without a message
  driver().SetPhase(FMS_POF_CLIMB);
  driver().Wait(1);
  EXPECT_EQ(driver().GetCurrentPage(), FMC_CLIMB_PAGE);
}

TEST_F(TakeOffPageTest, VTwoAsksForARecalculationOnEveryPress) {
  CTakeOffPage& page = Page();
  Key(page, LSK_L01, "140");
  Key(page, LSK_L02, "145");
  EXPECT_FALSE(Performance().IsRouteChanged());
  Key(page, LSK_L03, "150");
  EXPECT_TRUE(Performance().IsRouteChanged());
  EXPECT_EQ(Data().V2.Integer, 150);
  // An empty 3L press asks again.
  SetUp();
  Data().V2.Entered = true;
  CTakeOffPage& fresh = Page();
  Key(fresh, LSK_L03, "");
  EXPECT_TRUE(Performance().IsRouteChanged());
}

TEST_F(TakeOffPageTest, LineKeyActsOncePerPress) {
  SetOrigin(0.0);
  CTakeOffPage& page = Page();
  page.Update(0, "", FMC_TO_PAGE);
  page.Update(LSK_L05, "/2000", FMC_TO_PAGE);
  page.Update(LSK_L05, "2500", FMC_TO_PAGE);  // still held
  page.Update(0, "", FMC_TO_PAGE);
  EXPECT_NEAR(Data().AccAltitude, 2000 * kFoot, 1e-6);
  EXPECT_DOUBLE_EQ(Data().ThrRedAltitude, 457.2);
}

TEST_F(TakeOffPageTest, LoadedAltitudesAreThePagesAndResetRestoresDefaults) {
  CTakeOffPage& page = Page();
  page.Update(0, "", FMC_TO_PAGE);
  Data().ThrRedAltitude = 500.0;
  Data().AccAltitude = 800.0;
  Data().EngOutAccAltitude = 900.0;
  CTakeOffAltitudeLoader& loader = page;
  loader.LoadThrRedAccAltitudes();
  std::array<double, 3> altitudes{};
  page.GetThrRedAccAltitudes(altitudes);
  EXPECT_EQ(altitudes, (std::array<double, 3>{500.0, 800.0, 900.0}));
  Key(page, LSK_R03, "1/UP1.0");
  Key(page, LSK_R04, "45");
  page.Reset();
  page.GetThrRedAccAltitudes(altitudes);
  EXPECT_EQ(altitudes, (std::array<double, 3>{457.2, 457.2, 457.2}));
  EXPECT_FALSE(Data().FlapsEntered);
  EXPECT_FALSE(Data().FLEX.Entered);
  EXPECT_STREQ(Data().FlapsText, "[ ]/");
  page.Update(0, "", FMC_TO_PAGE);
  EXPECT_EQ(Line(6).substr(15), "[ ]/[ ]  ");
}

TEST_F(TakeOffPageTest, SecondaryPage) {
  SetOrigin(0.0, RouteTestHost::kSec);
  const auto active = perf_test::Image(Data(RouteTestHost::kAct));
  CTakeOffPage& page = Page(FMC_SEC_TO_PAGE);
  page.Update(0, "", FMC_SEC_TO_PAGE);
  EXPECT_EQ(Line(0), "      SEC TAKE OFF      ");
  EXPECT_EQ(Line(2).substr(0, 4), "[  ]");
  EXPECT_EQ(Attribute(driver(), 2, 0), 'C');
  EXPECT_EQ(Line(9), "THR RED/ACC             ");   // ENG OUT ACC hidden
  EXPECT_EQ(Line(10), "1500/1500               ");
  const std::pair<int32_t, const char*> entries[] = {{LSK_L01, "140"}, {LSK_L03, "150"}, {LSK_L04, "6000"},
                                                     {LSK_L05, "2000/2500"}, {LSK_R03, "1/UP1.0"},
                                                     {LSK_R04, "40"}, {LSK_R05, "3000"}};
  for (const auto& [key, text] : entries) Key(page, key, text, FMC_SEC_TO_PAGE);
  EXPECT_EQ(Data(RouteTestHost::kSec).V1.Integer, 140);
  EXPECT_NEAR(Data(RouteTestHost::kSec).EngOutAccAltitude, 3000 * kFoot, 1e-6);
  EXPECT_EQ(perf_test::Image(Data(RouteTestHost::kAct)), active);
  page.Update(0, "", FMC_SEC_TO_PAGE);
  EXPECT_EQ(page.Update(LSK_R06, "", FMC_SEC_TO_PAGE), FMC_SEC_CLIMB_PAGE);
}

TEST_F(TakeOffPageTest, SecIndexReloadsTheCopiedAltitudes) {
  // The page keeps its own altitudes; COPY ACTIVE on SEC INDEX reloads the
  // secondary page from the copied record, ACTIVATE SEC the active one.
  Data().ThrRedAltitude = 2000 * kFoot;
  Data().AccAltitude = 2500 * kFoot;
  Data().EngOutAccAltitude = 3000 * kFoot;
  driver().Host().BuildPlan(RouteTestHost::kAct, "EGLL", {"KOPUL"}, "LFPG");
  Show(FMC_2NDTOP_PAGE);
  ASSERT_TRUE(driver().Press("1L"));
  Show(FMC_SEC_TO_PAGE);
  EXPECT_EQ(Line(10), "2000/2500               ");

  FmcSharedData& sec = Data(RouteTestHost::kSec);
  sec.ThrRedAltitude = sec.AccAltitude = sec.EngOutAccAltitude = 4000 * kFoot;
  sec.FROM.Entered = sec.FLVL.Entered = sec.COST_IDX.Entered = sec.ZFW.Entered = true;
  sec.ToWaypointMatch = true;
  Show(FMC_2NDTOP_PAGE);
  ASSERT_TRUE(driver().Press("4L"));
  ASSERT_NEAR(Data().ThrRedAltitude, 4000 * kFoot, 1e-9);
  Show(FMC_TO_PAGE);
  EXPECT_EQ(Line(10), "4000/4000           4000");
}

TEST_F(TakeOffPageTest, GarbageEntriesNeverCrash) {
  CTakeOffPage& page = Page();
  const char* const garbage[] = {"", "/", "//", "///", "/.", "...", "-", "+", "99999999", "1/2/3", "A/B/C",
                                 "%s%n", "/%d", "123456789012345678901234"};
  for (const char* text : garbage) {
    for (int32_t key = LSK_L01; key <= LSK_R06; ++key) Key(page, key, text);
  }
  EXPECT_FALSE(Data().V1.Entered);
  EXPECT_LE(std::strlen(Data().FlapsText), 9u);
  EXPECT_LE(std::strlen(Data().ThsText), 9u);
}

}  // namespace
