// DIR TO page through the headless MCDU driver: the screens of the choosing,
// list-target and entered-target states, direct-to, ABEAM PTS, RADIAL IN and
// RADIAL OUT with their refusals, the turn point, the position check and the
// pixels of the entry brackets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "mcdu/pages/fplan/CDirPage.h"
#include "tests/mcdu/pages/fplan/RevisionDriverFixture.h"
#include "tests/support/McduScreenPixels.h"
#include "ui/CockpitColours.h"

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

// Initial great-circle course from one point to another, degrees 0..360.
double InitialCourse(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = lat1 * kRad, p2 = lat2 * kRad, dl = (lon2 - lon1) * kRad;
  const double y = std::sin(dl) * std::cos(p2);
  const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  const double c = std::atan2(y, x) / kRad;
  return c < 0.0 ? c + 360.0 : c;
}

class DirPageTest : public RevisionDriverTest {
 protected:
  void SetUp() override {
    RevisionDriverTest::SetUp();
    Fly(50.5, 0.0, 90.0);
  }
  // The aircraft's position and track on every IRU.
  void Fly(double latitude, double longitude, float track) {
    driver.SetPosition(latitude, longitude);
    for (int plan : {kAct, kSec}) {
      for (FmsIruRecord& iru : Data(plan).Input.Iru) {
        iru.NavDiscrete = 1;
        iru.TrackValid = 1;
        iru.Active = 1;
        iru.Track = track;
      }
    }
  }
  void OpenDir() { Open(FMC_DIR_PAGE); }
  CDirPage& Page() { return *DriverPage<CDirPage>(driver, FMC_DIR_PAGE); }
  std::string Line(int i) { return driver.Lines()[static_cast<size_t>(i)]; }
  std::string UserMessage() { return driver.Host().UserMessage().Text; }
};

TEST_F(DirPageTest, ChoosingStateShowsTheBoxAndThePlanFromTheToWaypoint) {
  OpenDir();
  EXPECT_EQ(Page().GetState(), 0);
  EXPECT_EQ(Line(0), "        DIRECT TO       ");
  EXPECT_EQ(Line(2).substr(0, 5), "[  ] ");
  // Rows 1 to 5 list slot 1 on: KOPUL, BIBAX, LAMSO, LFPG.
  EXPECT_EQ(Line(4).substr(0, 5), "KOPUL");
  EXPECT_EQ(Line(6).substr(0, 5), "BIBAX");
  EXPECT_EQ(Line(8).substr(0, 5), "LAMSO");
  EXPECT_EQ(Line(10).substr(0, 4), "LFPG");
  // The slew keys move the list within 1 .. count - 2.
  for (int i = 0; i < 8; ++i) driver.Press("UP");
  EXPECT_EQ(Page().GetScrollSlot(), Route(kAct).GetNumberOfWayPoints() - 2);
  for (int i = 0; i < 8; ++i) driver.Press("DOWN");
  EXPECT_EQ(Page().GetScrollSlot(), 1);
}

TEST_F(DirPageTest, ListTargetStateShowsTheRadialsAndTheLegCourse) {
  OpenDir();
  driver.Press("4L");  // LAMSO, slot 3
  ASSERT_EQ(Page().GetState(), 1);
  EXPECT_EQ(Line(1), " DIR TO   RADIAL IN     ");
  EXPECT_EQ(Line(2).substr(0, 6), "*LAMSO");
  EXPECT_EQ(Line(3), " WITH     RADIAL OUT    ");
  EXPECT_EQ(Line(4), "*ABEAM PTS        [  ]* ");
  EXPECT_EQ(Line(6).substr(0, 5), "BIBAX");  // rows 2 to 5 from slot 2
  // RADIAL IN shows the course of the leg into LAMSO, from BIBAX.
  const std::string radial = Line(2).substr(18, 4);
  EXPECT_EQ(radial[3], '*');
  const double expected = InitialCourse(50.7, 1.4, 49.8, 2.1);
  EXPECT_NEAR(std::atoi(radial.substr(0, 3).c_str()), expected, 1.5) << radial;
  const std::string attributes = driver.AttributeLines()[2];
  EXPECT_EQ(attributes.substr(0, 6), "CCCCCC");
}

TEST_F(DirPageTest, DirectToTheToWaypointCutsNothingAndMakesTheTurnPoint) {
  const std::vector<std::string> before = Names(kAct);
  OpenDir();
  driver.Press("2L");  // KOPUL, slot 1
  EXPECT_EQ(Data(kAct).RadialIn, 0);
  EXPECT_EQ(Line(2).substr(18, 4), "000*");
  driver.Press("1L");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FPLAN_PAGE);
  std::vector<std::string> after = before;
  after[0] = "T.P";
  EXPECT_EQ(Names(kAct), after);
  CWayPoint* from = Route(kAct).GetWayPoint(0);
  EXPECT_DOUBLE_EQ(from->GetLatitude(), 50.5);
  EXPECT_DOUBLE_EQ(from->GetLongitude(), 0.0);
  EXPECT_TRUE(Data(kAct).DirToDone);
  EXPECT_EQ(driver.Shared().DirToUpdate, 1);
}

