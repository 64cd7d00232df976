// FIX INFO (45) through the headless MCDU driver on the fixture plan EGLL
// KOPUL BIBAX LAMSO DISC LFPG: REF FIX entries (airport, station, duplicate
// names), radials and the abeam point found by the route manager's
// background tasks, their insertion, the predictions and the ALT format;
// the empty REF FIX's entry boxes as the screen drawing paints them.
#include <set>

#include "mcdu/pages/fplan/CFixInfoPage.h"
#include "navdb/WayPointManager.h"
#include "tests/mcdu/pages/fplan/RouteFilesPageTest.h"
#include "tests/support/McduScreenPixels.h"
#include "ui/CockpitColours.h"

namespace {

class FixInfoPageTest : public RouteFilesPageTest {
 protected:
  void SetUp() override {
    RouteFilesPageTest::SetUp();
    BuildFixturePlan(kAct);
    page_ = DriverPage<CFixInfoPage>(driver_, FMC_FIXINFO_PAGE);
    ASSERT_NE(page_, nullptr);
    Open(FMC_FIXINFO_PAGE);
  }
  FixInfoRecord& Block(int page) { return Data().FixInfo[page]; }
  void Enter(const char* text, const char* key) {
    driver_.Type(text);
    driver_.Press(key);
  }
  int SlotNamed(const char* name) {
    const std::vector<std::string> names = PlanNames(kAct);
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
  }
  CFixInfoPage* page_ = nullptr;
};

TEST_F(FixInfoPageTest, EmptyPagesAndSlewBetweenThem) {
  ExpectScreen({"    FIX INFO     1/2   }", " REF FIX", "@@@@@@@", "", "", "", "", "", "", "", "", "", "", ""});
  EXPECT_EQ(Attributes(2).substr(0, 7), "GGGGGGG");
  driver_.Press("RIGHT");
  EXPECT_EQ(Line(0), Pad("    FIX INFO     2/2   {"));
  driver_.Press("LEFT");
  EXPECT_EQ(Line(0), Pad("    FIX INFO     1/2   }"));
  // Keys without a REF FIX change nothing.
  for (const char* key : {"2L", "5L", "6L", "1R"}) driver_.Press(key);
  EXPECT_EQ(Line(2), Pad("@@@@@@@"));
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_FIXINFO_PAGE);
}

TEST_F(FixInfoPageTest, EmptyRefFixDrawsSevenGreenEntryBoxes) {
  ASSERT_EQ(Line(2), Pad("@@@@@@@"));
  McduScreenPixels pixels(driver_.Panel(), driver_.Shared());
  pixels.Draw();
  const int box = driver_.Panel().GetBoxSize();
  ASSERT_GT(box, 2);
  // Each "@" of data row 0 is the outline of a box of the panel's box size,
  // one pixel below the cell top, green and hollow.
  for (int column = 0; column < 7; ++column) {
    const platform::Rect cell = pixels.DataCell(0, column);
    EXPECT_TRUE(pixels.InksOutline(cell, {cell.left, cell.top + 1, cell.left + box, cell.top + 1 + box}, kColourGreen))
        << column;
  }
  EXPECT_EQ(pixels.Count(pixels.DataCell(0, 7), kColourGreen), 0);
}

