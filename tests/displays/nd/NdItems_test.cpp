// The small ND items: the positioned text, the intercept symbol, the
// cardinal triangle, the TO waypoint block and the station data.
#include <gtest/gtest.h>

#include "displays/nd/DisplayToWaypoint.h"
#include "displays/nd/InterceptSymbol.h"
#include "displays/nd/SdText.h"
#include "displays/nd/StationData.h"
#include "displays/nd/SystemTriangle.h"
#include "tests/displays/nd/NdRecordedDisplay.h"
#include "ui/CockpitColours.h"

namespace {

class NdItemsTest : public NdRecordedDisplay {
 protected:
  void Place(CBaseDisplayItem& item, double x, double y, double w, double h) {
    DisplayItemPlacementData p;
    p.width = w;
    p.height = h;
    p.xOffset = x;
    p.yOffset = y;
    p.scale = kScale;
    p.display = &display;
    item.SetPlacement(&p);
    dc.Clear();
  }
};

TEST_F(NdItemsTest, TextIsWrittenAtTheItemCornerWithTheFlagsGiven) {
  SdText text;
  Place(text, 30, 93, 90, 2);  // the message line: (108, 334)
  text.DrawText("GPS PRIMARY LOST", SdText::kMessageFlags, kColourAmber);
  const auto t = FindText("GPS PRIMARY LOST");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->x, 108);
  EXPECT_EQ(t->y, 334);
  EXPECT_EQ(t->colour, kColourAmber);
  EXPECT_EQ(Lines().size(), 4u) << "the box around the text";
  for (const RecordedLine& l : Lines()) EXPECT_EQ(l.colour, kColourWhite);

  dc.Clear();
  text.DrawText("ILS APP", SdText::kApproachFlags, kColourGreen);
  const auto centred = FindText("ILS APP");
  ASSERT_TRUE(centred);
  EXPECT_EQ(centred->x, 108 - display.GetTextWidth(kFontLarge, "ILS APP") / 2);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(NdItemsTest, InterceptSymbolEndsInItsArrowTipAtThePoint) {
  InterceptSymbol symbol;
  Place(symbol, 0, 0, 10, 5);  // 36 x 18 pixels: a = 12, b = 4, c = 4
  symbol.Draw(100, 50, kColourWhite);
  // Moved to left 64, top 59: the centre line at y + h = 68.
  const platform::ColourRef w = kColourWhite;
  const std::vector<RecordedLine> expected = {{64, 68, 76, 68, w, 1},  {76, 68, 76, 59, w, 1},
                                              {76, 59, 88, 77, w, 1},  {88, 77, 88, 68, w, 1},
                                              {88, 68, 100, 68, w, 1}, {100, 68, 96, 64, w, 1},
                                              {100, 68, 96, 72, w, 1}};
  EXPECT_EQ(Lines(), expected);
}

TEST_F(NdItemsTest, CardinalTriangleDrawsItsCodesAndNothingAboveSeven) {
  SystemTriangle triangle;
  Place(triangle, 10, 10, 5, 5);  // (36, 36)-(54, 54)
  triangle.SetOrientation(0);
  triangle.Draw(kColourWhite);
  const std::vector<RecordedLine> up = {{36, 54, 45, 36, kColourWhite, 1},
                                        {54, 54, 45, 36, kColourWhite, 1},
                                        {36, 54, 54, 54, kColourWhite, 1}};
  EXPECT_EQ(Lines(), up);
  dc.Clear();
  triangle.SetOrientation(3);
  triangle.Draw(kColourWhite);
  EXPECT_EQ(CountCalls("Polygon"), 1);
  for (const int code : {8, 9, -1}) {
    dc.Clear();
    triangle.SetOrientation(code);
    triangle.Draw(kColourWhite);
    EXPECT_EQ(CountCalls("MoveTo") + CountCalls("Polygon"), 0) << code;
  }
}

struct ToWaypointCase {
  const char* name;
  uint16_t bearing;
  double tenths;
  const char* bearingText;
  const char* distanceText;  // the whole miles as written
  const char* tenthsText;    // "" when no tenths are written
};
class ToWaypointBlock : public NdItemsTest, public ::testing::WithParamInterface<ToWaypointCase> {};

TEST_P(ToWaypointBlock, WritesBearingAndDistance) {
  const ToWaypointCase& c = GetParam();
  DisplayToWaypoint item;
  Place(item, 71, 0, 25, 11);
  item.Update("BIG", "1234", c.bearing, c.tenths, 0);
  EXPECT_EQ(FindText(c.bearingText).value_or(RecordedText{}).colour, kColourGreen) << TextList();
  const auto distance = FindText(c.distanceText);
  ASSERT_TRUE(distance) << TextList();
  if (*c.tenthsText != '\0') {
    EXPECT_TRUE(FindText(c.tenthsText)) << TextList();
  } else {
    EXPECT_EQ(TextList().find("|."), std::string::npos) << TextList();
  }
  EXPECT_EQ(FindText("BIG").value_or(RecordedText{}).colour, kColourWhite);
  EXPECT_EQ(FindText("NM").value_or(RecordedText{}).colour, kColourCyan);
  EXPECT_FALSE(FindText("T")) << "no true-bearing mark";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToWaypointBlock,
    ::testing::Values(ToWaypointCase{"NinePointFive", 90, 95, "090", "9", ".5"},
                      ToWaypointCase{"TenWithoutTenths", 0, 100, "000", "10", ""},
                      ToWaypointCase{"BearingHeldTo359", 400, 2500, "359", "250", ""},
                      ToWaypointCase{"BeyondFourDigitsDashed", 10, 100000, "010", "----", ""},
                      ToWaypointCase{"LargestStreamedMilesShown", 10, 65534, "010", "6553", ""},
                      ToWaypointCase{"StreamFieldAtItsTopDashed", 10, 65535, "010", "----", ""}),
    [](const ::testing::TestParamInfo<ToWaypointCase>& info) { return info.param.name; });

TEST_F(NdItemsTest, ToWaypointBlockMarksATrueBearingAndBoundsItsTexts) {
  DisplayToWaypoint item;
  Place(item, 71, 0, 25, 11);
  const char longName[] = "ABCDEFGHIJKLMNOP";
  item.Update(longName, "123456789", 45, 95, 1);
  EXPECT_EQ(FindText("T").value_or(RecordedText{}).colour, kColourCyan);
  EXPECT_TRUE(FindText("ABCDEFGHI")) << TextList();
  EXPECT_TRUE(FindText("1234567")) << TextList();
  EXPECT_EQ(FindText("1234567").value_or(RecordedText{}).colour, kColourGreen);
}

TEST_F(NdItemsTest, StationDataDrawsInTheColourOfItsKind) {
  StationData item;
  Place(item, 70, 0, 28, 11);
  StationRecord station;
  station.kind = 2;
  station.course = 75;
  station.frequency = 110.3;
  std::snprintf(station.ident, sizeof station.ident, "ILBB");
  item.Draw(station);
  for (const char* text : {"110.30", "075", "ILBB"}) {
    const auto t = FindText(text);
    ASSERT_TRUE(t) << text << " in " << TextList();
    EXPECT_EQ(t->colour, kColourWhite) << text;
  }
  dc.Clear();
  station.kind = 1;
  item.Draw(station);
  EXPECT_EQ(FindText("ILBB").value_or(RecordedText{}).colour, kColourMagenta);
}
}  // namespace
