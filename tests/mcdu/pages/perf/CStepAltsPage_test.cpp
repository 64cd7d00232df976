// STEP ALTS through the headless MCDU driver: the entry grammar, the level
// rules, CLR, the removal of steps whose point is gone or flown, the screen.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/Units.h"
#include "mcdu/pages/perf/CStepAltsPage.h"
#include "navdb/WayPointEnums.h"
#include "tests/mcdu/pages/perf/InFlightDriverTest.h"

namespace {

// The plan data keeps altitudes in metres, so a level typed in feet is multiplied by this before
// it is compared: FL350 is 35000 ft, or 10668 m.
constexpr double kFeet = 0.3048;

// Starts each test with the active plan in cruise at FL350 and the message line empty. Tests check
// the step table and the route as well as the screen, because a step lives in both: a table line
// and a point of its own in the route.
class StepAltsTest : public InFlightDriverTest {
 protected:
  void SetUp() override {
    InFlightDriverTest::SetUp();
    page = DriverPage<CStepAltsPage>(driver, FMC_STEP_ALTS_PAGE);
    ASSERT_NE(page, nullptr);
    PrepareCruise(kAct);
    page->Reset();
    driver.SetPhase(FMS_POF_CRUISE);
    Show(FMC_STEP_ALTS_PAGE);
    // The new cruise level's message comes and is cleared before any entry.
    driver.Wait(20);
    ClearMessage();
  }
  void PrepareCruise(int plan) {
    // Slots 1 to 3 are the waypoints between the origin and the destination, and they are the
    // places the tests put their steps at.
    for (int slot = 1; slot <= 3; ++slot) Route(plan).GetWayPoint(slot)->SetPhase(POF_CRUISE);
    // The cruise level is held as text for the title, as a flag that must be set before a step is
    // taken, and in metres. The recommended maximum is in hundreds of feet; 410 leaves room for
    // the FL410 steps below.
    std::strcpy(Data(plan).FLVL.Text, "FL350");
    Data(plan).FLVL.Entered = true;
    Data(plan).CRZ_ALT = 35000 * kFeet;
    Data(plan).RecMaxFlightLevel = 410;
  }
  // Ticks with the executive's periodic check before each.
  void PeriodicTicks(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      // Called on the page object itself, so the check also runs while the driver displays another
      // page.
      page->PeriodicUpdate();
      driver.Tick();
    }
  }
  StepEntry& Step(int line, int plan = kAct) { return Data(plan).StepAltTable[line - 1]; }
  CStepAltsPage* page = nullptr;
};

TEST_F(StepAltsTest, EntryBoxesScreen) {
  ExpectScreen({
      " STEP ALTS FROM  FL350",
      "STEP AT DIST/TIME    ALT",
      "[     ]---- /----  [   ]",
      "",
      "",
      "",
      "",
      "",
      "",
      "              FUEL  TIME",
      "              NO OPTIMAL",
      "",
      "<RETURN",
  });
  // Each letter gives the colour of one column, a capital meaning large characters. Columns 11 to
  // 14 are FROM in small green, columns 17 to 21 FL350 in large white.
  EXPECT_EQ(Attributes(0).substr(11, 11), "gggggwWWWWW");
  EXPECT_EQ(Attributes(2), "CCCCCCCGGGGWGGGGGWWCCCCC");
}

