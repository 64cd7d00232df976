// The wind pages through the headless MCDU driver: entries, the sorted
// tables, CLR, the frozen phases, the cruise SAT/ALT, the history and the
// secondary copies.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "fms/route/RoutePointRecords.h"
#include "lib/Units.h"
#include "navdb/WayPointEnums.h"
#include "ui/CockpitColours.h"
#include "mcdu/pages/perf/CWindClimbPage.h"
#include "mcdu/pages/perf/CWindCruisePage.h"
#include "mcdu/pages/perf/CWindDescentPage.h"
#include "mcdu/pages/perf/CWindHistoryPage.h"
#include "tests/mcdu/pages/perf/InFlightDriverTest.h"
#include "tests/support/McduScreenPixels.h"

namespace {

constexpr double kFeet = 0.3048;
const char kBoxes[] = "[ ] /[ ]/[ ]";

class WindPagesTest : public InFlightDriverTest {
 protected:
  void SetUp() override {
    InFlightDriverTest::SetUp();
    driver.SetPhase(FMS_POF_PREFLIGHT);
    Show(FMC_WIND_CLB_PAGE);
  }
  const WindLevel& Level(int phase, int index, int plan = kAct) { return Data(plan).PhaseWinds[phase][index]; }
  int32_t ClimbCount(int plan = kAct) { return Data(plan).WND_CLB; }
  // The data row of a level (lines 2, 4, ... of the screen).
  std::string LevelLine(int row) { return Line(2 + 2 * row); }
};

TEST_F(WindPagesTest, ClimbEntryStoredAsReciprocalInMetricUnits) {
  Enter("270/50/FL350", "1L");
  EXPECT_EQ(ClimbCount(), 1);
  EXPECT_DOUBLE_EQ(Level(0, 0).Direction, 90.0);
  EXPECT_NEAR(Level(0, 0).Speed, 25.72228, 1e-5);
  EXPECT_NEAR(Level(0, 0).Level, 35000 * kFeet, 1e-6);
  EXPECT_STREQ(Level(0, 0).Text, "FL350");
  EXPECT_EQ(Data().WindChangeCount, 1);
  ExpectScreen({
      "       CLIMB WIND",
      " TRU  WIND/ALT   HSITORY",
      "270^/050/FL350     WIND>",
      "                   WIND",
      "[ ] /[ ]/[ ]    REQUEST",
      "",
      "",
      "",
      "",
      "                    NEXT",
      "                  PHASE>",
      "",
      "",
  });
  EXPECT_EQ(Attributes(2).substr(0, 14), std::string(14, 'C'));
  EXPECT_EQ(Attributes(4).substr(0, 12), std::string(12, 'C'));
  EXPECT_EQ(Attributes(1).substr(17, 7), "wwwwwww");
  EXPECT_EQ(Attributes(2).substr(19, 5), "GGGGW");
}

struct WindEntryCase {
  const char* text;
  bool taken;
  const char* helpEnd;  // the end of the user message of a refused entry
};

TEST_F(WindPagesTest, EntryGrammarAndLimits) {
  const WindEntryCase cases[] = {
      {"27/5/100", true, nullptr},
      {"27/5/10", false, "NNN/NNN/FLNNN or NNN/NNN/NNNNN"},
      {"270/201/FL350", false, "(0<Spd<200 knts)"},
      {"270/200/FL350", true, nullptr},
      {"270/50", false, "NNN/NNN/FLNNN or NNN/NNN/NNNNN"},
      {"2700/500", false, "that is DIR/SPD/ALT"},
      {"361/50/FL350", false, "that is DIR/SPD/ALT"},
      {"270/50/FL450", false, "that is DIR/SPD/ALT"},
      {"27A/50/FL350", false, "that is DIR/SPD/ALT"},
      {"270/50/FL350/1", false, "that is DIR/SPD/ALT"},
      {"////////", false, "that is DIR/SPD/ALT"},
      {"0/0/FL050", true, nullptr},
  };
  int32_t expected = 0;
  for (const WindEntryCase& c : cases) {
    SCOPED_TRACE(c.text);
    if (expected == kWindLevels) {
      Data().WND_CLB = 0;
      std::memset(Data().PhaseWinds[0], 0, sizeof(Data().PhaseWinds[0]));
      expected = 0;
    }
    std::strcpy(driver.Host().UserMessage().Text, "");
    Enter(c.text, "1L");
    if (c.taken) ++expected;
    EXPECT_EQ(ClimbCount(), expected);
    if (c.taken) continue;
    EXPECT_TRUE(MessageShown("ENTRY OUT OF RANGE")) << Scratchpad();
    const std::string help = UserMessage();
    ASSERT_GE(help.size(), std::strlen(c.helpEnd));
    EXPECT_EQ(help.substr(help.size() - std::strlen(c.helpEnd)), c.helpEnd) << help;
  }
}

TEST_F(WindPagesTest, EveryWholeSpeedAndDirectionShowsAsEntered) {
  // A level is shown back exactly as entered (conversions never lose a knot).
  for (int knots = 0; knots <= 200; knots += 1) {
    const int direction = (knots * 7) % 361;
    ASSERT_TRUE(DriverPage<CWindClimbPage>(driver, FMC_WIND_CLB_PAGE)
                    ->InsertWindLevel(0, direction, knots * units::kMetresPerSecondPerKnot, 3048.0));
    driver.Tick();
    char text[16];
    std::snprintf(text, sizeof(text), "%03d^/%03d/", direction == 360 ? 0 : direction, knots);
    ASSERT_EQ(LevelLine(0).substr(0, 9), text) << knots;
    std::memset(Data().PhaseWinds[0], 0, sizeof(Data().PhaseWinds[0]));
    Data().WND_CLB = 0;
  }
}

TEST_F(WindPagesTest, DirectionOf360StoredAs180ShownAs000) {
  Enter("360/20/FL100", "1L");
  EXPECT_DOUBLE_EQ(Level(0, 0).Direction, 180.0);
  EXPECT_EQ(LevelLine(0).substr(0, 14), "000^/020/FL100");
}

TEST_F(WindPagesTest, LevelsSortedByAltitudeAndClearedByLine) {
  Enter("270/50/FL350", "1L");
  Enter("100/10/FL100", "2L");
  Enter("200/20/FL200", "1L");
  EXPECT_EQ(ClimbCount(), 3);
  EXPECT_EQ(LevelLine(0).substr(0, 14), "100^/010/FL100");
  EXPECT_EQ(LevelLine(1).substr(0, 14), "200^/020/FL200");
  EXPECT_EQ(LevelLine(2).substr(0, 14), "270^/050/FL350");
  EXPECT_EQ(LevelLine(3).substr(0, 12), kBoxes);
  const int32_t changes = Data().WindChangeCount;
  ClearWith("2L");
  EXPECT_EQ(ClimbCount(), 2);
  EXPECT_EQ(Data().WindChangeCount, changes);
  EXPECT_EQ(LevelLine(0).substr(0, 14), "100^/010/FL100");
  EXPECT_EQ(LevelLine(1).substr(0, 14), "270^/050/FL350");
  EXPECT_EQ(LevelLine(2).substr(0, 12), kBoxes);
  EXPECT_EQ(LevelLine(3), std::string(24, ' '));
  // CLR on a line without a level changes nothing.
  ClearWith("4L");
  EXPECT_EQ(ClimbCount(), 2);
}

TEST_F(WindPagesTest, FullTableShowsFiveLevelsWithoutBoxes) {
  for (const char* text : {"010/10/FL050", "020/20/FL100", "030/30/FL150", "040/40/FL200", "050/50/FL250"})
    Enter(text, "1L");
  ASSERT_EQ(ClimbCount(), 5);
  for (int row = 0; row < 5; ++row) EXPECT_EQ(LevelLine(row).substr(0, 5), "0" + std::to_string(row + 1) + "0^/");
  EXPECT_EQ(LevelLine(5), std::string(24, ' '));
  // Above every level of a full table: refused, nothing written past it.
  const WindLevel highest = Level(0, 4);
  Enter("060/60/FL300", "1L");
  EXPECT_TRUE(MessageShown("ENTRY OUT OF RANGE"));
  EXPECT_EQ(std::memcmp(&Level(0, 4), &highest, sizeof(WindLevel)), 0);
  EXPECT_EQ(Data().WND_HIST, 0);
  EXPECT_FALSE(Level(1, 0).Entered);
  // Below the highest: the highest falls out.
  Enter("090/90/FL120", "1L");
  EXPECT_EQ(ClimbCount(), 5);
  EXPECT_EQ(LevelLine(2).substr(0, 14), "090^/090/FL120");
  EXPECT_EQ(LevelLine(4).substr(0, 14), "040^/040/FL200");
  ClearWith("5L");
  EXPECT_EQ(ClimbCount(), 4);
  EXPECT_EQ(LevelLine(4).substr(0, 12), kBoxes);
}

TEST_F(WindPagesTest, ClimbFrozenInClimbDescentFrozenInDescent) {
  Enter("270/50/FL350", "1L");
  driver.SetPhase(FMS_POF_CLIMB);
  driver.Wait(2);
  EXPECT_EQ(Attributes(2).substr(0, 14), std::string(14, 'G'));
  Enter("100/10/FL100", "1L");
  EXPECT_EQ(ClimbCount(), 1);
  EXPECT_FALSE(driver.Panel().IsMessageShown());
  // The history prompt is a preflight one.
  EXPECT_EQ(Line(2).substr(14), std::string(10, ' '));

  Show(FMC_WIND_DES_PAGE);
  Enter("100/10/FL100", "1L");
  EXPECT_EQ(Data().WND_DES, 1);
  EXPECT_EQ(Attributes(2).substr(0, 14), std::string(14, 'C'));
  driver.SetPhase(FMS_POF_DESCENT);
  driver.Wait(2);
  EXPECT_EQ(Attributes(2).substr(0, 14), std::string(14, 'G'));
  Enter("200/10/FL200", "1L");
  EXPECT_EQ(Data().WND_DES, 1);
  // 4R leads back to the cruise winds only before the descent.
  driver.Press("4R");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_WIND_DES_PAGE);
  driver.SetPhase(FMS_POF_CRUISE);
  driver.Wait(2);
  driver.Press("4R");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_WIND_CRZ_PAGE);
}

