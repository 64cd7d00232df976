// The flight-plan list display on the fixture plan (EGLL KOPUL BIBAX LAMSO
// DISC LFPG END) with times, speeds, courses, distances and winds set on the
// waypoints here, so every line below is written from the row layout.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fms/route/CRouteManager.h"
#include "lib/Units.h"
#include "mcdu/pages/fplan/CShowFlightPlan.h"
#include "navdb/CWayPoint.h"
#include "navdb/WayPointEnums.h"
#include "tests/support/McduTestFixture.h"

namespace {

// The waypoint record holds metres and m/s; these factors let the tests below write nautical miles
// and knots.
constexpr double kMetresPerNm = 1851.60413505;
constexpr double kKnot = units::kMetresPerSecondPerKnot;
constexpr int32_t kPreflight = 1;
constexpr int32_t kCruise = 3;

// A 24-column line of blanks with texts placed at their columns.
std::string Cols(const std::vector<std::pair<int, std::string>>& texts) {
  std::string line(24, ' ');
  // Overwrites in place, so the line stays 24 long. A text that runs past the last column makes it
  // longer, and the comparison with a screen row then fails.
  for (const auto& [column, text] : texts) line.replace(static_cast<size_t>(column), text.size(), text);
  return line;
}

// Draws with a CShowFlightPlan of its own instead of a page, straight into the screen of MCDU 0,
// and reads the cells back as text and attribute letters. Plan slots 0 to 6 are EGLL, KOPUL,
// BIBAX, LAMSO, the discontinuity, LFPG and the end.
class ShowFlightPlanTest : public McduFixture {
 protected:
  void SetUp() override {
    McduFixture::SetUp();
    Bind(list_, kAct, false);
    Edit(0, [](waypoint& r) {
      r.Eta = 35400;  // 09:50
      std::snprintf(r.Airway, sizeof(r.Airway), "DVR1F");
    });
    // A record describes the leg that leaves its waypoint, so KOPUL's L9, 130.4 degrees and 30.7
    // miles appear on the label line above BIBAX.
    Edit(1, [](waypoint& r) { Leg(r, 36000, 130.4, 30.7, "L9", 250 * kKnot); });
    Edit(2, [](waypoint& r) { Leg(r, 37800, 161.0, 55.2, "UN859", 250 * kKnot); });
    // ETA, distance and speed of zero stand for unknown values and are drawn as dashes.
    Edit(3, [](waypoint& r) { Leg(r, 0, 5.0, 0.0, "", 0.0); });
    Edit(5, [](waypoint& r) { Leg(r, 39600, 0.0, 0.0, "", 0.0); });
    // Zero variation first, so that a track equals the course set above; the two variations that
    // matter are set after the loop, which would otherwise wipe them.
    for (int slot = 0; slot < 7; ++slot) Point(slot)->SetMagVar(0.0);
    Point(1)->SetTgtVtas(250 * kKnot);
    Point(2)->SetTgtVtas(250 * kKnot);
    Point(2)->SetMagVar(1.5);
    Point(3)->SetMagVar(10.0);
    Blank();
  }
  void Bind(CShowFlightPlan& list, int plan, bool secondary) {
    // The secondary flag is separate from the plan, so a test can bind the active plan and still
    // ask for the secondary look.
    ShowFlightPlanInit init{0, &Data(plan), &Route(plan), &Shared(), secondary};
    ASSERT_TRUE(list.Initialise(init)) << list.GetErrorText();
  }
  static void Leg(waypoint& r, int32_t eta, double course, double miles, const char* airway, double speed) {
    r.Eta = eta;
    r.Course = course;
    r.DistToNext = miles * kMetresPerNm;
    std::snprintf(r.Airway, sizeof(r.Airway), "%s", airway);
    r.TgtIASSpd = speed;
  }
  CWayPoint* Point(int slot) { return Route(kAct).GetWayPoint(slot); }
  void Edit(int slot, const std::function<void(waypoint&)>& change) {
    CWayPoint* point = Point(slot);
    ASSERT_NE(point, nullptr) << slot;
    // Works on a copy of the whole record and writes it back, so fields the change does not touch
    // keep their values.
    waypoint record = point->Record();
    change(record);
    point->SetWayPointData(&record);
  }
  // The owner's page text: every cell a blank.
  void Blank() {
    // The list writes into cells that are already there and leaves others as they were. A test
    // that draws twice calls this in between, or text from the first drawing could pass for the
    // second.
    McduPageText blank{};
    for (auto& line : blank) std::snprintf(line.data(), line.size(), "%24s", "");
    list_.SendPageText(blank, MCDU_WHITE);
    for (McduCell& cell : Shared().McduScreen[0].Title) cell = McduCell{' ', 0x11};
    Shared().McduScreen[0].Title[24] = McduCell{};
  }
  std::string DataRow(int row) const { return RowText(0, false, row); }
  std::string Label(int row) const { return RowText(0, true, row); }
  std::string Attributes(int row, bool label) {
    const McduScreenData& screen = Shared().McduScreen[0];
    // Cuts the front off the dumped row and leaves one attribute letter for each column: the
    // letter gives the colour, and lower case means the small font.
    return mcdu_dump::DumpRow(label ? screen.LabelRows[row] : screen.DataRows[row], "R").substr(27);
  }
  // Five consecutive plan slots for rows 0 to 4. The -1 leaves row 5 undrawn for the destination
  // line.
  static CShowFlightPlan::RowSlots Slots(int top) { return {top, top + 1, top + 2, top + 3, top + 4, -1}; }