TEST_F(StepAltsTest, StepClimbInsertedAndNextLineOffered) {
  Enter("BIBAX/FL390", "1L");
  const StepEntry& step = Step(1);
  EXPECT_TRUE(step.PlaceSet);
  EXPECT_TRUE(step.LevelSet);
  EXPECT_FALSE(step.Descent);
  EXPECT_STREQ(step.PlaceName, "BIBAX");
  EXPECT_STREQ(step.LevelText, "FL390");
  EXPECT_NEAR(step.Altitude, 39000 * kFeet, 1e-6);
  // The step keeps two ids: the waypoint it was named after, and the extra point put into the
  // route for it. Only the second one has the step climb type, chosen because FL390 is above the
  // cruise level of FL350.
  EXPECT_EQ(step.ReferenceWaypointId, Route().GetWayPointIdByName("BIBAX"));
  const CWayPoint* point = Route().AcquireWayPoint(step.StepWaypointId);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->GetType(), STEP_CLIMB_WAYPOINT);
  EXPECT_TRUE(Data().StepEntryBoxes[1]);
  EXPECT_NEAR(Data().LastStepAltitude, 39000 * kFeet, 1e-6);
  EXPECT_EQ(Line(2).substr(0, 7), "BIBAX  ");
  EXPECT_EQ(Line(2).substr(19), "FL390");
  EXPECT_EQ(Line(4), "[     ] /[   ]          ");
  // The distance to go of the place, whole NM, and its time.
  const CWayPoint* bibax = Route().AcquireWayPoint(step.ReferenceWaypointId);
  char text[32];
  const int32_t eta = bibax->GetEta();
  // Distance is stored in metres and cut, not rounded, to whole NM in five columns. ETA is in
  // seconds and its hour wraps at midnight: 45000 s gives 12:30. With the slash this makes the
  // eleven columns compared below.
  std::snprintf(text, sizeof(text), "% 5d/%02d:%02d", static_cast<int>(bibax->GetDistToGo() / 1851.60413505),
                (eta / 3600) % 24, (eta / 60) % 60);
  // Guards the comparison that follows: closer than 20 NM the page writes STEP NOW in place of the
  // distance and time.
  EXPECT_GT(bibax->GetDistToGo(), 20 * 1851.60413505);
  EXPECT_EQ(Line(2).substr(7, 11), text);
  EXPECT_EQ(Attributes(2).substr(7, 11), "gggggGggggg");
}

struct LevelCase {
  const char* line1;
  const char* line2;  // nullptr: none
  bool accepted;      // the last entry
  // A null message means the text is not checked for that case, not that none appears.
  const char* message;
};

TEST_F(StepAltsTest, LevelRules) {
  const LevelCase cases[] = {
      {"BIBAX/FL355", nullptr, false, "NOT ALLOWED"},
      {"BIBAX/FL345", nullptr, false, "NOT ALLOWED"},
      {"BIBAX/FL360", nullptr, true, nullptr},
      {"BIBAX/FL310", nullptr, true, nullptr},
      {"BIBAX/FL310", "LAMSO/FL330", false, "NOT ALLOWED"},  // a climb after a descent
      {"BIBAX/FL310", "LAMSO/FL301", false, "NOT ALLOWED"},
      {"BIBAX/FL310", "LAMSO/FL290", true, nullptr},
      {"BIBAX/FL390", "LAMSO/FL370", true, nullptr},
      {"BIBAX/FL390", "LAMSO/FL410", true, nullptr},
      {"BIBAX/FL4A0", nullptr, false, "FORMAT ERROR"},
      {"ABC/FL390", nullptr, false, nullptr},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(std::string(c.line1) + " " + (c.line2 != nullptr ? c.line2 : ""));
    for (int line = 4; line >= 1; --line) page->ClearStepLine(line);
    page->Reset();
    ClearMessage();
    Enter(c.line1, "1L");
    int32_t line = 1;
    if (c.line2 != nullptr) {
      ASSERT_TRUE(Step(1).LevelSet);
      Enter(c.line2, "2L");
      line = 2;
    }
    // Both parts are compared with the same flag: a refused entry must not leave its place or its
    // level behind.
    EXPECT_EQ(Step(line).LevelSet, c.accepted);
    EXPECT_EQ(Step(line).PlaceSet, c.accepted);
    if (c.message != nullptr) {
      EXPECT_TRUE(MessageShown(c.message)) << Scratchpad();
    }
  }
}

