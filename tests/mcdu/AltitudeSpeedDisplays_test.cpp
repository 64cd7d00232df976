// Altitude and speed displays: every whole value entered shows itself (a
// value converted to SI units and back must not show one less), the feet
// text, and the speed/altitude column of a flight-plan line as a table.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fms/route/CRouteManager.h"
#include "lib/CAtmosphere.h"
#include "navdb/CWayPoint.h"
#include "tests/support/McduTestFixture.h"

namespace {

constexpr double kMetresPerSecondPerKnot = 0.5144456333854638;  // as the entries store knots
// Altitudes are written in feet in these tests and multiplied by this, because the records and
// pages work in metres.
constexpr double kFt = 0.3048;

// Drives two pages on one fixture: page_ on side 0 with the active plan and secondary_ on side 1
// with the secondary plan. Tests set plan data, let a page draw and read the characters and
// attributes back from the screen.
class AltitudeSpeedDisplays : public McduFixture {
 protected:
  void SetUp() override {
    // Runs first, because the pages are initialised on what the base fixture has prepared.
    McduFixture::SetUp();
    InitPage(page_, 0);
    InitPage(secondary_, 1, kSec);
  }
  // Hides the Data(plan) of the base class, so the tests have to write McduFixture::Data to reach
  // the plan data.
  std::string Data(int row, int side = 0) { return RowText(side, false, row); }
  // The attribute joins the colour with the bit 2, which marks large characters.
  uint8_t Attribute(int row, int column, int side = 0) { return Screen(side).DataRows[row][column].Attribute; }
  CMcduBasePage page_;
  CMcduBasePage secondary_;
};

TEST_F(AltitudeSpeedDisplays, EveryWholeKnotShowsItself) {
  CAtmosphere atmosphere;
  for (int knots = 0; knots <= 400; ++knots) {
    const double stored = knots * kMetresPerSecondPerKnot;
    // The three speeds get the same value, so that rows 0 to 2 must all show the same text.
    McduFixture::Data(kAct).FsoSpeeds[1].F = stored;
    McduFixture::Data(kAct).FsoSpeeds[1].S = stored;
    McduFixture::Data(kAct).FsoSpeeds[1].GreenDot = stored;
    page_.ShowFlapRetractSpeed(1);
    page_.ShowSlatRetractSpeed(1);
    page_.ShowCleanSpeed(1);
    char expected[8];
    // A speed of 0 knots is shown as three blanks, not as a zero.
    std::snprintf(expected, sizeof(expected), knots >= 1 ? "%3d" : "   ", knots);
    for (int row = 0; row < 3; ++row) ASSERT_EQ(Data(row).substr(9, 3), expected) << knots << " kt, row " << row;
    if (knots >= 100) {
      char left[8];
      std::snprintf(left, sizeof(left), "%-3d", knots);
      // A calibrated speed at sea level, handed over as the true airspeed.
      ASSERT_STREQ(page_.FormatSpeedForAltitude(atmosphere.CasToTas(stored, 0.0), 0.0), left) << knots;
    }
  }
  EXPECT_EQ(Attribute(0, 9), MCDU_GREEN | 2);
}

TEST_F(AltitudeSpeedDisplays, EveryMachShowsItself) {
  for (int hundredths = 15; hundredths <= 82; ++hundredths) {
    char expected[8];
    std::snprintf(expected, sizeof(expected), ".%2d", hundredths);
    // At 10000 m the first argument is a Mach number, not a speed in metres per second. Hundredths
    // are rarely exact in binary: 0.29 * 100 comes out just below 29, and plain truncation would
    // show ".28".
    ASSERT_STREQ(page_.FormatSpeedForAltitude(hundredths / 100.0, 10000.0), expected);
  }
  EXPECT_STREQ(page_.FormatSpeedForAltitude(0.78, 10000.0), ".78");
}

TEST_F(AltitudeSpeedDisplays, EveryFlightLevelShowsItself) {
  for (int level = 50; level <= 410; ++level) {
    char typed[8];
    std::snprintf(typed, sizeof(typed), "FL%03d", level);
    double metres = 0.0;
    // The typed text is the reference for the whole round trip: "FL050" is 5000 ft, is stored as
    // about 1524 m and must be shown as "FL050" again.
    ASSERT_TRUE(page_.GetFlightLevel(typed, &metres));
    char shown[8];
    CMcduBasePage::FormatFlightLevel(shown, sizeof(shown), metres);
    ASSERT_STREQ(shown, typed);
    CMcduBasePage::FormatFlightLevel(shown, sizeof(shown), level * 100 * kFt);  // from the FCU level
    ASSERT_STREQ(shown, typed);
    // Writes the same text at row 3 from column 2, which is where the five characters are read
    // back.
    page_.ShowFlightLevel(3, 2, metres);
    ASSERT_EQ(Data(3).substr(2, 5), typed);
  }
}

TEST_F(AltitudeSpeedDisplays, FeetAndAltitudeTexts) {
  const struct {
    int32_t feet;
    const char* text;
  } cases[] = {{12345, "12340"}, {5000, " 5000"}, {950, "  950"}, {50, "   50"}, {0, "    0"}, {-20, "    0"}};
  char text[8];
  for (const auto& c : cases) {
    CMcduBasePage::FormatFeet(text, sizeof(text), c.feet);
    EXPECT_STREQ(text, c.text) << c.feet;
  }
  // The transition altitude selects the form: 10000 ft lies below 18000 and is shown in feet,
  // 19000 ft lies above and becomes FL190. With 5000 ft, even 6000 ft is shown as FL060.
  McduFixture::Data(kAct).TransitionAltitude = 18000 * kFt;
  page_.FormatAltitude(text, sizeof(text), 3048.0);
  EXPECT_STREQ(text, "10000");
  page_.FormatAltitude(text, sizeof(text), 19000 * kFt);
  EXPECT_STREQ(text, "FL190");
  McduFixture::Data(kAct).TransitionAltitude = 5000 * kFt;
  page_.FormatAltitude(text, sizeof(text), 6000 * kFt);
  EXPECT_STREQ(text, "FL060");
}

// ---- The SPD/ALT column ----

struct ColumnCase {
  const char* name;
  // Type and kind are independent inputs: the type selects limit, end, temporary or ordinary
  // waypoint, and the kind is the altitude constraint that decides the mark.
  int32_t type;
  int32_t kind;
  uint8_t entered;
  int32_t phase;
  double targetFeet;
  // Passed to the page with the row and column. For the climb and descent limit points it is the
  // altitude shown; for an ordinary waypoint it is the altitude of the row above, and an equal one
  // is shown as a ditto mark.
  double referenceFeet;
  double estimatedFeet;     // set on the plan's waypoint
  double departureFeet;     // transition altitude
  double arrivalFeet;       // transition level
  bool cruiseLevel;         // CrzFl entered
  bool secondary;
  const char* text;         // at column 12
  // Green on the active plan and white on the secondary one; an entered constraint turns the text
  // magenta and a temporary waypoint turns it amber.
  uint8_t colour;
  bool large;
  // A constraint that was not entered gives '*': magenta normally, amber when it cannot be met and
  // white when it is ignored. An entered one gives '+' for above, '-' for below and nothing for
  // at.
  const char* mark;         // at column 18, "" none
  uint8_t markColour;
};

// Uses WithParamInterface because the fixture already brings in testing::Test; TestWithParam would
// add a second copy of that base.
class SpeedAltColumn : public AltitudeSpeedDisplays, public ::testing::WithParamInterface<ColumnCase> {};
TEST_P(SpeedAltColumn, Writes) {
  const ColumnCase& c = GetParam();
  const int plan = c.secondary ? kSec : kAct;
  const int side = c.secondary ? 1 : 0;
  FmcSharedData& data = McduFixture::Data(plan);
  data.TransitionAltitude = c.departureFeet * kFt;
  data.TransitionLevel = c.arrivalFeet * kFt;
  data.FLVL.Entered = c.cruiseLevel;
  // The secondary plan of the fixture is empty: its page shows a record of the active plan.
  CWayPoint* point = Route(kAct).GetWayPoint(2);
  ASSERT_NE(point, nullptr);
  // The estimate is set on the plan's own waypoint. The type, constraint, phase and target below
  // are changed in the local record only, so the plan keeps its values.
  point->SetEstAlt(c.estimatedFeet * kFt);
  waypoint record{};
  ASSERT_TRUE(Route(kAct).GetWayPointData(2, &record));
  record.Type = c.type;
  record.AltConstraint = c.kind;
  record.TgtEntered = c.entered;
  record.Phase = c.phase;
  record.TgtAlt = c.targetFeet * kFt;
  (c.secondary ? secondary_ : page_).ShowWaypointSpeedAlt(McduSpeedAltLine{2, 12, c.referenceFeet * kFt}, record);
  // The expected text is padded to five characters, so leftovers behind a shorter text would be
  // noticed.
  EXPECT_EQ(Data(2, side).substr(12, 5), std::string(c.text) + std::string(5 - std::string(c.text).size(), ' '));
  EXPECT_EQ(Attribute(2, 12, side), c.colour | (c.large ? 2 : 0));
  if (c.mark[0] != '\0') {
    EXPECT_EQ(Data(2, side).substr(18, 1), c.mark);
    EXPECT_EQ(Attribute(2, 18, side), c.markColour | 2);
  } else {
    // Without a mark the cell must still have attribute 0, which shows that nothing was written
    // there, not even a blank in a colour.
    EXPECT_EQ(Attribute(2, 18, side), 0);
  }
}
// Climb rows compare with the departure transition altitude and descent rows with the arrival
// level. 5000 ft in climb against 6000 shows " 5000", but in descent against 3000 it shows
// "FL050". Dashes appear when no cruise level was entered, or in climb when there is no target. A
// descent target of 0 does not suppress the prediction. Feet are cut to tens toward zero, so -11
// shows as "-10".
INSTANTIATE_TEST_SUITE_P(
    Table, SpeedAltColumn,
    ::testing::Values(
        ColumnCase{"ClimbLimitInFeet", CLB_ACCELL_WAYPOINT, NO_CSTR, 0, POF_CLIMB, 0, 10000, 0, 18000, 18000, true,
                   false, "10000", MCDU_GREEN, false, "", 0},
        ColumnCase{"ClimbLimitAsLevel", CLB_ACCELL_WAYPOINT, NO_CSTR, 0, POF_CLIMB, 0, 10000, 0, 6000, 18000, true,
                   false, "FL100", MCDU_GREEN, false, "", 0},
        ColumnCase{"DescentLimitAgainstArrival", DES_DECCEL_WAYPOINT, NO_CSTR, 0, POF_DESCENT, 0, 10000, 0, 18000,
                   6000, true, false, "FL100", MCDU_GREEN, false, "", 0},
        ColumnCase{"DittoAsTheRowAbove", STANDARD_WAYPOINT, NO_CSTR, 0, POF_CRUISE, 35000, 35000, 35000, 6000, 6000, true,
                   false, "  \" ", MCDU_GREEN, false, "", 0},
        ColumnCase{"NoCruiseLevel", STANDARD_WAYPOINT, NO_CSTR, 0, POF_CLIMB, 35000, 20000, 30000, 6000, 6000, false,
                   false, "-----", MCDU_GREEN, false, "", 0},
        ColumnCase{"PredictedClimbInFeet", STANDARD_WAYPOINT, NO_CSTR, 0, POF_CLIMB, 35000, 20000, 5000, 6000, 3000, true,
                   false, " 5000", MCDU_GREEN, false, "", 0},
        ColumnCase{"PredictedDescentAsLevel", STANDARD_WAYPOINT, NO_CSTR, 0, POF_DESCENT, 35000, 20000, 5000, 6000, 3000,
                   true, false, "FL050", MCDU_GREEN, false, "", 0},
        // Into sea-level airports: the descent targets 0 m (EHAM, -11 ft) or
        // 4 m (LFMN, 12 ft); the prediction shows at any height, a negative one
        // with its sign.
        ColumnCase{"DescentIntoEham", STANDARD_WAYPOINT, NO_CSTR, 0, POF_DESCENT, 0, 20000, 2500, 6000, 3000, true,
                   false, " 2500", MCDU_GREEN, false, "", 0},
        ColumnCase{"DescentIntoLfmn", STANDARD_WAYPOINT, NO_CSTR, 0, POF_DESCENT, 12, 20000, 1500, 6000, 3000, true,
                   false, " 1500", MCDU_GREEN, false, "", 0},
        ColumnCase{"EhamItself", END_WAYPOINT, NO_CSTR, 0, POF_DESCENT, -11, 20000, -11, 6000, 3000, true, false,
                   "  -10", MCDU_GREEN, false, "", 0},
        ColumnCase{"NoTarget", STANDARD_WAYPOINT, AT_ALT, 0, POF_CLIMB, 0, 20000, 0, 6000, 3000, true, false, "-----",
                   MCDU_GREEN, true, "*", MCDU_MAGENTA},
        ColumnCase{"UnableMark", STANDARD_WAYPOINT, CSTR_UNABLE, 0, POF_CLIMB, 0, 20000, 0, 6000, 3000, true, false,
                   "-----", MCDU_GREEN, true, "*", MCDU_AMBER},
        ColumnCase{"IgnoreMark", STANDARD_WAYPOINT, CSTR_IGNORE, 0, POF_CLIMB, 0, 20000, 0, 6000, 3000, true, false,
                   "-----", MCDU_GREEN, true, "*", MCDU_WHITE},
        ColumnCase{"EnteredAbove", STANDARD_WAYPOINT, ABOVE_ALT, 1, POF_CLIMB, 0, 20000, 0, 6000, 3000, true, false,
                   "-----", MCDU_MAGENTA, true, "+", MCDU_MAGENTA},
        ColumnCase{"EnteredBelow", STANDARD_WAYPOINT, BELOW_ALT, 1, POF_CLIMB, 0, 20000, 0, 6000, 3000, true, false,
                   "-----", MCDU_MAGENTA, true, "-", MCDU_MAGENTA},
        ColumnCase{"EnteredAtHasNoMark", STANDARD_WAYPOINT, AT_ALT, 1, POF_CLIMB, 0, 20000, 0, 6000, 3000, true, false,
                   "-----", MCDU_MAGENTA, true, "", 0},
        ColumnCase{"Temporary", TEMPORAY_WAYPOINT, NO_CSTR, 0, POF_CLIMB, 0, 20000, 0, 6000, 3000, true, false,
                   "-----", MCDU_AMBER, false, "", 0},
        ColumnCase{"SecondaryIsWhite", STANDARD_WAYPOINT, NO_CSTR, 0, POF_CLIMB, 0, 20000, 0, 6000, 3000, true, true,
                   "-----", MCDU_WHITE, false, "", 0}),
    [](const ::testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

TEST_F(AltitudeSpeedDisplays, ColumnOfAWaypointNoLongerInThePlan) {
  waypoint record{};
  ASSERT_TRUE(Route(kAct).GetWayPointData(2, &record));
  // The page looks the waypoint up by this number, and the plan has none with 60000. The cruise
  // level, constraint and target are all set, so the failed lookup alone causes the dashes.
  record.UniqueId = 60000;
  record.AltConstraint = AT_ALT;
  record.TgtAlt = 3000.0;
  McduFixture::Data(kAct).FLVL.Entered = true;
  page_.ShowWaypointSpeedAlt(McduSpeedAltLine{2, 12, 1000.0}, record);
  // Four dashes and a blank, in contrast to the five dashes for a waypoint that is found but has
  // no altitude to show.
  EXPECT_EQ(Data(2).substr(12, 5), "---- ");
}

TEST_F(AltitudeSpeedDisplays, FixInfoPromptOnlyOnTheActivePlan) {
  page_.ShowFixInfoPrompt();
  EXPECT_EQ(Data(0).substr(15, 9), "FIX INFO>");
  secondary_.ShowFixInfoPrompt();
  // On the secondary plan the nine places of the prompt stay blank, so the call can be made for
  // either plan.
  EXPECT_EQ(Data(0, 1).substr(15, 9), "         ");
}

}  // namespace