TEST_F(DirPageTest, DirectToALaterWaypointCutsTheWaypointsBefore) {
  OpenDir();
  driver.Press("4L");  // LAMSO
  driver.Press("1L");
  EXPECT_EQ(Names(kAct), (std::vector<std::string>{"T.P", "LAMSO", "LFPG", "---"}));
}

TEST_F(DirPageTest, AbeamPointsDeleteAHoldTheyCannotMoveAbeam) {
  Route(kAct).GetWayPoint(2)->SetType(HOLD_WAYPOINT);  // BIBAX
  Fly(51.9, -0.5, 135.0);  // north-west of KOPUL, which lies abeam the new leg to LAMSO
  OpenDir();
  driver.Press("4L");  // LAMSO
  driver.Press("2L");  // ABEAM PTS
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FPLAN_PAGE);
  const std::vector<std::string> names = Names(kAct);
  ASSERT_EQ(names.size(), 5u) << ::testing::PrintToString(names);
  EXPECT_EQ(names[0], "T.P");
  EXPECT_EQ(names[1], "ABKOP");
  EXPECT_EQ(names[2], "LAMSO");
  EXPECT_NE(UserMessage().find("Deleted some waypoints that cant be made Abeam"), std::string::npos) << UserMessage();
}

TEST_F(DirPageTest, RadialInAndOutIntercepts) {
  struct Case {
    const char* name;
    const char* key;
    const char* entry;  // typed before the key; "" keeps the value shown
    int32_t radialBefore;
    bool done;
    const char* message;      // scratchpad
    const char* userMessage;  // status line
    const char* point;        // the computed point at slot 1
    bool discontinuity;       // at slot 2
  };
  // The aircraft flies east along 50.5 N; LAMSO lies at 49.8 N 2.1 E.
  const Case cases[] = {
      {"in from the north", "1R", "180", 0, true, nullptr, nullptr, "IN-BND", false},
      {"in kept value", "1R", "", 180, true, nullptr, nullptr, "IN-BND", false},
      {"in out of range", "1R", "400", 0, false, nullptr, "Radial In course setting should be 0 to 360 degrees",
       nullptr, false},
      {"in no intercept", "1R", "270", 0, false, "NOT ON INTERCEPT HDG",
       "Could not create an intercept point along aircraft flight path", nullptr, false},
      {"out to the north", "2R", "0", 0, true, nullptr, nullptr, "OUT-BND", true},
      {"out out of range", "2R", "360", 0, false, nullptr, "Radial Out course setting should be 0 to 360 degrees",
       nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Route(kAct).ClearFlightPlan();
    driver.Host().BuildPlan(kAct, "EGLL", {"KOPUL", "BIBAX", "LAMSO"}, "LFPG");
    driver.Host().UserMessage() = UserMessageArea{};
    ClearScratchpad();
    OpenDir();
    driver.Press("4L");  // LAMSO
    Data(kAct).RadialIn = c.radialBefore;
    if (c.entry[0] != '\0') Enter(c.entry);
    driver.Press(c.key);
    EXPECT_EQ(driver.GetCurrentPage(), c.done ? FMC_FPLAN_PAGE : FMC_DIR_PAGE);
    if (c.message != nullptr) {
      EXPECT_NE(Scratchpad().find(c.message), std::string::npos) << Scratchpad();
    }
    if (c.userMessage != nullptr) {
      EXPECT_NE(UserMessage().find(c.userMessage), std::string::npos) << UserMessage();
    }
    const std::vector<std::string> names = Names(kAct);
    const std::vector<int32_t> types = Types(kAct);
    if (c.point == nullptr) {
      EXPECT_EQ(names[1], "KOPUL");
      continue;
    }
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "T.P");
    EXPECT_EQ(names[1], c.point);
    EXPECT_EQ(types[2] == DISC_WAYPOINT, c.discontinuity);
    EXPECT_EQ(names[c.discontinuity ? 3 : 2], "LAMSO");
    // The intercept lies on the aircraft's parallel, due north of LAMSO.
    CWayPoint* point = Route(kAct).GetWayPoint(1);
    EXPECT_NEAR(point->GetLatitude(), 50.5, 0.05);
    EXPECT_NEAR(point->GetLongitude(), 2.1, 0.05);
  }
}