TEST_F(StepAltsTest, StepAboveTheRecommendedMaximum) {
  // In hundreds of feet, so the message reads 38000. FL390 obeys the spacing from FL350 and fails
  // on this maximum alone.
  Data().RecMaxFlightLevel = 380;
  driver.Wait(2);
  Enter("BIBAX/FL390", "1L");
  EXPECT_TRUE(MessageShown("STEP ABOVE MAX FL"));
  EXPECT_FALSE(Step(1).LevelSet);
  EXPECT_NE(UserMessage().find("above MAX FL 38000"), std::string::npos) << UserMessage();
}

TEST_F(StepAltsTest, NoCruiseLevelAllowsNoStep) {
  // Only the flag is dropped. The text and the altitude still say FL350, so the refusal rests on
  // Entered.
  Data().FLVL.Entered = false;
  Enter("BIBAX/FL390", "1L");
  EXPECT_TRUE(MessageShown("NOT ALLOWED"));
  EXPECT_FALSE(Step(1).LevelSet);
}

TEST_F(StepAltsTest, PlaceDistanceStepsKeepTheirSign) {
  // A place with a signed distance is taken without a level, which 1R then adds. A bare waypoint
  // is not, as the next test shows.
  Enter("BIBAX/+20", "1L");
  EXPECT_TRUE(Step(1).DistanceSet);
  EXPECT_DOUBLE_EQ(Step(1).Distance, 20 * 1851.60413505);
  EXPECT_EQ(std::string(Step(1).PlaceName).substr(0, 2), "PD");
  Enter("FL390", "1R");
  Enter("LAMSO/-20/FL370", "2L");
  EXPECT_TRUE(Step(2).DistanceSet);
  EXPECT_DOUBLE_EQ(Step(2).Distance, -20 * 1851.60413505);
  EXPECT_EQ(std::string(Step(2).PlaceName).substr(0, 2), "PD");
  // Both steps are named after created points, and the names must differ for the two to be told
  // apart.
  EXPECT_STRNE(Step(1).PlaceName, Step(2).PlaceName);
  EXPECT_TRUE(Step(2).LevelSet);
  // The sign is required: 20 without one is a format error, and the line stays empty.
  Enter("LAMSO/20/FL330", "3L");
  EXPECT_TRUE(MessageShown("FORMAT ERROR"));
  EXPECT_FALSE(Step(3).PlaceSet);
}

TEST_F(StepAltsTest, WaypointAloneMovesAStepThatHasALevel) {
  Enter("BIBAX", "1L");
  EXPECT_FALSE(Step(1).PlaceSet);
  EXPECT_EQ(UserMessage(), "expected WAYPOINT/FLVL or Flt Lvl Not yet entered for this step");
  Enter("FL390", "1R");
  EXPECT_TRUE(Step(1).LevelSet);
  EXPECT_FALSE(Step(1).PlaceSet);
  Enter("BIBAX", "1L");
  EXPECT_TRUE(Step(1).PlaceSet);
  EXPECT_NE(Route().AcquireWayPoint(Step(1).StepWaypointId), nullptr);
  const int32_t before = Route().GetWayPointSlot(Step(1).StepWaypointId);
  Enter("LAMSO", "1L");
  EXPECT_STREQ(Step(1).PlaceName, "LAMSO");
  // LAMSO comes after BIBAX in the route, so a step point that really moved has a higher slot than
  // before.
  EXPECT_GT(Route().GetWayPointSlot(Step(1).StepWaypointId), before);
  // Once a step is complete, place and level can be changed only one at a time; the combined entry
  // leaves the step at LAMSO.
  Enter("KOPUL/FL370", "1L");
  EXPECT_EQ(UserMessage(), "Can only change the position and Alt seperately for existing step");
  EXPECT_STREQ(Step(1).PlaceName, "LAMSO");
}

