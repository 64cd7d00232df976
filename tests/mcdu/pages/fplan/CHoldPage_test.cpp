// HOLD page through the headless MCDU driver: the three titles, the values of
// a hold and of no hold, REVERT TO, the three entries and their messages, the
// computed temporary hold on either plan.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "mcdu/pages/fplan/CHoldPage.h"
#include "ui/CockpitColours.h"
#include "tests/mcdu/pages/fplan/RevisionDriverFixture.h"
#include "tests/support/McduScreenPixels.h"

namespace {

// Slot numbers in the fixture plan, where slot 0 is the origin. They hold until a test inserts a
// waypoint ahead of them.
constexpr int kKopul = 1;
constexpr int kBibax = 2;
constexpr int kLamso = 3;

// The tests shape a waypoint in the plan, store its slot as the revised one and open the HOLD page
// of that plan. They then compare what the page draws with the hold pattern and the waypoint types
// left in the route, since an entry has to change both.
class HoldPageTest : public RevisionDriverTest {
 protected:
  // A hold pattern on the waypoint of the slot: 90 degrees inbound, one
  // minute legs at 100 m/s (6000 m, 3.24 NM).
  CWayPoint* MakeHold(int plan, int slot, int32_t type, const char* name) {
    // Returns null when the slot holds no waypoint. Callers assert on the result before they use
    // it.
    CWayPoint* w = Route(plan).GetWayPoint(slot);
    if (w == nullptr) return nullptr;
    w->SetType(type);
    hold_record pattern{};
    pattern.InboundCourse = 90.0;
    pattern.LegTime = 60.0;
    pattern.Speed = 100.0;
    pattern.Latitude = w->GetLatitude();
    pattern.Longitude = w->GetLongitude();
    std::snprintf(pattern.Name, sizeof(pattern.Name), "%s", name);
    w->SetHoldPattern(pattern);
    // With zero variation the stored true course and the course shown are equal, so 90 in the
    // pattern reads 90 on the screen. Tests that need a difference set their own variation
    // afterwards.
    w->SetMagVar(0.0);
    return w;
  }
  void OpenHold(int plan, int slot) {
    // The slot is stored before the page opens, because the page takes the waypoint it works on
    // from there.
    Data(plan).LatRevSlot = slot;
    Open(plan == kSec ? FMC_SEC_HOLD_PAGE : FMC_HOLD_PAGE);
  }
  int CountType(int plan, int32_t type) {
    int n = 0;
    for (int32_t t : Types(plan)) n += t == type ? 1 : 0;
    return n;
  }
  std::string Line(int index) { return driver.Lines()[static_cast<size_t>(index)]; }
};

TEST_F(HoldPageTest, DatabaseHoldShowsItsValuesAndRevertsAChange) {
  CWayPoint* hold = MakeHold(kAct, kBibax, DATABASE_HOLD_WYPT, "BIBAX");
  ASSERT_NE(hold, nullptr);
  OpenHold(kAct, kBibax);
  Data(kAct).HoldExtraFuel = 500.0;  // below one tonne: no exit time
  // The fuel was changed after the page opened, so one more update is needed before the screen can
  // reflect it.
  driver.Tick();
  ExpectLines(driver.Lines(), {" DATABASE HOLD AT BIBAX ",
                               "INB CRS                 ",
                               "90                      ",
                               "TURN                    ",
                               "R                       ",
                               "TIME/DIST               ",
                               " 1.0/3.2                ",
                               "                        ",
                               "       LAST  EXIT       ",
                               "       UTC   FUEL       ",
                               "       ----  ----       ",
                               "                        ",
                               "<RETURN                 ",
                               ""});
  // The pattern starts as a right turn, so "L" is a real change and brings up REVERT TO. 2R then
  // has to restore the turn and also clear the modified mark on the waypoint.
  Enter("L");
  driver.Press("2L");
  EXPECT_EQ(Line(3), "TURN           REVERT TO");
  EXPECT_EQ(Line(4), "L              DATABASE}");
  const std::string attributes = driver.AttributeLines()[4];
  EXPECT_EQ(attributes.substr(15, 9), std::string(9, 'G')) << attributes;  // green, large
  driver.Press("2R");
  EXPECT_EQ(Line(3), "TURN                    ");
  EXPECT_EQ(Line(4), "R                       ");
  EXPECT_FALSE(hold->IsHoldModified());
}

TEST_F(HoldPageTest, HoldFixShowsTheAssociatedHoldAndTheExitLine) {
  CWayPoint* hold = MakeHold(kAct, kLamso, HOLD_WAYPOINT, "LAMSO");
  ASSERT_NE(hold, nullptr);
  CWayPoint* fix = Route(kAct).GetWayPoint(kKopul);
  fix->SetType(HOLD_FIX_WAYPOINT);
  // The fix points to its hold by unique id, not by slot. The page is opened on KOPUL, yet its
  // title and course come from the hold at LAMSO.
  fix->SetAssociatedHoldId(hold->GetUniqueId());
  OpenHold(kAct, kKopul);
  Data(kAct).HoldExtraFuel = 2500.0;
  // This is 47250 seconds after midnight. The line shows 13:07, so the 30 seconds are dropped and
  // not rounded up to 13:08; the fuel of 2500 appears as 2.5.
  Data(kAct).HoldExitTime = 13 * 3600 + 7 * 60 + 30;
  driver.Tick();
  EXPECT_EQ(Line(0), "         HOLD AT  LAMSO ");
  EXPECT_EQ(Line(2), "90                      ");
  EXPECT_EQ(Line(10), "       13:07 2.5        ");
  EXPECT_EQ(Line(12), "<RETURN                 ");
}

TEST_F(HoldPageTest, HoldFixWithoutAHoldShowsDashes) {
  // The waypoint is marked as a hold fix but no associated hold is set, so the page has no pattern
  // to read: course, time and distance become dashes, while the turn still shows R.
  Route(kAct).GetWayPoint(kKopul)->SetType(HOLD_FIX_WAYPOINT);
  OpenHold(kAct, kKopul);
  ExpectLines(driver.Lines(), {"         HOLD AT  KOPUL ",
                               "INB CRS                 ",
                               "---                     ",
                               "TURN                    ",
                               "R                       ",
                               "TIME/DIST               ",
                               "     ---/---            ",
                               "                        ",
                               "       LAST  EXIT       ",
                               "       UTC   FUEL       ",
                               "       ----  ----       ",
                               "                        ",
                               "<RETURN                 ",
                               ""});
  // With no hold behind the page a valid course has nowhere to go. The waypoint names are compared
  // to show that the entry does not create a hold either.
  const std::vector<std::string> before = Names(kAct);
  Enter("90");
  driver.Press("1L");
  EXPECT_EQ(Names(kAct), before);
}

TEST_F(HoldPageTest, PlainWaypointGetsAComputedTemporaryHoldEachVisit) {
  const std::vector<std::string> before = Names(kAct);
  // Opening the page is enough to put a temporary hold into the plan. ERASE must take it out again
  // and leave the names as they were; INSERT must keep it and turn its type from temporary to a
  // normal hold.
  OpenHold(kAct, kBibax);
  EXPECT_EQ(Line(0).substr(0, 17), " COMPUTED HOLD AT");
  EXPECT_EQ(Line(0).substr(18, 5), "BIBAX");
  EXPECT_EQ(Line(12), "<-ERASE          INSERT*");
  EXPECT_EQ(CountType(kAct, TEMP_HOLD_WAYPOINT), 1);
  EXPECT_TRUE(DriverPage<CHoldPage>(driver, FMC_HOLD_PAGE)->IsComputedHold());

  driver.Press("6L");  // ERASE
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FPLAN_PAGE);
  EXPECT_EQ(Names(kAct), before);

