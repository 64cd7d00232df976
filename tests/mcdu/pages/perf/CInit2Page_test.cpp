// INIT fuel prediction page through the headless MCDU driver: screens in its
// three states, kilograms and pounds, primary and secondary; the entries and
// their refusals; the fuel-planning handshake; the trip wind; the hand-over
// to FUEL PRED.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <tuple>

#include "fms/route/CRouteManager.h"
#include "lib/Units.h"
#include "mcdu/pages/perf/CInit2Page.h"
#include "navdb/CWayPoint.h"
#include "tests/mcdu/pages/perf/PerfPageTestSupport.h"

namespace {

using perf_test::Attribute;
using perf_test::ExpectLines;

// These tests reach the page in two ways: by key presses and typed text through the driver, or by
// calling Update with a key, a text and a page id. Either way an entry lands in the shared record
// that Data() returns, and a later update draws the screen from that record. Preconditions such as
// an entered FROM or ZFW are often written straight into the record. Where Update is called
// directly, an update without a key separates two presses, because the page acts once per press.
class Init2PageTest : public perf_test::PerfDriverTest {
 protected:
  // The result is dereferenced at once as a CInit2Page, so the id must name the primary or the
  // secondary INIT2 page.
  CInit2Page& Page(int32_t id = FMC_INIT2_PAGE) { return *DriverPage<CInit2Page>(driver(), id); }
};

// The FMC's power-up reset leaves the default taxi (0.2 t) and final
// reserve (1.0 t) fuel in both plans.
TEST_F(Init2PageTest, EmptyPageInKilogramsAndOnTheSecondaryPlan) {
  Show(FMC_INIT2_PAGE);
  // Index 0 is the title, then label and data rows alternate: data row n is Line(2n), its label
  // Line(2n-1), and Line(13) is the scratchpad. Each row has 24 columns counted from 0.
  ExpectLines(driver().Lines(),
              {"           INIT        {", "TAXI           ZFWCG/ZFW", "0.2           @@.@/@@@.@",
               "TRIP/TIME               ", "---.-/-----             ", "RTE RSV/%               ",
               "---.-/-.-               ", "ALTN TIME            TOW", "---.-/-----             ",
               "FINAL TIME            LW", " 1.0/----               ", "EXTRA TIME     TRIP WIND",
               "---.-/----              "},
              "primary");
  // TAXI cyan small, the boxes amber large; TRIP green small.
  EXPECT_EQ(Attribute(driver(), 2, 0), 'c');
  // CG fills columns 14 to 17, the slash is 18 and ZFW runs from 19. Checking 18 shows that the
  // slash takes the amber of the boxes. The attribute letter gives the colour, and its case the
  // size: upper for large, lower for small.
  EXPECT_EQ(Attribute(driver(), 2, 14), 'A');
  EXPECT_EQ(Attribute(driver(), 2, 18), 'A');
  EXPECT_EQ(Attribute(driver(), 4, 0), 'g');

  Show(FMC_SEC_INIT2_PAGE);
  EXPECT_EQ(Line(0), "        SEC INIT       {");
  // The secondary plan shows cyan brackets where the primary has amber boxes, in the same columns.
  EXPECT_EQ(Line(2), "0.2           [  ]/[   ]");
  EXPECT_EQ(Attribute(driver(), 2, 14), 'C');
  EXPECT_EQ(Attribute(driver(), 2, 19), 'C');
  // The left arrow leads to the plan's INIT page.
  ASSERT_TRUE(driver().Press("LEFT"));
  EXPECT_EQ(driver().GetCurrentPage(), FMC_SEC_INIT_PAGE);
}

TEST_F(Init2PageTest, ZfwBlockAndTripWindScreen) {
  // Without an entered FROM the page refuses the TL050 typed below.
  Data().FROM.Entered = true;
  Show(FMC_INIT2_PAGE);
  // CG/ZFW goes first, because BLOCK is refused while no ZFW is entered.
  Enter("25.0/150.0", "1R");
  Enter("10.0", "2R");
  Enter("TL050", "6R");
  Enter("0.5", "1L");
  EXPECT_EQ(Line(0), "  INIT FUEL PREDICTION {");
  EXPECT_EQ(Line(2), "0.5           25.0/150.0");
  EXPECT_EQ(Line(3), "TRIP/TIME          BLOCK");
  EXPECT_EQ(Line(4).substr(18), " 10.0 ");
  EXPECT_EQ(Line(5), "RTE RSV/%          FUEL ");
  EXPECT_EQ(Line(6).substr(13), "  PLANNING}");
  EXPECT_EQ(Line(12).substr(19), "TL050");
  EXPECT_EQ(Attribute(driver(), 2, 0), 'C');    // TAXI large once typed
  EXPECT_EQ(Attribute(driver(), 12, 19), 'C');  // trip wind large once entered
  EXPECT_EQ(Attribute(driver(), 6, 15), 'A');   // prompt amber outside planning
  // Units differ between fields: ZFW stays in tonnes as typed, while block and taxi fuel are
  // stored in kilograms, so 10.0 becomes 10000 and 0.5 becomes 500.
  EXPECT_DOUBLE_EQ(Data().ZFW.Decimal, 150.0);
  EXPECT_DOUBLE_EQ(Data().CG.Decimal, 25.0);
  EXPECT_NEAR(Data().BlockFuel, 10000.0, 1e-6);
  EXPECT_NEAR(Data().FUEL_X, 500.0, 1e-6);
  // The wind is stored in metres per second, and a tail wind is positive.
  EXPECT_NEAR(Data().TripWind.Decimal, 50 * units::kMetresPerSecondPerKnot, 1e-9);
  EXPECT_EQ(Page().GetPageState(), CInit2Page::kPrediction);
}

// The titles end one blank column before the arrow; the secondary
// prediction title, too long for that, is shortened.
TEST_F(Init2PageTest, PredictionTitlesKeepABlankBeforeTheArrow) {
  // Written out, SEC INIT FUEL PREDICTION takes all 24 columns by itself and would leave none for
  // the arrow.
  for (const auto& [id, plan, title] : {std::tuple{FMC_INIT2_PAGE, RouteTestHost::kAct, "  INIT FUEL PREDICTION {"},
                                        std::tuple{FMC_SEC_INIT2_PAGE, RouteTestHost::kSec, "   SEC INIT FUEL PRED  {"}}) {
    SCOPED_TRACE(title);
    Data(plan).FROM.Entered = true;
    Show(id);
    Enter("25.0/150.0", "1R");
    Enter("10.0", "2R");
    EXPECT_EQ(Line(0), title);
  }
}

TEST_F(Init2PageTest, PoundsAreTypedAndShownInThousandsOfPounds) {
  driver().SetKilograms(false);
  Show(FMC_INIT2_PAGE);
  // A leading slash enters only the second half of the field: the ZFW is set and the CG keeps its
  // boxes.
  Enter("/300.0", "1R");
  // The record stays in tonnes whatever unit is shown: 300.0 thousand pounds / 2.204622622 =
  // 136.0777 t, which the screen turns back into 300.0.
  EXPECT_NEAR(Data().ZFW.Decimal, 300.0 / 2.204622622, 1e-9);
  EXPECT_NEAR(Data().ZFW.Decimal, 136.0777, 1e-4);
  EXPECT_FALSE(Data().CG.Entered);
  EXPECT_EQ(Line(2).substr(14), "@@.@/300.0");
}

TEST_F(Init2PageTest, CgAloneAndRefusedEntriesChangeNothingElse) {
  Show(FMC_INIT2_PAGE);
  // A value without a slash is the CG, not the ZFW.
  Enter("30.0", "1R");
  EXPECT_TRUE(Data().CG.Entered);
  EXPECT_FALSE(Data().ZFW.Entered);
  // BLOCK and the planning prompt wait for a ZFW; TRIP WIND for a FROM/TO.
  Enter("20.0", "2R");
  EXPECT_FALSE(Data().BLOCK.Entered);
  Enter("TL020", "6R");
  EXPECT_FALSE(Data().TripWind.Entered);
  // The managers run on every tick, so the entries' own fields are compared.
  const FmcSharedData before = Data();
  struct Refused {
    const char* text;
    const char* key;
    const char* message;
  };
  // Text that is no number gives FORMAT ERROR, a number beyond its limits ENTRY OUT OF RANGE. In
  // 25.0/500.0 the CG half alone would be acceptable, so this case shows that one bad half refuses
  // the whole entry.
  const Refused cases[] = {
      {"ABC", "1L", "FORMAT ERROR"},     {"99.0", "1L", "ENTRY OUT OF RANGE"},  {"/20", "3L", "ENTRY OUT OF RANGE"},
      {"/3.5", "5L", "ENTRY OUT OF RANGE"},    {"60.0", "1R", "ENTRY OUT OF RANGE"}, {"25.0/500.0", "1R", "ENTRY OUT OF RANGE"},
      {"/AB", "1R", "FORMAT ERROR"},
  };
  for (const Refused& c : cases) {
    // No CLR is needed between cases, as the first typed character replaces a shown message.
    Enter(c.text, c.key);
    EXPECT_EQ(Line(13).substr(0, std::strlen(c.message)), c.message) << c.text << " " << c.key;
  }
  // The earlier snapshot is a copy, while this is a reference to the live record, so the
  // comparison sees whatever the refused entries left behind.
  const FmcSharedData& after = Data();
  EXPECT_DOUBLE_EQ(after.FUEL_X, before.FUEL_X);
  EXPECT_DOUBLE_EQ(after.RteRsvPercent, before.RteRsvPercent);
  EXPECT_DOUBLE_EQ(after.FUEL_R, before.FUEL_R);
  EXPECT_DOUBLE_EQ(after.FUEL_F, before.FUEL_F);
  // Still the 30.0 typed at the start, not the 25.0 of the refused pair.
  EXPECT_DOUBLE_EQ(after.CG.Decimal, before.CG.Decimal);
  EXPECT_FALSE(after.ZFW.Entered);
}

TEST_F(Init2PageTest, ReservesAndTaxiReachThePerformanceManager) {
  Show(FMC_INIT2_PAGE);
  Enter("/5", "3L");
  EXPECT_DOUBLE_EQ(Data().RteRsvPercent, 5.0);
  Enter("/1.0", "5L");
  EXPECT_GT(Data().FUEL_F, 0.0);
  // Without a slash the entry is the final reserve fuel itself: 2.0 t is stored as 2000 kg.
  Enter("2.0", "5L");
  EXPECT_NEAR(Data().FUEL_F, 2000.0, 1e-6);
  Enter("1.2", "1L");
  EXPECT_NEAR(Data().FUEL_X, 1200.0, 1e-6);
}

// The handshake: FuelPlanningState and page state before, 3R or not, then
// the state, page state, title and prompt.
TEST_F(Init2PageTest, FuelPlanningHandshake) {
  struct Case {
    int32_t planningBefore;
    bool planningPage;  // page state 2 before
    bool press;
    int32_t planningAfter;
    int32_t pageAfter;
    const char* title;
    const char* promptLabel;  // label row 3 from column 16
    const char* prompt;       // data row 3 from column 13
    char promptColour;
  };
  // On the prediction page 3R starts planning only from state 0; state 4 ignores it. On the
  // planning page 3R does nothing in state 1, while in states 3, 4 and 0 it returns to prediction
  // with state 0. State 3 is the one that offers CONFIRM*.
  const Case cases[] = {
      {0, false, true, 1, 2, "     INIT FUEL PLANING {", "   FUEL ", "  PLANNING}", 'G'},
      {4, false, true, 4, 1, "  INIT FUEL PREDICTION {", "   FUEL ", "  PLANNING}", 'A'},
      {1, true, true, 1, 2, "     INIT FUEL PLANING {", "   FUEL ", "  PLANNING}", 'G'},
      {2, true, false, 2, 2, "     INIT FUEL PLANING {", "   FUEL ", "  PLANNING}", 'G'},
      {3, true, false, 3, 2, "     INIT FUEL PLANING {", "  BLOCK ", "   CONFIRM*", 'A'},
      {3, true, true, 0, 1, "  INIT FUEL PREDICTION {", "   FUEL ", "  PLANNING}", 'A'},
      {4, true, true, 0, 1, "  INIT FUEL PREDICTION {", "   FUEL ", "  PLANNING}", 'A'},
      {0, true, true, 0, 1, "  INIT FUEL PREDICTION {", "   FUEL ", "  PLANNING}", 'A'},
  };
  for (const Case& c : cases) {
    // Each case starts again from the fixture's initial state. The data and page references are
    // taken after this call and are not carried over from one case to the next.
    SetUp();
    FmcSharedData& data = Data();
    data.ZFW.Entered = true;
    data.ZFW.Decimal = 150.0;
    // The planned block in kilograms, shown as 42.3 and copied to BlockFuel on confirmation.
    data.FUEL_B = 42300.0;
    CInit2Page& page = Page();
    // Lets the page settle into its state for an entered ZFW before planning is requested.
    page.Update(0, "", FMC_INIT2_PAGE);
    if (c.planningPage) page.RequestFuelPlanning();
    // Set after the request, so that the case's value stands whatever the request wrote there.
    data.FuelPlanningState = c.planningBefore;
    page.Update(c.press ? LSK_R03 : 0, "", FMC_INIT2_PAGE);
    // An update without a key draws the state that the key press left, which the checks below
    // read.
    page.Update(0, "", FMC_INIT2_PAGE);
    const std::string context = "state " + std::to_string(c.planningBefore) + (c.planningPage ? " planning" : "") +
                                (c.press ? " 3R" : "");
    EXPECT_EQ(data.FuelPlanningState, c.planningAfter) << context;
    EXPECT_EQ(page.GetPageState(), c.pageAfter) << context;
    EXPECT_EQ(Line(0).substr(0, std::strlen(c.title)), c.title) << context;
    EXPECT_EQ(Line(5).substr(16), c.promptLabel) << context;
    EXPECT_EQ(Line(6).substr(13), c.prompt) << context;
    // Column 22 holds the last letter of both prompts, PLANNING and CONFIRM, so one position
    // serves every case.
    EXPECT_EQ(Attribute(driver(), 6, 22), c.promptColour) << context;
    if (c.planningBefore == 3 && c.press) {
      EXPECT_DOUBLE_EQ(data.BlockFuel, 42300.0) << context;
      EXPECT_TRUE(data.BLOCK.Entered) << context;
      EXPECT_EQ(Line(4).substr(18, 5), " 42.3") << context;
    }
    if (c.planningBefore == 3 && !c.press) {
      EXPECT_EQ(Attribute(driver(), 4, 19), 'c') << context;  // planned block, small
    }
    // FUEL_B already holds 42300 here, yet the block stays dashed in state 2.
    if (c.planningBefore == 2) {
      EXPECT_EQ(Line(4).substr(18, 5), "---.-") << context;
    }
  }
}

TEST_F(Init2PageTest, LineKeyActsOncePerPress) {
  Data().ZFW.Entered = true;
  CInit2Page& page = Page();
  page.Update(0, "", FMC_INIT2_PAGE);
  page.RequestFuelPlanning();
  Data().FuelPlanningState = 3;
  // Held over two updates: the confirmation only, not a new request.
  page.Update(LSK_R03, "", FMC_INIT2_PAGE);
  page.Update(LSK_R03, "", FMC_INIT2_PAGE);
  // Had the second update acted too, the state would be 1, since 3R on the prediction page in
  // state 0 is a new request.
  EXPECT_EQ(Data().FuelPlanningState, 0);
  EXPECT_EQ(page.GetPageState(), CInit2Page::kPrediction);
  // The update without a key releases the latch, so the next 3R counts as a new press.
  page.Update(0, "", FMC_INIT2_PAGE);
  page.Update(LSK_R03, "", FMC_INIT2_PAGE);
  EXPECT_EQ(Data().FuelPlanningState, 1);
}

TEST_F(Init2PageTest, TripWindShowsEveryKnotBack) {
  Data().FROM.Entered = true;
  CInit2Page& page = Page();
  page.Update(0, "", FMC_INIT2_PAGE);
  // Knots are stored as metres per second and converted back for display, so the page has to
  // round: a result just below 29 would read 028 if it were cut.
  for (int knots = 0; knots <= 200; ++knots) {
    char entry[8];
    char shown[8];
    std::snprintf(entry, sizeof(entry), "TL%03d", knots);
    // A zero wind is a head wind of 0.
    std::snprintf(shown, sizeof(shown), knots == 0 ? "HD%03d" : "TL%03d", knots);
    page.Update(LSK_R06, entry, FMC_INIT2_PAGE);
    // Draws the stored wind and also releases 6R for the next entry.
    page.Update(0, "", FMC_INIT2_PAGE);
    ASSERT_EQ(Line(12).substr(19), shown) << entry;
    std::snprintf(entry, sizeof(entry), "HD%03d", knots);
    page.Update(LSK_R06, entry, FMC_INIT2_PAGE);
    page.Update(0, "", FMC_INIT2_PAGE);
    ASSERT_EQ(Line(12).substr(19), entry);
  }
}

TEST_F(Init2PageTest, TripWindGoesOnCruiseWaypointsUnlessAPhaseWindIsInUse) {
  driver().Host().BuildPlan(RouteTestHost::kAct, "EGLL", {"KOPUL", "BIBAX", "LAMSO"}, "LFPG");
  CRouteManager& route = driver().Host().Route(RouteTestHost::kAct);
  ASSERT_GE(route.GetNumberOfWayPoints(), 5);
  CWayPoint* climb = route.GetWayPoint(1);
  CWayPoint* cruise = route.GetWayPoint(2);
  ASSERT_NE(climb, nullptr);
  ASSERT_NE(cruise, nullptr);
  // The phases are set by hand, so the test does not depend on how the plan assigns them: 2 stands
  // for climb and 3 for cruise.
  climb->SetPhase(2);
  cruise->SetPhase(3);
  // Both winds start at zero, so a speed found later can only come from the trip wind.
  climb->SetWind(0.0, 0.0);
  cruise->SetWind(0.0, 0.0);
  Data().FROM.Entered = true;
  CInit2Page& page = Page();
  page.Update(0, "", FMC_INIT2_PAGE);
  page.Update(LSK_R06, "HD040", FMC_INIT2_PAGE);
  const double course = cruise->GetCourse();
  // The stored direction is the one the wind blows towards: a head wind gets the reciprocal of the
  // course, a tail wind the course itself. The modulo keeps it below 360, so a course of 200 gives
  // 20 and not 380.
  const double reciprocal = std::fmod(course + 180.0, 360.0);
  EXPECT_NEAR(cruise->GetWindSpeed(), 40 * units::kMetresPerSecondPerKnot, 1e-9);
  EXPECT_NEAR(cruise->GetWindDirection(), reciprocal, 1e-9);
  EXPECT_DOUBLE_EQ(climb->GetWindSpeed(), 0.0);
  page.Update(0, "", FMC_INIT2_PAGE);
  page.Update(LSK_R06, "TL030", FMC_INIT2_PAGE);
  EXPECT_NEAR(cruise->GetWindSpeed(), 30 * units::kMetresPerSecondPerKnot, 1e-9);
  EXPECT_NEAR(cruise->GetWindDirection(), course, 1e-9);
  // A cruise wind level entered on the wind pages: the trip wind is kept
  // but not applied.
  Data().PhaseWinds[1][0].Entered = true;
  page.Update(0, "", FMC_INIT2_PAGE);
  page.Update(LSK_R06, "TL090", FMC_INIT2_PAGE);
  EXPECT_NEAR(Data().TripWind.Decimal, 90 * units::kMetresPerSecondPerKnot, 1e-9);
  // The waypoint still has the 30 knots of the previous entry, although the record now holds 90.
  EXPECT_NEAR(cruise->GetWindSpeed(), 30 * units::kMetresPerSecondPerKnot, 1e-9);
}

TEST_F(Init2PageTest, HandsOverToFuelPredictionInFlightOrWithEnginesRunning) {
  CInit2Page& page = Page();
  for (int32_t phase = FMS_POF_UNDETERMINED; phase <= FMS_POF_DONE; ++phase) {
    Data().Input.FmgsPhase = phase;
    // The range test relies on the phase constants from takeoff to go-around being consecutive.
    const bool inFlight = phase >= FMS_POF_TAKEOFF && phase <= FMS_POF_GO_ARROUND;
    // Update returns the id of the page to show next; its own id means stay.
    EXPECT_EQ(page.Update(0, "", FMC_INIT2_PAGE), inFlight ? FMC_FUEL_PRED_PAGE : FMC_INIT2_PAGE) << phase;
  }
  // The loop ended in the done phase. Preflight would keep the page, so only the fuel flow can
  // cause the hand-over here.
  Data().Input.FmgsPhase = FMS_POF_PREFLIGHT;
  Data().Input.FuelFlow = 250.0f;
  EXPECT_EQ(page.Update(0, "", FMC_INIT2_PAGE), FMC_FUEL_PRED_PAGE);
  // InitEng holds the page on INIT even with the fuel flow at 250.
  driver().Shared().InitEng = 1;
  EXPECT_EQ(page.Update(0, "", FMC_INIT2_PAGE), FMC_INIT2_PAGE);
  // Cleared first, so that the last check depends on the flow alone: 200 does not yet count as
  // engines running.
  driver().Shared().InitEng = 0;
  Data().Input.FuelFlow = 200.0f;
  EXPECT_EQ(page.Update(0, "", FMC_INIT2_PAGE), FMC_INIT2_PAGE);
}

TEST_F(Init2PageTest, SecondaryEntriesLandInTheSecondaryRecordOnly) {
  Data(RouteTestHost::kSec).FROM.Entered = true;
  // A copy of the whole active record. Update is called directly below because driver ticks would
  // also run the managers, which could change that record by themselves.
  const auto active = perf_test::Image(Data(RouteTestHost::kAct));
  CInit2Page& page = Page(FMC_SEC_INIT2_PAGE);
  // The order matters: the ZFW comes before the block that needs it, and 3R comes last with no
  // text to request planning, which gives the state 1 checked below.
  const std::pair<int32_t, const char*> entries[] = {
      {LSK_R01, "25.0/150.0"}, {LSK_R02, "12.0"}, {LSK_L01, "0.4"}, {LSK_L03, "/3"}, {LSK_R06, "TL020"}, {LSK_R03, ""}};
  for (const auto& [key, text] : entries) {
    page.Update(0, "", FMC_SEC_INIT2_PAGE);
    page.Update(key, text, FMC_SEC_INIT2_PAGE);
  }
  EXPECT_TRUE(Data(RouteTestHost::kSec).ZFW.Entered);
  EXPECT_NEAR(Data(RouteTestHost::kSec).BlockFuel, 12000.0, 1e-6);
  EXPECT_EQ(Data(RouteTestHost::kSec).FuelPlanningState, 1);
  EXPECT_EQ(perf_test::Image(Data(RouteTestHost::kAct)), active);
}

TEST_F(Init2PageTest, GarbageEntriesNeverCrash) {
  // With FROM entered, the wind texts are judged on their own content and not refused for a
  // missing FROM/TO.
  Data().FROM.Entered = true;
  CInit2Page& page = Page();
  // The nineteen nines exceed a signed 64-bit integer, and %s%n would do harm if an entry were
  // ever used as a format string.
  const char* const garbage[] = {"", "/", "//", "/.", "...", "-", "+", "9999999999999999999", "1/2/3", "HD", "TLX",
                                 "/-5", "25.0/", "/150.0/", "A/B", "0/0", "%s%n", "HD99999"};
  for (const char* text : garbage) {
    // Each text is tried on every key code from 1L to 6R, not only on the field it resembles.
    for (int32_t key = LSK_L01; key <= LSK_R06; ++key) {
      page.Update(0, "", FMC_INIT2_PAGE);
      page.Update(key, text, FMC_INIT2_PAGE);
    }
  }
  EXPECT_FALSE(Data().ZFW.Entered);
  EXPECT_FALSE(Data().TripWind.Entered);
}

}  // namespace