TEST_F(StepAltsTest, RightKeysTakeALevelOnlyOnLineOneOrAnExistingStep) {
  Enter("BIBAX/FL390", "1L");
  ASSERT_TRUE(Data().StepEntryBoxes[1]);
  Enter("FL410", "2R");
  EXPECT_FALSE(Step(2).LevelSet);
  EXPECT_EQ(UserMessage(), "Flt Lvl entry only allowed for Line 1 or a change to an existing entry");
  Enter("FL37A", "1R");
  EXPECT_EQ(UserMessage(), "Left LSK for Place & Flvl, Right LSK for Flight Level only");
  Enter("FL400", "1R");
  EXPECT_NEAR(Step(1).Altitude, 40000 * kFeet, 1e-6);
  EXPECT_EQ(Line(2).substr(19), "FL400");
  Enter("LAMSO/FL380", "2L");
  ASSERT_TRUE(Step(2).LevelSet);
  Enter("FL395", "2R");  // 500 ft below line 1
  EXPECT_TRUE(MessageShown("NOT ALLOWED"));
  EXPECT_NE(UserMessage().find("not allowed"), std::string::npos);
  Enter("FL360", "2R");
  EXPECT_NEAR(Step(2).Altitude, 36000 * kFeet, 1e-6);
}

TEST_F(StepAltsTest, ClearMovesLaterLinesUp) {
  Enter("KOPUL/FL370", "1L");
  Enter("BIBAX/FL390", "2L");
  Enter("LAMSO/FL410", "3L");
  ASSERT_TRUE(Step(3).PlaceSet);
  const int32_t lamsoStep = Step(3).StepWaypointId;
  const int32_t bibaxStep = Step(2).StepWaypointId;
  ClearWith("2L");
  EXPECT_STREQ(Step(2).PlaceName, "LAMSO");
  // The step moves up with its route point unchanged; only the point of the cleared step leaves
  // the route.
  EXPECT_EQ(Step(2).StepWaypointId, lamsoStep);
  EXPECT_FALSE(Step(3).PlaceSet);
  EXPECT_EQ(Route().AcquireWayPoint(bibaxStep), nullptr);
  EXPECT_TRUE(Data().StepEntryBoxes[2]);
  EXPECT_FALSE(Data().StepEntryBoxes[3]);
  EXPECT_EQ(Line(4).substr(0, 5), "LAMSO");
  EXPECT_EQ(Line(6), "[     ] /[   ]          ");
  EXPECT_EQ(Line(8), std::string(24, ' '));
}

TEST_F(StepAltsTest, StepPointDeletedOrFlown) {
  Enter("KOPUL/FL370", "1L");
  Enter("BIBAX/FL390", "2L");
  ASSERT_TRUE(Step(2).PlaceSet);
  // Deleted while another page is shown: the next tick says so.
  Show(FMC_WIND_CLB_PAGE);
  Route().DeleteThisWayPoint(Step(1).StepWaypointId);
  PeriodicTicks(2);
  EXPECT_TRUE(MessageShown("STEP DELETED")) << Scratchpad();
  EXPECT_STREQ(Step(1).PlaceName, "BIBAX");
  EXPECT_FALSE(Step(2).PlaceSet);
  ClearMessage();
  // Flown: removed without a message.
  Route().AcquireWayPoint(Step(1).StepWaypointId)->SetFromFlag(true);
  PeriodicTicks(2);
  EXPECT_FALSE(Step(1).PlaceSet);
  EXPECT_FALSE(driver.Panel().IsMessageShown());
  EXPECT_TRUE(Data().StepEntryBoxes[0]);
}

TEST_F(StepAltsTest, StepNowWithinTwentyMiles) {
  // 15 NM (a quarter degree) south of KOPUL, the TO waypoint.
  driver.SetPosition(51.35 - 0.25, 0.6);
  Enter("KOPUL/FL390", "1L");
  driver.Wait(10);
  ASSERT_TRUE(Step(1).PlaceSet) << UserMessage() << "\n" << McduDriver::Join(driver.Lines());
  const CWayPoint* kopul = Route().AcquireWayPoint(Step(1).ReferenceWaypointId);
  ASSERT_NE(kopul, nullptr);
  // Makes sure the aircraft really is inside the 20 NM limit, so that the text below is tested for
  // the right reason.
  ASSERT_LT(kopul->GetDistToGo(), 20 * 1851.60413505);
  // Twelve columns are compared, one more than distance and time fill, so no digit of them may
  // remain.
  EXPECT_EQ(Line(2).substr(7, 12), "STEP NOW    ");
}