  CShowFlightPlan list_;
};

// With slot 1 on top, the TO waypoint is on row 0 and the FROM line is scrolled away.
TEST_F(ShowFlightPlanTest, TimeViewRowsAndLegLines) {
  list_.ShowList(Slots(1), false);
  EXPECT_EQ(Label(0), "         TIME   SPD/ALT ");
  EXPECT_EQ(DataRow(0), "KOPUL   10:00 250/ -----");
  EXPECT_EQ(Label(1), Cols({{1, "L9"}, {8, "TRK130"}, {15, "30"}}));
  // BIBAX has the same 250 kt as the row above, so a ditto mark replaces the number.
  EXPECT_EQ(DataRow(1), "BIBAX   10:30  \" / -----");
  // The variation of the waypoint the leg leaves is subtracted and the fraction cut: 161.0 - 1.5 =
  // 159.5, shown as 159. The distance 55.2 is cut to 55 likewise.
  EXPECT_EQ(Label(2), Cols({{1, "UN859"}, {8, "TRK159"}, {15, "55"}}));
  EXPECT_EQ(DataRow(2), "LAMSO   ----- ---/ -----");
  // 5.0 - 10.0 = -5 degrees, brought back into the circle as 355.
  EXPECT_EQ(Label(3), Cols({{8, "TRK355"}, {15, "----"}}));
  EXPECT_EQ(DataRow(3), "---F-PLN DISCONTINUITY--");
  EXPECT_EQ(Label(4), std::string(24, ' '));
  EXPECT_EQ(DataRow(4), "LFPG    11:00 ---/ -----");
  EXPECT_EQ(Label(5), std::string(24, ' '));  // the owner's destination line
  // The TO row in white, later rows green; the time column small.
  EXPECT_EQ(Attributes(0, false), "WWWWWWWWwwwwwWwwwwWwwwww");
  EXPECT_EQ(Attributes(1, false), "GGGGGWWWgggggWggggWggggg");
  EXPECT_EQ(Attributes(1, true), std::string(24, 'w'));  // the leg from the TO waypoint
  EXPECT_EQ(Attributes(2, true), "wwwwwwwwggggggwgggggwwww");
  EXPECT_EQ(Data(kAct).FplnTopSlot, 1);
  // Drawing has side effects outside the screen: it records the top slot and makes the top row's
  // waypoint the centre of the plan display.
  EXPECT_EQ(Route(kAct).GetPlanCentreWayPointId(0), Point(1)->GetUniqueId());
  ExpectCleanScreen(0);
}

TEST_F(ShowFlightPlanTest, EfobViewShowsFuelAndReciprocalWind) {
  // Fuel is shown in thousands: 85400 loses its fraction and gives 85, while the smaller 7300
  // keeps a tenth and gives 7.3.
  Point(1)->SetFob(85400.0);
  // 270 turned by 180 gives 090, and 20 m/s is 38.9 kt, rounded to 039.
  Point(1)->SetWind(20.0, 270.0);  // stored as the direction the wind blows to
  Point(2)->SetFob(7300.0);
  // The direction is held before it is turned round: 400 becomes 359, and 359 - 180 = 179.
  Point(2)->SetWind(600.0, 400.0);  // held to 500 kt and 359 degrees
  list_.ShowList(Slots(1), true);
  EXPECT_EQ(Label(0), "         EFOB   WIND    ");
  EXPECT_EQ(DataRow(0), Cols({{0, "KOPUL"}, {11, "85"}, {16, "090^/039"}}));
  EXPECT_EQ(DataRow(1), Cols({{0, "BIBAX"}, {11, "7.3"}, {16, "179^/500"}}));
  EXPECT_EQ(Label(1), Cols({{1, "L9"}, {8, "TRK130"}, {15, "30"}}));
}

TEST_F(ShowFlightPlanTest, TemporaryWaypointsAreAmberWithoutWind) {
  // The type alone brings the dashes, since the waypoint still has the ETA and airway from SetUp.
  Point(2)->SetType(TEMPORAY_WAYPOINT);
  list_.ShowList(Slots(1), true);
  EXPECT_EQ(DataRow(1), Cols({{0, "BIBAX"}, {11, "---.-"}, {16, "---/---"}}));
  EXPECT_EQ(Attributes(1, false).substr(0, 5), "AAAAA");
  EXPECT_EQ(Attributes(1, false).substr(16, 7), "aaaaaaa");
  list_.ShowList(Slots(1), false);
  EXPECT_EQ(Attributes(1, false).substr(8, 5), "aaaaa");  // time
  EXPECT_EQ(Attributes(2, true).substr(1, 5), "aaaaa");   // airway
}

TEST_F(ShowFlightPlanTest, TheFromLineInPreflightAndInFlight) {
  Data(kAct).Input.FmgsPhase = kPreflight;
  list_.ShowList(Slots(0), false);
  EXPECT_EQ(mcdu_dump::RowText(Shared().McduScreen[0].Title).substr(9, 4), "EGLL");
  EXPECT_EQ(DataRow(0), Cols({{0, "EGLL"}, {8, "09:50"}}));
  // The leg from the FROM waypoint shows its airway without a track or distance.
  EXPECT_EQ(Label(1), Cols({{1, "DVR1F"}}));
  EXPECT_EQ(DataRow(1), "KOPUL   10:00 250/ -----");  // slot 1 on row 2 is the TO row
  EXPECT_EQ(Attributes(0, false).substr(0, 13), "GGGGWWWWGGGGG");
  EXPECT_EQ(Route(kAct).GetPlanCentreWayPointId(0), Point(0)->GetUniqueId());

  // Clears EGLL from the title; the drawing with an offset leaves the title alone, so the old name
  // would remain.
  Blank();
  Data(kAct).Input.FmgsPhase = kCruise;
  // In flight the FROM time is this recorded text, not the record's ETA, which still says 09:50.
  std::snprintf(Data(kAct).FromSequenceTime, sizeof(Data(kAct).FromSequenceTime), "09:52");
  Data(kAct).OffsetActive = true;
  list_.ShowList(Slots(0), false);
  EXPECT_EQ(DataRow(0), Cols({{0, "EGLL"}, {8, "09:52"}}));
  EXPECT_EQ(mcdu_dump::RowText(Shared().McduScreen[0].Title), std::string(24, ' '));  // not with an offset
}

TEST_F(ShowFlightPlanTest, SpeedDittoOnlyForAnEqualPositiveSpeed) {
  Edit(2, [](waypoint& r) { r.TgtIASSpd = 0.0; });
  // Both waypoints now have speed zero. They are equal, but a ditto under dashes would suggest a
  // known speed, so each row shows dashes.
  Edit(3, [](waypoint& r) { r.TgtIASSpd = 0.0; });
  list_.ShowList(Slots(1), false);
  EXPECT_EQ(DataRow(1).substr(14, 4), "---/");
  EXPECT_EQ(DataRow(2).substr(14, 4), "---/");
}

TEST_F(ShowFlightPlanTest, SpeedLimitPointsShowTheWholeLimit) {
  // The type decides where the speed comes from: climb points show the climb limit and descent
  // points the descent limit, both from the shared data, in place of the waypoint's own speed.
  Point(2)->SetType(CLB_ACCELL_WAYPOINT);
  Point(3)->SetType(DES_DECCEL_WAYPOINT);
  // 220 and 280 kt in m/s come back a hair below the whole knot.
  Data(kAct).ClimbSpeedLimit = 220 * kKnot;
  Data(kAct).DescentSpeedLimit = 280 * kKnot;
  list_.ShowList(Slots(1), false);
  EXPECT_EQ(DataRow(1).substr(14, 4), "220/");
  EXPECT_EQ(DataRow(2).substr(14, 4), "280/");
}

TEST_F(ShowFlightPlanTest, SpeedConstraintsAreMarked) {
  Point(2)->SetAltConstraint(NO_CSTR);
  // 240.4 kt is shown as 240 behind a star in column 13.
  Point(2)->SetSpdConstraint(240.4 * kKnot);
  // A value this small is taken as a Mach number and shown with its decimals.
  Point(3)->SetSpdConstraint(0.78);
  list_.ShowList(Slots(1), false);
  EXPECT_EQ(DataRow(1).substr(13, 5), "*240/");
  EXPECT_EQ(Attributes(1, false).substr(13, 1), "M");
  EXPECT_EQ(DataRow(2).substr(13, 5), "*0.78");
}

TEST_F(ShowFlightPlanTest, FlyOverAndHoldRows) {
  Point(1)->SetFlyOver(true);
  CWayPoint* hold = Point(2);
  hold->SetType(HOLD_WAYPOINT);
  hold->SetHoldTurnLeft(true);
  hold->SetHoldInboundCourse(123);
  // Statuses 1 and 2 share the EXIT prompt and 3 gives HOLD; the prompt takes the altitude columns
  // 19 to 23, which status 0 leaves blank.
  const std::vector<std::pair<int32_t, std::string>> statuses = {{0, "     "}, {1, "EXIT*"}, {2, "EXIT*"}, {3, "HOLD*"}};
  for (const auto& [status, text] : statuses) {
    // Each status starts from blank cells, so a prompt left by the one before cannot satisfy the
    // check.
    Blank();
    hold->SetHoldStatus(status);
    list_.ShowList(Slots(1), false);
    EXPECT_EQ(DataRow(0).substr(0, 8), "KOPUL  ;");
    // A hold keeps the speed column: here the ditto of the row above.
    EXPECT_EQ(DataRow(1), Cols({{0, "BIBAX L"}, {8, " SPD"}, {14, " \" /"}, {19, text}})) << status;
    // The inbound course of the hold replaces the leg's track, which would be 159, and the
    // distance is left out.
    EXPECT_EQ(Label(2), Cols({{1, "UN859"}, {8, "CRS123"}})) << status;
  }
  EXPECT_EQ(Attributes(1, false).substr(19, 5), "AAAAA");
}

TEST_F(ShowFlightPlanTest, RequiredTimesOfArrival) {
  Point(2)->SetRta(38100, 4);  // 10:35, at or after
  // Gives LAMSO an ETA of 10:45, equal to the RTA set next; SetUp left it at zero.
  Edit(3, [](waypoint& r) { r.Eta = 38700; });
  Point(3)->SetRta(38700, 0);
  Point(3)->SetTgtAlt(3000.0);  // sets the entered flag
  Point(2)->SetRta(38100, 4);
  list_.ShowList(Slots(1), false);
  // The required time takes the place of the ETA of 10:30, with a star in column 7. Kind 0 on the
  // next row has no star.
  EXPECT_EQ(DataRow(1).substr(7, 6), "*10:35");
  const std::string attributes = Attributes(1, false);
  // The colour of the star may be either of the two; the test fixes the time's own colour.
  EXPECT_TRUE(attributes[7] == 'A' || attributes[7] == 'M') << attributes;
  EXPECT_EQ(attributes.substr(8, 5), "mmmmm");
  EXPECT_EQ(DataRow(2).substr(7, 6), " 10:45");
  EXPECT_EQ(Attributes(2, false).substr(7, 6), "mmmmmm");
}

TEST_F(ShowFlightPlanTest, UnreadableRowsDrawNothingAndClearTheCentre) {
  // These slots lie beyond the seven of the plan. The rows stay blank and the plan centre becomes
  // 0, yet the top slot is still stored as given.
  list_.ShowList({40, 41, 42, 43, 44, -1}, false);
  for (int row = 0; row < 6; ++row) EXPECT_EQ(DataRow(row), std::string(24, ' ')) << row;
  EXPECT_EQ(Route(kAct).GetPlanCentreWayPointId(0), 0);
  EXPECT_EQ(Data(kAct).FplnTopSlot, 40);
}

TEST_F(ShowFlightPlanTest, TheSecondaryPlanIsWhite) {
  CShowFlightPlan secondary;
  // This is the active plan under the secondary flag, so the white rows come from the flag and not
  // from the plan's data.
  Bind(secondary, kAct, true);
  secondary.ShowList(Slots(1), false);
  EXPECT_EQ(Attributes(1, false), "WWWWWWWWwwwwwWwwwwWwwwww");
  EXPECT_EQ(Attributes(1, true), "wwwwwwwwwwwwwwwwwwwwwwww");
}

TEST_F(ShowFlightPlanTest, TheRangeFormBlanksTheRowsAboveAndHasNoSpeedDitto) {
  McduPageText filled{};
  // Rows full of X show which cells a later drawing blanks and which it leaves alone.
  for (auto& line : filled) std::snprintf(line.data(), line.size(), "%24s", "XXXXXXXXXXXXXXXXXXXXXXXX");
  list_.SendPageText(filled, MCDU_GREEN);
  list_.SetShowHeading(false);
  SetKilograms(false);
  // Changes the option behind the back of SetKilograms, so the factor of 1.0 below proves that the
  // drawing read it again.
  Shared().UnitsKilograms = 1;  // the range form reads the option itself
  // The last two arguments are the first and last row to draw, here 1 to 5. Row 0 is above them
  // and is blanked, label line included.
  list_.ShowListRange({-1, 1, 2, 3, 4, 5}, false, 1, 5);
  EXPECT_DOUBLE_EQ(CMcduBasePage::WeightUnitFactor(), 1.0);
  EXPECT_EQ(Label(0), std::string(24, ' '));
  EXPECT_EQ(DataRow(0), std::string(24, ' '));
  for (int row : {1, 2}) {
    EXPECT_EQ(DataRow(row).substr(8, 5), row == 1 ? "10:00" : "10:30");
    EXPECT_EQ(DataRow(row).substr(14, 4), "250/") << row;  // no ditto mark in this form
  }
  EXPECT_EQ(DataRow(1).substr(0, 5), "KOPUL");
  EXPECT_EQ(DataRow(5).substr(0, 4), "LFPG");
  // The first entry of the slot list is stored even though its row lies outside the range.
  EXPECT_EQ(Data(kAct).FplnTopSlot, -1);
  // A range outside the rows draws nothing.
  list_.SendPageText(filled, MCDU_GREEN);
  // First row after last row, and further down a last row of 6 where 5 is the highest. Both are
  // turned down before the rows above are blanked, so the X row survives.
  list_.ShowListRange({-1, 1, 2, 3, 4, 5}, false, 4, 2);
  EXPECT_EQ(DataRow(0), std::string(24, 'X'));
  list_.ShowListRange({-1, 1, 2, 3, 4, 5}, false, 2, 6);
  EXPECT_EQ(DataRow(0), std::string(24, 'X'));
}

TEST_F(ShowFlightPlanTest, LegLinesBelowRowFiveOnlyWithoutTheHeading) {
  // Turns the discontinuity in slot 4 into an ordinary waypoint. With slot 0 on top it sits on row
  // 4, so its leg line would fall on label row 5.
  Edit(4, [](waypoint& r) { r.Type = STANDARD_WAYPOINT; });
  Edit(4, [](waypoint& r) { Leg(r, 39000, 90.0, 12.0, "", 0.0); });
  Point(4)->SetMagVar(0.0);
  list_.ShowList(Slots(0), false);
  EXPECT_EQ(Label(5), std::string(24, ' '));
  Blank();
  // Switching the heading off frees label row 5 for the leg line as well as removing the heading
  // from label row 0.
  list_.SetShowHeading(false);
  list_.ShowList(Slots(0), false);
  EXPECT_EQ(Label(5), Cols({{8, "TRK090"}, {15, "12"}}));
  EXPECT_EQ(Label(0), std::string(24, ' '));  // and no heading
}

TEST_F(ShowFlightPlanTest, InitialiseNamesWhatIsMissing) {
  CShowFlightPlan list;
  // Each call leaves out one pointer and passes the others, so the error text must name that one.
  // The same object is used again after each failure.
  EXPECT_FALSE(list.Initialise(ShowFlightPlanInit{0, &Data(kAct), &Route(kAct), nullptr, false}));
  EXPECT_NE(std::string(list.GetErrorText()).find("Shared Memory is NULL"), std::string::npos);
  EXPECT_FALSE(list.Initialise(ShowFlightPlanInit{0, nullptr, &Route(kAct), &Shared(), false}));
  EXPECT_NE(std::string(list.GetErrorText()).find("FMC Shared pointer NULL"), std::string::npos);
  EXPECT_FALSE(list.Initialise(ShowFlightPlanInit{0, &Data(kAct), nullptr, &Shared(), false}));
  EXPECT_NE(std::string(list.GetErrorText()).find("Route Manager ptr is NULL"), std::string::npos);
}

}  // namespace
