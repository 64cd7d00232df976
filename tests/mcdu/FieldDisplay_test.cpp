// Field displays and the line builders, as rows of the screen dump written by
// hand from the formats.
#include <gtest/gtest.h>

#include <cstring>

#include "fms/route/CRouteManager.h"
#include "navdb/CWayPoint.h"
#include "navdb/RunwayManager.h"
#include "tests/support/McduTestFixture.h"

namespace {

McduTextLine Request(int32_t row, int32_t column, uint8_t colour, bool dashes = false) {
  McduTextLine line{};
  line.Colour = colour;
  line.Large = true;
  line.Row = row;
  line.Column = column;
  line.Dashes = dashes;
  return line;
}

McduEntryField TextField(const char* text, bool entered) {
  McduEntryField field{};
  std::strncpy(field.Text, text, sizeof(field.Text) - 1);
  field.Entered = entered;
  return field;
}

class FieldDisplay : public McduFixture {
 protected:
  void SetUp() override {
    McduFixture::SetUp();
    InitPage(page_, 0);
    InitPage(secondary_, 1, kSec);
  }
  std::string Data(int row, int side = 0) { return mcdu_dump::DumpRow(Screen(side).DataRows[row], "D"); }
  std::string Label(int row, int side = 0) { return mcdu_dump::DumpRow(Screen(side).LabelRows[row], "L"); }
  CMcduBasePage page_;
  CMcduBasePage secondary_;
};

TEST_F(FieldDisplay, TextEntryField) {
  McduEntryField emptied = TextField("", true);
  EXPECT_FALSE(page_.ShowTextEntryField(&emptied, Request(0, 0, MCDU_AMBER), 5));
  EXPECT_FALSE(emptied.Entered);
  EXPECT_TRUE(emptied.Changed);
  EXPECT_EQ(Data(0), "D|@@@@@                   |AAAAA...................");

  McduEntryField none = TextField("", false);
  EXPECT_TRUE(page_.ShowTextEntryField(&none, Request(1, 2, MCDU_CYAN, true), 5));
  EXPECT_EQ(Data(1), "D|  -----                 |..CCCCC.................");

  McduEntryField entered = TextField("EGLL/LFPG", true);
  EXPECT_TRUE(page_.ShowTextEntryField(&entered, Request(2, 15, MCDU_CYAN), 4));  // cut to the width
  EXPECT_EQ(Data(2), "D|               EGLL     |...............CCCC.....");
  EXPECT_FALSE(page_.ShowTextEntryField(&entered, Request(3, 0, MCDU_CYAN), 25));
  EXPECT_FALSE(page_.ShowTextEntryField(&entered, Request(3, 0, MCDU_CYAN), -1));
  EXPECT_EQ(Data(3), "D|                        |........................");
}

TEST_F(FieldDisplay, IntegerEntryFieldAndDefault) {
  McduEntryField seven{};
  seven.Entered = true;
  seven.Integer = 7;
  page_.ShowIntegerEntryField(&seven, Request(0, 0, MCDU_CYAN), 3);
  page_.ShowIntegerEntryField(&seven, Request(1, 0, MCDU_CYAN), 9);  // "%7d"
  McduEntryField none{};
  page_.ShowIntegerEntryField(&none, Request(2, 0, MCDU_AMBER), 3);
  EXPECT_EQ(Data(0), "D|  7                     |CCC.....................");
  EXPECT_EQ(Data(1), "D|      7                 |CCCCCCC.................");
  EXPECT_EQ(Data(2), "D|@@@                     |AAA.....................");

  McduEntryField text = TextField("FL350", true);
  EXPECT_TRUE(page_.ShowEntryOrDefault(&text, Request(3, 0, MCDU_CYAN), "-----"));
  McduEntryField emptied = TextField("", true);
  EXPECT_FALSE(page_.ShowEntryOrDefault(&emptied, Request(4, 0, MCDU_AMBER), "@@@@@@@"));
  EXPECT_FALSE(emptied.Entered);
  EXPECT_TRUE(emptied.Changed);
  EXPECT_EQ(Data(3), "D|FL350                   |CCCCC...................");
  EXPECT_EQ(Data(4), "D|@@@@@@@                 |AAAAAAA.................");
}

TEST_F(FieldDisplay, FuelAndTimeLines) {
  FmcSharedData& data = McduFixture::Data(kAct);
  data.FUEL_F = 2500.0;
  data.FinalTime = 45;
  page_.ShowFinalTime(0);
  data.FUEL_F = 12300.0;
  data.FinalTime = 130;
  page_.ShowFinalTime(1);
  data.FUEL_F = 0.0;
  page_.ShowFinalTime(2);
  data.FUEL_R = 3400.0;
  data.RteRsvPercent = 5.0;
  page_.ShowRteRsv(3);
  data.FUEL_R = 0.0;
  page_.ShowRteRsv(4);
  data.ExtraFuel = 1000.0;
  data.ExtraTime = 5;
  page_.ShowExtraTime(5);
  EXPECT_EQ(Data(0), "D| 2.5/0045               |CCCCCCCCC...............");
  EXPECT_EQ(Data(1), "D|12.3/0130               |CCCCCCCCC...............");
  EXPECT_EQ(Data(2), "D|---.-/----              |CCCCCCCCCC..............");
  EXPECT_EQ(Data(3), "D|  3.4/5.0               |CCCCCCCCC...............");
  EXPECT_EQ(Data(4), "D|---.-/5.0               |CCCCCCCCC...............");
  EXPECT_EQ(Data(5), "D| 1.0/0005               |ggggggggg...............");
  ExpectCleanScreen(0);
}

TEST_F(FieldDisplay, WaypointEfob) {
  CRouteManager& route = Route(kAct);
  CWayPoint* second = route.GetWayPoint(2);  // BIBAX, not the TO waypoint
  ASSERT_NE(second, nullptr);
  struct Case {
    double kg;
    const char* row;
  };
  const Case cases[] = {
      {9900.0, "D|9.9                     |ggggg..................."},
      {10000.0, "D|10                      |ggggg..................."},
      {999950.0, "D|999                     |ggggg..................."},
      {2000000.0, "D|999                     |ggggg..................."},
  };
  for (const Case& c : cases) {
    second->SetFob(c.kg);
    std::memset(&Screen(0), 0, sizeof(McduScreenData));
    page_.ShowWaypointEfob(0, 0, false, second->Record());
    EXPECT_EQ(Data(0), c.row) << c.kg;
  }
  // The TO waypoint is white; a profile point shows nothing; a temporary one dashes, amber.
  CWayPoint* to = route.GetWayPoint(1);
  ASSERT_NE(to, nullptr);
  to->SetFob(50000.0);
  page_.ShowWaypointEfob(2, 19, true, to->Record());
  EXPECT_EQ(Label(2), "L|                   50   |...................wwwww");
  waypoint profile = second->Record();
  profile.Type = TOD_WAYPOINT;
  waypoint temporary = second->Record();
  temporary.Type = TEMPORAY_WAYPOINT;
  page_.ShowWaypointEfob(3, 0, false, profile);
  page_.ShowWaypointEfob(4, 0, false, temporary);
  EXPECT_EQ(Data(3), "D|                        |........................");
  EXPECT_EQ(Data(4), "D|---.-                   |aaaaa...................");
  // A waypoint the route manager does not hold shows nothing.
  waypoint unknown = second->Record();
  unknown.UniqueId = 60000;
  page_.ShowWaypointEfob(5, 0, false, unknown);
  EXPECT_EQ(Data(5), "D|                        |........................");
}

TEST_F(FieldDisplay, RunwayLines) {
  RunwayRecord ils{};
  std::memcpy(ils.icao, "EGLL", 4);
  std::memcpy(ils.ident, "09L", 3);
  std::memcpy(ils.ilsIdent, "IAA", 3);
  ils.length = 3908.7;
  ils.ilsFrequency = 110.30;
  ils.course = 89.69;
  RunwayRecord plain{};
  std::memcpy(plain.icao, "LFPG", 4);
  std::memcpy(plain.ident, "08L", 3);
  plain.length = 4215.0;
  plain.course = 85.0;
  page_.ShowRunwayLine(ils, 0);
  page_.ShowRunwayLine(plain, 2);
  EXPECT_EQ(Data(0), "D|{ILS09L      3908M      |CCCCCCCCCCCCCCCCCC......");
  EXPECT_EQ(Label(1), "L|   089       IAA/110.30 |...ccc.......cccccccccc.");
  EXPECT_EQ(Data(2), "D|{   08L      4215M      |CCCCCCCCCCCCCCCCCC......");
  EXPECT_EQ(Label(3), "L|   085                  |...ccc..................");
  ExpectCleanScreen(0);
}

TEST_F(FieldDisplay, WeightFieldsBoxesOnThePrimaryBracketsOnTheSecondary) {
  page_.ShowZfwCgField(0, 0);
  page_.ShowZfwField(0, 4);
  page_.ShowGrossWeight(1, 0);
  page_.ShowCgField(1, 5);
  EXPECT_EQ(Data(0), "D|@@.@/@@@.@              |AAAAAAAAAA..............");
  EXPECT_EQ(Data(1), "D|@@@.@/@@.@              |AAAAAAAAAA..............");
  secondary_.ShowZfwCgField(0, 0);
  secondary_.ShowZfwField(0, 4);
  secondary_.ShowGrossWeight(1, 0);
  secondary_.ShowCgField(1, 5);
  EXPECT_EQ(Data(0, 1), "D|[  ]/[   ]              |CCCCCCCCCC..............");
  EXPECT_EQ(Data(1, 1), "D|[   ]/[  ]              |CCCCCCCCCC..............");

  FmcSharedData& data = McduFixture::Data(kAct);
  data.ZFW.Entered = true;
  data.ZFW.Decimal = 150.0;  // tonnes
  data.CG.Entered = true;
  data.CG.Decimal = 28.5;
  data.GW_NOW = 210400.0;
  data.CG_NOW = 29.0;
  SetKilograms(false);
  page_.ShowZfwCgField(2, 0);
  page_.ShowZfwField(2, 4);
  page_.ShowGrossWeight(3, 0);
  page_.ShowCgField(3, 5);
  // In pounds: 150 t is 330.69 thousand pounds, 210.4 t is 463.85.
  EXPECT_EQ(Data(2), "D|28.5/330.7              |CCCCCCCCCC..............");
  EXPECT_EQ(Data(3), "D|463.9/29.0              |CCCCCCCCCC..............");
  EXPECT_NEAR(page_.ToKilograms(100.0), 45.359237, 1e-6);
  SetKilograms(true);
  EXPECT_EQ(page_.ToKilograms(100.0), 100.0);
}

TEST_F(FieldDisplay, PromptsXingAndDestinationLine) {
  page_.ShowReturnPrompt();
  EXPECT_EQ(Data(5), "D|<RETURN                 |WWWWWWW.................");
  page_.ShowEraseInsertPrompt();
  EXPECT_EQ(Data(5), "D|<-ERASE          INSERT*|AAAAAAAAAAAAAAAAAAAAAAAA");
  page_.ShowReturnAndInsert();
  EXPECT_EQ(Data(5), "D|<RETURN          INSERT*|WWWWWWWAAAAAAAAAAAAAAAAA");

  page_.ShowXingField(0);
  EXPECT_EQ(Data(0), "D|        [   ]^/[ ]^/[ ] |........CCCCCCCCCCCCCCC.");
  FmcSharedData& data = McduFixture::Data(kAct);
  std::memcpy(data.XingStart, "N45", 4);
  data.XingIncrement = 5;
  data.XingCount = 3;
  page_.ShowXingField(1);
  EXPECT_EQ(Data(1), "D|         N45^/ 05^/03   |.........CCCCC.CCCCCCCC.");

  // 100 NM to go and 12.5 t left, no time over the destination yet.
  data.DistanceToDestination = 100.0 * 1851.60413505;
  data.DestinationEfob = 12500.0;
  std::memset(&Screen(0), 0, sizeof(McduScreenData));
  CWayPoint* destination = Route(kAct).GetDestinationWayPoint();
  ASSERT_NE(destination, nullptr);
  destination->SetEta(0);
  page_.ShowDestinationLine();
  EXPECT_EQ(Label(5), "L|DEST    TIME  DIST  EFOB|wwwwwwwwwwwwwwwwwwwwwwww");
  EXPECT_EQ(Data(5), "D|LFPG    ----- 100 NM  12|WWWW....WWWWW.WWWWggGGGG");
  destination->SetEta(12 * 3600 + 34 * 60 + 56);
  data.DistanceToDestination = -1.0;  // a discontinuity in the plan
  data.DestinationEfob = 9500.0;
  page_.ShowDestinationLine();
  EXPECT_EQ(Data(5), "D|LFPG    12:34 ----NM 9.5|WWWW....WWWWW.WWWWggGGGG");
}

}  // namespace