TEST_F(FixInfoPageTest, RadialAndAbeamOfAStationFoundPredictedAndInserted) {
  Enter("BNE", "1L");
  EXPECT_EQ(Line(2), Pad("BNE"));
  EXPECT_EQ(Line(3), Pad(" RADIAL   UTC  DTG  ALT"));
  WayPointManager wayPoints;
  int ids[4] = {-1, -1, -1, -1};
  wayPoints.FindWayPoints("BNE", ids, 4);
  EXPECT_EQ(Block(0).RefFixDataBaseId, ids[0]);
  EXPECT_DOUBLE_EQ(Block(0).RefLatitude, 50.621667);
  Enter("270", "2L");
  EXPECT_EQ(Line(4).substr(0, 4), " 270");
  // The radial task's answer: the crossing on the leg from BIBAX.
  Block(0).RadialStatus[0] = BKG_TASK_FOUND;
  Block(0).RadialRecord[0].LegStartId = Route().GetWayPointUniqueId(2);
  Block(0).RadialRecord[0].LegDistance = 10000.0;
  Block(0).RadialPoint[0] = FmsPoint{1.46, 50.62};
  driver_.Wait(2);
  EXPECT_EQ(Block(0).RadialStatus[0], BKG_TASK_DONE);
  EXPECT_EQ(Line(4).substr(0, 4), "*270");
  EXPECT_NE(Line(4).substr(9, 4), "----");
  EXPECT_EQ(Attributes(4).substr(0, 4), "CCCC");
  // Radial 2's field follows once radial 1 has predictions.
  EXPECT_EQ(Line(6).substr(0, 5), " [  ]");
  // The abeam task finds BNE abeam the same leg.
  for (int i = 0; i < 40 && Line(9) != Pad(" ABEAM"); ++i) driver_.Wait(10);
  EXPECT_EQ(Line(9), Pad(" ABEAM"));
  EXPECT_EQ(Line(10).substr(0, 4), "*090");

  // The task's own search of this plan said NO INTERSECTION FOUND: cleared.
  driver_.Press("CLR", 40);
  ASSERT_EQ(Line(13), Pad(""));
  driver_.Press("2L");
  const int inserted = SlotNamed("BNE270");
  ASSERT_GT(inserted, SlotNamed("BIBAX"));
  EXPECT_EQ(inserted, SlotNamed("BIBAX") + 1);
  EXPECT_EQ(Line(4).substr(0, 4), " 270");
  EXPECT_EQ(driver_.Shared().FixInfoDraw, 1);
  EXPECT_EQ(driver_.Shared().FixInfoPage, 1);
  EXPECT_EQ(driver_.Shared().FixInfoRadialIds[0], Route().GetWayPointUniqueId(inserted));
  EXPECT_STREQ(driver_.Shared().FixInfoIdent, "BNE");
  EXPECT_FLOAT_EQ(driver_.Shared().FixInfoLatitude, 50.621667f);
  // A second press inserts nothing more.
  const int count = Route().GetNumberOfWayPoints();
  driver_.Press("2L");
  EXPECT_EQ(Route().GetNumberOfWayPoints(), count);

  driver_.Press("5L");
  const int abeam = SlotNamed("ABBNE");
  ASSERT_GT(abeam, 0);
  EXPECT_EQ(driver_.Shared().FixInfoAbeamId, Route().GetWayPointUniqueId(abeam));
  EXPECT_EQ(Line(10).substr(0, 4), " 090");

  // Page 2/2 keeps its own REF FIX.
  driver_.Press("RIGHT");
  EXPECT_EQ(Line(2), Pad("@@@@@@@"));
  Enter("LFPG", "1L");
  EXPECT_EQ(Block(1).RefFixDataBaseId, CFixInfoPage::kAirportFix);
  EXPECT_EQ(driver_.Shared().FixInfoPage, 2);
  EXPECT_EQ(driver_.Shared().FixInfoDraw, 0);
  driver_.Press("LEFT");
  EXPECT_EQ(Line(2), Pad("BNE"));
}

TEST_F(FixInfoPageTest, BadEntriesAndUnknownFix) {
  Enter("QQQQQ", "1L");
  driver_.Wait(10);
  EXPECT_EQ(Line(13).substr(0, 22), "QQQQQ NOT IN DATA BASE");
  EXPECT_EQ(Line(2), Pad("@@@@@@@"));
  driver_.Press("CLR", 40);
  Enter("BNE", "1L");
  Enter("100", "2L");
  for (const char* bad : {"400", "ABC", "-5", "/", "12.5"}) {
    SCOPED_TRACE(bad);
    driver_.Press("CLR", 40);
    Enter(bad, "2L");
    driver_.Wait(10);
    EXPECT_NE(Line(13), Pad(""));  // FORMAT ERROR, or ENTRY OUT OF RANGE for 400
    EXPECT_EQ(Block(0).RadialValue[0], 100);
    EXPECT_EQ(Line(4).substr(1, 3), "100");
  }
  // An unknown name after a fix: the line shows it, the position stays.
  driver_.Press("CLR", 40);
  Enter("ZZZ", "1L");
  EXPECT_EQ(Line(2), Pad("ZZZ"));
  EXPECT_DOUBLE_EQ(Block(0).RefLatitude, 50.621667);
}