TEST_F(StepAltsTest, SecondaryPageWorksOnTheSecondaryPlan) {
  BuildPlan(kSec);
  PrepareCruise(kSec);
  CStepAltsPage* secondary = DriverPage<CStepAltsPage>(driver, FMC_SEC_STEP_ALTS_PAGE);
  ASSERT_NE(secondary, nullptr);
  // The secondary page is a separate object with its own state, so the reset made in SetUp does
  // not reach it.
  secondary->Reset();
  Show(FMC_SEC_STEP_ALTS_PAGE);
  driver.Wait(20);
  ClearMessage();
  EXPECT_EQ(Line(0).substr(0, 13), "SEC STEP ALTS");
  Enter("BIBAX/FL390", "1L");
  EXPECT_TRUE(Step(1, kSec).PlaceSet);
  EXPECT_FALSE(Step(1, kAct).PlaceSet);
  EXPECT_NE(Route(kSec).AcquireWayPoint(Step(1, kSec).StepWaypointId), nullptr);
}

TEST_F(StepAltsTest, HeldKeyEntersOnceAndGarbageChangesNothing) {
  for (const char* text : {"/", "//", "///", "BIBAX//", "/FL390", "BIBAX/+", "BIBAX/-/FL390", "BIBAX/+1000/FL390",
                           "BIBAX/FL390/FL370/X", "CLR"}) {
    Enter(text, "1L");
    Enter(text, "1R");
  }
  // A level left over from one of these texts would matter: a later bare waypoint would then
  // complete a step.
  EXPECT_FALSE(Step(1).PlaceSet);
  EXPECT_FALSE(Step(1).LevelSet);
  ClearMessage();
  ASSERT_TRUE(driver.Type("BIBAX/FL390"));
  ASSERT_TRUE(driver.Press("1L", 20));
  EXPECT_TRUE(Step(1).PlaceSet);
  EXPECT_FALSE(Step(2).PlaceSet);
}

TEST_F(StepAltsTest, OptimumStepRowAndInsertState) {
  // Before its first reset a page shows no verdict on the optimum.
  BuildPlan(kSec);
  Show(FMC_SEC_STEP_ALTS_PAGE);
  // Eleven characters: they end at column 23.
  EXPECT_EQ(Line(10), "             ---.-  ----");
  Show(FMC_STEP_ALTS_PAGE);
  EXPECT_EQ(page->GetInsertState(), CStepAltsPage::kNoInsert);
  // Nothing in the system requests an optimum; when one is, INSERT is offered
  // and 6R turns it into UPDATE.
  Data().OptimumStep.Requested = true;
  driver.Wait(2);
  EXPECT_EQ(Line(9).substr(0, 9), "TO OPT PT");
  EXPECT_EQ(Line(10), "NOT YET DONE ---.-  ----");
  EXPECT_EQ(Line(12), "<RETURN          INSERT*");
  driver.Press("6R");
  EXPECT_EQ(page->GetInsertState(), CStepAltsPage::kUpdateOffered);
  EXPECT_EQ(Line(12).substr(16), "UPDATE* ");
  Data().OptimumStep.Available = true;
  // Once a result is available, the dashes give way to the fuel with one decimal and the time as a
  // whole number.
  Data().OptimumStep.Fuel = 1.5;
  Data().OptimumStep.Time = 12;
  driver.Wait(2);
  EXPECT_EQ(Line(10).substr(12), "   1.5  12  ");
}

}  // namespace