TEST_F(WindPagesTest, DescentScreen) {
  Show(FMC_WIND_DES_PAGE);
  Enter("090/25/FL080", "1L");
  ExpectScreen({
      "      DESCENT WIND",
      " TRU  WIND/ALT",
      "090^/025/FL080",
      "                   WIND",
      "[ ] /[ ]/[ ]    REQUEST",
      "",
      "",
      "                    PREV",
      "                  PHASE>",
      "",
      "",
      "",
      "",
  });
}

TEST_F(WindPagesTest, CruisePageFourLevelsAndSatAlt) {
  Data().RevisionSlot = 2;
  Show(FMC_WIND_CRZ_PAGE);
  for (const char* text : {"010/10/FL300", "020/20/FL310", "030/30/FL320", "040/40/FL330"}) Enter(text, "1L");
  EXPECT_EQ(Data().WND_CRZ, 4);
  Enter("-45/FL350", "5L");
  ExpectScreen({
      " CRUISE WIND AT BIBAX",
      " T.WIND/ALT",
      "010^/010/FL300",
      "                   WIND",
      "020^/020/FL310  REQUEST",
      "",
      "030^/030/FL320",
      "                    PREV",
      "040^/040/FL330    PHASE>",
      " SAT / ALT          NEXT",
      " -45/FL350        PHASE>",
      "",
      "<RETURN",
  });
  // Every cruise level can be cleared from its line.
  ClearWith("4L");
  EXPECT_EQ(Data().WND_CRZ, 3);
  EXPECT_EQ(LevelLine(3).substr(0, 12), kBoxes);
  EXPECT_EQ(Line(10).substr(0, 10), " -45/FL350");
  Enter("/FL370", "5L");
  EXPECT_EQ(Line(10).substr(0, 10), " -45/FL370");
  Enter("-50", "5L");
  EXPECT_EQ(Line(10).substr(0, 10), " -50/FL370");
  Enter("-100", "5L");
  EXPECT_TRUE(MessageShown("OUT OF RANGE"));
  Enter("5", "5L");
  EXPECT_TRUE(MessageShown("OUT OF RANGE"));
  EXPECT_EQ(Line(10).substr(0, 10), " -50/FL370");
  // 5L takes no wind level on the cruise page.
  Enter("050/50/FL340", "5L");
  EXPECT_EQ(Data().WND_CRZ, 3);
}