TEST_F(FixInfoPageTest, DuplicateNamesReachEveryCandidateNavaidZeroIncluded) {
  WayPointManager wayPoints;
  int ids[8];
  std::fill(std::begin(ids), std::end(ids), -1);
  wayPoints.FindWayPoints("OY", ids, 8);
  std::set<int> expected;
  for (int id : ids) {
    if (id != -1) expected.insert(id);
  }
  ASSERT_GE(expected.size(), 2u);
  ASSERT_LE(expected.size(), 5u);
  ASSERT_EQ(expected.count(0), 1u) << "navaid 0 is one of the OY stations";
  std::set<int> chosen;
  const char* const keys[] = {"1L", "2L", "3L", "4L", "5L"};
  for (size_t row = 0; row < expected.size(); ++row) {
    const char* key = keys[row];
    SCOPED_TRACE(key);
    Enter("OY", "1L");
    ASSERT_TRUE(page_->IsChooserPending());
    EXPECT_EQ(Line(2).substr(0, 3), "OY ");
    // Cancel keeps the list on screen.
    driver_.Press("6L");
    EXPECT_TRUE(page_->IsChooserPending());
    driver_.Press(key);
    EXPECT_FALSE(page_->IsChooserPending());
    chosen.insert(Block(0).RefFixDataBaseId);
    EXPECT_EQ(Line(2), Pad("OY"));
    driver_.Press("CLR", 40);
  }
  EXPECT_EQ(chosen, expected);
}

TEST_F(FixInfoPageTest, PredictionsFromTheLegStartAndTheAltitudeFormat) {
  CWayPoint* legStart = Route().GetWayPoint(2);  // BIBAX
  ASSERT_NE(legStart, nullptr);
  FixInfoRecord& block = Block(0);
  block.RadialRecord[0].LegStartId = legStart->GetUniqueId();
  block.RadialRecord[0].LegDistance = 250.0;  // 2 s at 125 m/s
  struct Case {
    int phase;
    double targetAltitude;
    double expectedAltitude;
  };
  for (const Case& c : {Case{POF_CLIMB, 4000.0, 3010.0}, Case{POF_DESCENT, 3500.0, 3500.0}}) {
    SCOPED_TRACE(c.phase);
    legStart->SetTgtVtas(125.0);
    legStart->SetVertSpeed(5.0);
    legStart->SetEstAlt(3000.0);
    legStart->SetTgtAlt(c.targetAltitude);
    legStart->SetPhase(static_cast<waypoint_pof>(c.phase));
    legStart->SetEta(36000);
    legStart->SetDistToGo(100000.0);
    page_->UpdatePredictions(0, 0);
    const FixInfoPrediction& p = block.Predictions[0];
    EXPECT_TRUE(p.Valid);
    EXPECT_DOUBLE_EQ(p.Altitude, c.expectedAltitude);
    EXPECT_EQ(p.Time, 36002);
    EXPECT_DOUBLE_EQ(p.DistanceToGo, 100250.0);
    EXPECT_EQ(p.Phase, c.phase);
  }
  // A leg start no longer in the plan: no predictions.
  block.RadialRecord[0].LegStartId = 65000;
  page_->UpdatePredictions(0, 0);
  EXPECT_FALSE(block.Predictions[0].Valid);

  // The ALT column: 3048 m against the transition altitude.
  block.RadialRecord[0].LegStartId = legStart->GetUniqueId();
  block.RefFixEntry.Entered = true;
  std::snprintf(block.RefFixEntry.Text, sizeof block.RefFixEntry.Text, "%s", "BNE");
  legStart->SetPhase(POF_CLIMB);
  legStart->SetVertSpeed(0.0);
  legStart->SetEstAlt(3048.0);
  legStart->SetTgtAlt(4000.0);
  for (const auto& [transition, row] : {std::pair{3048.0, " [  ]    1000   54 10000"}, std::pair{1524.0, " [  ]    1000   54 FL100"}}) {
    SCOPED_TRACE(transition);
    Data().TransitionAltitude = transition;
    page_->Update(LSK_NOT_PRESSED, "", FMC_FIXINFO_PAGE);
    EXPECT_EQ(Line(4), Pad(row));
    EXPECT_EQ(Attributes(4).substr(9), "ggggWggggWggggg");
  }
}

}  // namespace