  // The revised slot holds BIBAX again: the next visit asks again.
  OpenHold(kAct, kBibax);
  EXPECT_EQ(CountType(kAct, TEMP_HOLD_WAYPOINT), 1);
  driver.Press("6R");  // INSERT
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FPLAN_PAGE);
  EXPECT_EQ(CountType(kAct, TEMP_HOLD_WAYPOINT), 0);
  EXPECT_EQ(CountType(kAct, HOLD_WAYPOINT), 1);
}

TEST_F(HoldPageTest, SecondaryHoldStaysOnTheSecondaryPlan) {
  const std::vector<int32_t> actBefore = Types(kAct);
  OpenHold(kSec, kBibax);
  EXPECT_EQ(CountType(kSec, TEMP_HOLD_WAYPOINT), 1);
  // On the secondary plan the temporary hold is created too, but the page does not report a
  // computed hold and offers RETURN in place of ERASE and INSERT. 6L therefore leaves the hold
  // where it is.
  EXPECT_FALSE(DriverPage<CHoldPage>(driver, FMC_SEC_HOLD_PAGE)->IsComputedHold());
  EXPECT_EQ(Line(12), "<RETURN                 ");
  driver.Press("6L");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_SEC_FPLAN_PAGE);
  EXPECT_EQ(CountType(kSec, TEMP_HOLD_WAYPOINT), 1);  // the secondary F-PLN commits it
  EXPECT_EQ(Types(kAct), actBefore);
}