TEST_F(WindPagesTest, CruiseSatAltFirstEntryNeedsBoth) {
  Show(FMC_WIND_CRZ_PAGE);
  Enter("/FL350", "5L");
  EXPECT_TRUE(MessageShown("FORMAT ERROR"));
  Enter("-45", "5L");
  EXPECT_TRUE(MessageShown("FORMAT ERROR"));
  EXPECT_FALSE(DriverPage<CWindCruisePage>(driver, FMC_WIND_CRZ_PAGE)->IsSatAltEntered());
  EXPECT_EQ(Line(10).substr(0, 10), std::string(10, ' '));
}

TEST_F(WindPagesTest, HistoryBuiltInLevelsTakenIntoTheClimb) {
  driver.Press("1R");
  ASSERT_EQ(driver.GetCurrentPage(), FMC_WIND_HIST_PAGE);
  ExpectScreen({
      "      HISTORY WIND",
      "",
      "230^/020/FL050",
      "",
      "235^/028/FL150",
      "",
      "235^/033/FL250",
      "",
      "",
      "",
      "",
      "",
      "",
  });
  EXPECT_EQ(Attributes(2).substr(0, 14), std::string(14, 'c'));
  EXPECT_EQ(Data().WND_HIST, 2);
  driver.Press("6R");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_WIND_CLB_PAGE);
  EXPECT_EQ(ClimbCount(), 2);
  EXPECT_EQ(Data().WindChangeCount, 0);
  EXPECT_EQ(LevelLine(0).substr(0, 14), "230^/020/FL050");
  EXPECT_EQ(LevelLine(2).substr(0, 14), "235^/033/FL250");
  EXPECT_EQ(LevelLine(3), std::string(24, ' '));
  // The history prompt leads nowhere once the flight has started.
  driver.SetPhase(FMS_POF_TAKEOFF);
  driver.Wait(2);
  driver.Press("1R");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_WIND_CLB_PAGE);
}