TEST_F(DirPageTest, EnteredNameAndDuplicateNames) {
  OpenDir();
  Enter("QQQQ");
  driver.Press("1L");
  EXPECT_NE(Scratchpad().find("QQQQ NOT IN DATA BASE"), std::string::npos) << Scratchpad();
  EXPECT_EQ(Page().GetState(), 0);
  Enter("TRI");  // three stations
  driver.Press("1L");
  EXPECT_EQ(Line(0).find("DIRECT TO"), std::string::npos) << Line(0);  // the chooser's screen
  driver.Press("6L");  // cancel
  EXPECT_EQ(Page().GetState(), 0) << driver.Join(driver.Lines());
  EXPECT_EQ(Line(0), "        DIRECT TO       ");
  Enter("TRI");
  driver.Press("1L");  // the name again opens the chooser again
  EXPECT_EQ(Line(0).find("DIRECT TO"), std::string::npos) << Line(0);
  driver.Press("1L");  // the first TRI
  EXPECT_EQ(Page().GetState(), 2);
  EXPECT_EQ(Line(2).substr(0, 4), "*TRI");
  driver.Press("1L");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FPLAN_PAGE);
  const std::vector<std::string> names = Names(kAct);
  EXPECT_EQ(names[0], "T.P");
  EXPECT_EQ(names[1], "TRI");
}

// A typed name is first the plan's waypoint: the destination LFPG is no
// fix or station, yet DIR TO LFPG cuts the plan to it as the list pick does.
TEST_F(DirPageTest, TypedNameOfAPlanWaypointCutsThePlanToIt) {
  for (const char* name : {"LFPG", "BIBAX"}) {
    SCOPED_TRACE(name);
    Route(kAct).ClearFlightPlan();
    driver.Host().BuildPlan(kAct, "EGLL", {"KOPUL", "BIBAX", "LAMSO"}, "LFPG");
    OpenDir();
    Enter(name);
    driver.Press("1L");
    ASSERT_EQ(Page().GetState(), 1) << Scratchpad();
    EXPECT_EQ(Line(2).substr(0, 1 + std::string(name).size()), std::string("*") + name);
    driver.Press("1L");
    const std::vector<std::string> names = Names(kAct);
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "T.P");
    EXPECT_EQ(names[1], name);
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << testing::PrintToString(names);
    driver.GoToPage(FMC_FPLAN_PAGE);
    driver.Wait(2);
  }
}

// An airport outside the plan goes in at its reference point.
TEST_F(DirPageTest, TypedAirportOutsideThePlanIsInsertedAtItsReferencePoint) {
  OpenDir();
  Enter("EDDM");
  driver.Press("1L");
  ASSERT_EQ(Page().GetState(), 2) << Scratchpad();
  EXPECT_EQ(Line(2).substr(0, 5), "*EDDM");
  driver.Press("1L");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FPLAN_PAGE);
  CWayPoint* target = Route(kAct).GetWayPoint(1);
  ASSERT_NE(target, nullptr);
  EXPECT_STREQ(target->GetName(), "EDDM");
  EXPECT_NEAR(target->GetLatitude(), 48.353802, 1e-6);
  EXPECT_NEAR(target->GetLongitude(), 11.7861, 1e-6);
  EXPECT_EQ(Names(kAct)[0], "T.P");
}

TEST_F(DirPageTest, DirectToIntoAnEmptyPlanHasNoTurnPointToMake) {
  Route(kAct).ClearFlightPlan();
  OpenDir();
  Enter("KOPUL");
  driver.Press("1L");  // one match: the entered target
  ASSERT_EQ(Page().GetState(), 2);
  driver.Press("1L");  // slot 0 is empty: the turn point is skipped, nothing breaks
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FPLAN_PAGE);
  const std::vector<std::string> names = Names(kAct);
  EXPECT_EQ(std::count(names.begin(), names.end(), "T.P"), 0);
  EXPECT_TRUE(Data(kAct).DirToDone);
}

// DIR TO takes the position-valid byte the message list takes: a valid
// track alone is no valid position, and a valid position needs no track.
TEST_F(DirPageTest, InvalidPositionSendsBackToTheFlightPlan) {
  struct Row {
    uint8_t positionValid;
    uint8_t trackValid;
    bool opens;
  } rows[] = {{0, 1, false}, {0, 0, false}, {1, 0, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "position " << int(row.positionValid) << " track " << int(row.trackValid));
    for (FmsIruRecord& iru : Data(kAct).Input.Iru) {
      iru.NavDiscrete = row.positionValid;
      iru.TrackValid = row.trackValid;
    }
    Open(FMC_FPLAN_PAGE);
    OpenDir();
    EXPECT_EQ(driver.GetCurrentPage(), row.opens ? FMC_DIR_PAGE : FMC_FPLAN_PAGE);
    if (!row.opens) {
      EXPECT_NE(Scratchpad().find("A/C POSITION INVALID"), std::string::npos) << Scratchpad();
    }
    ClearScratchpad();
  }
}

TEST_F(DirPageTest, EntryBracketsAreDrawnInLightBlue) {
  OpenDir();
  ASSERT_EQ(Line(2).substr(0, 4), "[  ]");
  McduScreenPixels pixels(driver.Panel(), driver.Shared());
  pixels.Draw();
  for (int column : {0, 3}) {
    EXPECT_GT(pixels.CountNear(pixels.DataCell(0, column), kColourLightBlue), 3) << column;
  }
  EXPECT_EQ(pixels.CountNear(pixels.DataCell(0, 1), kColourLightBlue), 0);
}

}  // namespace