// Inbound courses come back as entered at every variation; the stored true
// course is the entry plus the variation rounded to whole degrees, in 0..359.
TEST_F(HoldPageTest, InboundCourseComesBackAsEntered) {
  struct Case {
    double variation;
    const char* entry;
    const char* shown;
    int32_t storedTrue;
  };
  // For example, -3.7 rounds to -4, so an entry of 0 is stored as 356 and 90 as 86; 3.5 rounds to
  // 4, giving 94. At 15 an entry of 359 makes 374, stored as 14. An entry of 360 is shown as 0.
  const Case cases[] = {
      {15.0, "0", "0", 15},     {15.0, "90", "90", 105},   {15.0, "359", "359", 14}, {-3.7, "90", "90", 86},
      {-3.7, "0", "0", 356},    {-3.7, "359", "359", 355}, {3.5, "90", "90", 94},    {0.0, "359", "359", 359},
      {0.0, "360", "0", 0},     {-3.7, "360", "0", 356},
  };
  CWayPoint* hold = MakeHold(kAct, kBibax, DATABASE_HOLD_WYPT, "BIBAX");
  ASSERT_NE(hold, nullptr);
  OpenHold(kAct, kBibax);
  // All cases run on the same hold, each overwriting the course of the one before. The checks
  // after the loop depend on the last row, which leaves 356 stored, so a new row at the end
  // changes their expected value.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " at " + std::to_string(c.variation));
    hold->SetMagVar(c.variation);
    Enter(c.entry);
    driver.Press("1L");
    EXPECT_EQ(Line(2), (std::string(c.shown) + std::string(24, ' ')).substr(0, 24));
    EXPECT_EQ(hold->HoldPattern().GetInboundCourse(), c.storedTrue);
  }
  hold->SetMagVar(0.0);
  Enter("361");
  driver.Press("1L");
  EXPECT_NE(Scratchpad().find("FORMAT ERROR"), std::string::npos) << Scratchpad();
  EXPECT_EQ(hold->HoldPattern().GetInboundCourse(), 356);  // unchanged
  // A number followed by a letter is refused as a whole; the 9 is not taken as a course.
  Enter("9A");
  driver.Press("1L");
  EXPECT_EQ(hold->HoldPattern().GetInboundCourse(), 356);
}