TEST_F(WindPagesTest, DescentWindsBecomeTheHistory) {
  Show(FMC_WIND_DES_PAGE);
  Enter("300/40/FL100", "1L");
  Enter("310/60/FL300", "1L");
  CWindHistoryPage* history = DriverPage<CWindHistoryPage>(driver, FMC_WIND_HIST_PAGE);
  ASSERT_NE(history, nullptr);
  history->TakeDescentWinds();
  EXPECT_TRUE(history->IsStored());
  EXPECT_EQ(history->GetHistoryCount(), 2);
  EXPECT_EQ(Data().WND_HIST, 2);
  EXPECT_DOUBLE_EQ(Data().PhaseWinds[3][1].Direction, 130.0);
  Show(FMC_WIND_HIST_PAGE);
  EXPECT_EQ(LevelLine(0).substr(0, 14), "300^/040/FL100");
  EXPECT_EQ(LevelLine(1).substr(0, 14), "310^/060/FL300");
  EXPECT_EQ(LevelLine(2).substr(0, 12), kBoxes);
  EXPECT_EQ(LevelLine(3), std::string(24, ' '));
  // A new flight's climb record loses its history; storing writes it again.
  std::memset(Data().PhaseWinds[3], 0, sizeof(Data().PhaseWinds[3]));
  Data().WND_HIST = 0;
  history->StoreHistory();
  EXPECT_EQ(Data().WND_HIST, 2);
  EXPECT_DOUBLE_EQ(Data().PhaseWinds[3][0].Direction, 120.0);
}

TEST_F(WindPagesTest, SecondaryPagesWorkOnTheSecondaryPlanOnly) {
  BuildPlan(kSec);
  Show(FMC_SEC_WIND_CLB_PAGE);
  EXPECT_EQ(Line(0), "     SEC CLIMB WIND     ");
  EXPECT_EQ(Line(2).substr(14), std::string(10, ' '));  // no history prompt
  Enter("270/50/FL350", "1L");
  EXPECT_EQ(ClimbCount(kSec), 1);
  EXPECT_EQ(ClimbCount(kAct), 0);
  driver.Press("5R");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_SEC_WIND_CRZ_PAGE);
  Enter("270/50/FL350", "2L");
  EXPECT_EQ(Data(kSec).WND_CRZ, 1);
  EXPECT_EQ(Data(kAct).WND_CRZ, 0);
  driver.Press("5R");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_SEC_WIND_DES_PAGE);
  Enter("270/50/FL350", "3L");
  EXPECT_EQ(Data(kSec).WND_DES, 1);
  EXPECT_EQ(Data(kAct).WND_DES, 0);
  driver.Press("4R");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_SEC_WIND_CRZ_PAGE);
  driver.Press("4R");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_SEC_WIND_CLB_PAGE);
}

TEST_F(WindPagesTest, HeldKeyEntersOnceAndGarbageChangesNothing) {
  ClearMessage();
  ASSERT_TRUE(driver.Type("270/50/FL350"));
  ASSERT_TRUE(driver.Press("1L", 25));
  EXPECT_EQ(ClimbCount(), 1);
  EXPECT_EQ(Data().WindChangeCount, 1);
  for (const char* text : {"/////////", "FFFFFFFFF", "LLLL/FL/FL", "99999999999999999999", "1/1/F", "-1/-1/-100",
                           "1.5/2.5/FL100"}) {
    Enter(text, "2L");
  }
  EXPECT_EQ(ClimbCount(), 1);
}