TEST_F(HoldPageTest, LegTimeAndDirectionEntries) {
  struct Case {
    const char* entry;
    const char* message;  // null: accepted
    double seconds;       // the leg time afterwards
  };
  // Entries are minutes and the pattern keeps seconds: 0.5 gives 30 and 10 gives 600, both limits
  // included. The rows depend on their order, since a refused entry keeps the value of the row
  // before: 10.1 leaves the 600 set by 10. For "A" no message is checked, just that 90 stays.
  const Case times[] = {{"0.4", "TOO SHORT A HOLD", 60.0},
                        {"0.5", nullptr, 30.0},
                        {"10", nullptr, 600.0},
                        {"10.1", "TOO LONG A HOLD", 600.0},
                        {"1.5", nullptr, 90.0},
                        {"A", nullptr, 90.0}};
  CWayPoint* hold = MakeHold(kAct, kBibax, DATABASE_HOLD_WYPT, "BIBAX");
  ASSERT_NE(hold, nullptr);
  OpenHold(kAct, kBibax);
  for (const Case& c : times) {
    SCOPED_TRACE(c.entry);
    Enter(c.entry);
    driver.Press("3L");
    if (c.message != nullptr) {
      EXPECT_NE(Scratchpad().find(c.message), std::string::npos) << Scratchpad();
    }
    EXPECT_NEAR(hold->HoldPattern().GetLegTime(), c.seconds, 1e-9);
  }
  EXPECT_EQ(Line(6).substr(0, 5), " 1.5/");
  // 90 s at 100 m/s is 9000 m, 4.86 NM.
  EXPECT_EQ(Line(6).substr(5, 3), "4.9");

  // The hold still turns right here, so an entry wrongly read by its first letter would show: "LR"
  // must not become a left turn.
  for (const char* bad : {"LR", "X"}) {
    SCOPED_TRACE(bad);
    Enter(bad);
    driver.Press("2L");
    EXPECT_NE(Scratchpad().find("FORMAT ERROR"), std::string::npos) << Scratchpad();
    EXPECT_FALSE(hold->HoldPattern().IsTurnLeft());
  }
  Enter("L");
  driver.Press("2L");
  EXPECT_TRUE(hold->HoldPattern().IsTurnLeft());
  Enter("R");
  driver.Press("2L");
  EXPECT_FALSE(hold->HoldPattern().IsTurnLeft());
}

TEST_F(HoldPageTest, UnreadableSlotLeavesThePageBlankAndDeaf) {
  // Slot 200 lies far beyond the end of the fixture plan, so the page finds no waypoint to work
  // on.
  OpenHold(kAct, 200);
  // The page writes nothing: a screen emptied under it stays empty.
  McduScreenData& screen = driver.Shared().McduScreen[McduDriver::kSide];
  std::memset(static_cast<void*>(screen.Title), 0, sizeof(screen.Title));
  std::memset(static_cast<void*>(screen.LabelRows), 0, sizeof(screen.LabelRows));
  std::memset(static_cast<void*>(screen.DataRows), 0, sizeof(screen.DataRows));
  driver.Wait(2);
  // The thirteen lines are the title and the label and data rows that were cleared above; the
  // scratchpad line is left out. The 6L press then shows that even RETURN is ignored in this
  // state.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(Line(i), std::string(24, ' ')) << i;
  driver.Press("6L");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_HOLD_PAGE);
}

TEST_F(HoldPageTest, ModifiedDatabaseHoldDrawsTheGreenArrow) {
  ASSERT_NE(MakeHold(kAct, kBibax, DATABASE_HOLD_WYPT, "BIBAX"), nullptr);
  OpenHold(kAct, kBibax);
  Enter("L");
  driver.Press("2L");
  // The cells inspected below are chosen by position, so the text is asserted first: the '}' must
  // be the last of the 24 columns.
  ASSERT_EQ(Line(4), "L              DATABASE}");
  McduScreenPixels pixels(driver.Panel(), driver.Shared());
  pixels.Draw();
  // The '}' of "DATABASE}" (data row 1, column 23) is an arrow in green.
  const platform::Rect arrow = pixels.DataCell(1, 23);
  // Asking for more than three pixels close to the colour means that a stray one is not taken for
  // a drawn symbol, while the other colour must be absent from the cell altogether.
  EXPECT_GT(pixels.CountNear(arrow, kColourGreen), 3);
  EXPECT_EQ(pixels.CountNear(arrow, kColourLightBlue), 0);
  // The turn letter beside it in light blue, no green.
  const platform::Rect letter = pixels.DataCell(1, 0);
  EXPECT_GT(pixels.CountNear(letter, kColourLightBlue), 3);
  EXPECT_EQ(pixels.CountNear(letter, kColourGreen), 0);
}

}  // namespace