TEST_F(WindPagesTest, ClimbWindPixelsDegreeSignAndBracketsInCyan) {
  Enter("270/50/FL350", "1L");
  Enter("090/20/FL100", "1L");
  ClearMessage();
  ASSERT_EQ(ClimbCount(), 2);
  // The panel as the main dialog places it, drawn into an offscreen image.
  McduScreenPixels pixels(driver.Panel(), driver.Shared());
  pixels.Draw();
  // (120, 180, 250) is the light blue of a cyan cell.
  EXPECT_EQ(kColourLightBlue, platform::ColourRef(120 | (180 << 8) | (250 << 16)));
  const int box = driver.Panel().GetBoxSize();
  ASSERT_GT(box, 2);
  // Levels on data rows 0 and 1: the degree sign in column 3.
  for (int row : {0, 1}) {
    const platform::Rect degree = pixels.DataCell(row, 3);
    EXPECT_GT(pixels.CountNear(degree, kColourLightBlue), 3) << row;
    EXPECT_EQ(pixels.CountNear(degree, kColourGreen), 0) << row;
  }
  // The entry boxes of the third level: the brackets are drawn, in cyan.
  const platform::Rect open = pixels.DataCell(2, 0);
  EXPECT_EQ(pixels.PixelAt(open.left + 1, open.top + 1 + box / 2), kColourLightBlue);
  EXPECT_GT(pixels.CountNear(pixels.DataCell(2, 2), kColourLightBlue), 3);
  // The cell between the brackets stays black.
  EXPECT_EQ(pixels.CountNear(pixels.DataCell(2, 1), kColourLightBlue), 0);
}

TEST_F(WindPagesTest, CruiseWindReachesTheLaterCruiseWaypointsBeforeTheTopOfDescent) {
  // KOPUL, BIBAX and LAMSO cruise; the T/D sits between BIBAX and LAMSO.
  for (int slot = 1; slot <= 3; ++slot) Route().GetWayPoint(slot)->SetPhase(POF_CRUISE);
  PseudoPositionRecord position{};
  position.Slot = 3;
  position.Latitude = 50.2;
  position.Longitude = 1.8;
  position.Altitude = 35000 * kFeet;
  Route().InsertTopOfDescent(position);
  waypoint tod{};
  ASSERT_TRUE(Route().GetTopOfDescentData(&tod));
  const int todSlot = Route().GetWayPointSlot(tod.UniqueId);
  ASSERT_EQ(todSlot, 3);
  Data().RevisionSlot = 1;  // CRUISE WIND AT KOPUL
  Show(FMC_WIND_CRZ_PAGE);
  CWindCruisePage* page = DriverPage<CWindCruisePage>(driver, FMC_WIND_CRZ_PAGE);
  ASSERT_EQ(page->GetWaypointId(), Route().GetWayPoint(1)->GetUniqueId());
  constexpr double kUntouched = 3.25;
  for (int slot = 0; slot < Route().GetNumberOfWayPoints(); ++slot) Route().GetWayPoint(slot)->SetWind(kUntouched, 10.0);
  ASSERT_TRUE(page->InsertWindLevel(CWindPage::kCruise, 270.0, 50 * units::kMetresPerSecondPerKnot, 35000 * kFeet));
  const CWayPoint* kopul = Route().GetWayPoint(1);
  EXPECT_NEAR(kopul->GetWindSpeed(), 25.72228, 1e-4);
  EXPECT_DOUBLE_EQ(Route().GetWayPoint(2)->GetWindSpeed(), kopul->GetWindSpeed());
  EXPECT_DOUBLE_EQ(Route().GetWayPoint(2)->GetWindDirection(), kopul->GetWindDirection());
  // Not the origin before it, nor the cruise waypoint after the T/D.
  EXPECT_DOUBLE_EQ(Route().GetWayPoint(0)->GetWindSpeed(), kUntouched);
  EXPECT_DOUBLE_EQ(Route().GetWayPoint(todSlot + 1)->GetWindSpeed(), kUntouched);
  EXPECT_STREQ(Route().GetWayPoint(todSlot + 1)->Record().Name, "LAMSO");
}

}  // namespace
