/*
 * Checks how a display item turns a placement in percent into a pixel rectangle, and what it then
 * measures and draws from that rectangle. A placement is filled in, handed to the item, and the
 * item calls its layout hook, which a small counting subclass records. Full size is 800 pixels at
 * scale 1.0, so 100 % is 360 pixels at 0.45, the scale most of the expected numbers rest on. The
 * drawing tests also pass a display with the placement and read back the recorded device calls.
 * The last test covers the ident report, whose state belongs to the class and must be reset first.
 */
#include "ui/CBaseDisplayItem.h"

#include "BaseDisplayFixture.h"
#include "tests/support/RevisionReportFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>


using ::testing::ElementsAre;
using platform::Point;
using platform::Rect;

namespace {

// Counts the layout hooks the placements call.
class CountingItem : public CBaseDisplayItem {
 public:
  CountingItem() : CBaseDisplayItem("%Z% TestItem OV-9 TestItem $Revision: 1.1 $", "%Z% TestItem OV-9 TestItemH $Revision: 1.1 $") {}
  void Layout() override { ++layouts; }
  void LayoutLine() override { ++lineLayouts; }
  int layouts = 0;
  int lineLayouts = 0;
};

// The origin is fixed at (100, 50), so expected rectangles start from there. The display stays
// null for tests that don't draw.
DisplayItemPlacementData Placement(double width, double height, double x, double y, double scale,
                                   CBaseDisplay* display = nullptr) {
  DisplayItemPlacementData p;
  p.width = width;
  p.height = height;
  p.xOffset = x;
  p.yOffset = y;
  p.scale = scale;
  p.originX = 100;
  p.originY = 50;
  p.display = display;
  return p;
}

struct PlacementRow {
  const char* name;
  double width, height, x, y, scale;
  // The scale the item keeps after limiting it to 0.0 to 1.0: 1.5 is held as 1.0 and -0.2 as 0.0,
  // which shrinks the rectangle to the bare origin.
  double heldScale;
  Rect rect;
  // Line widths go in steps, not in proportion: 1 and 3 up to 0.5 in these rows, 2 and 5 at 0.8,
  // and 3 and 10 from 0.81 on. 0.8 itself still belongs to the middle step.
  int lineWidth, wideLineWidth;
};

class ItemPlacement : public ::testing::TestWithParam<PlacementRow> {};

// At 0.81 the full size is 648 pixels, so the offsets 64.8 and 129.6 are cut to 64 and 129. That
// puts the corner at (164, 179), and the size of 324 x 162 puts the far corner at (488, 341).
TEST_P(ItemPlacement, RectangleScaleAndLineWidths) {
  const PlacementRow& row = GetParam();
  CountingItem item;
  const DisplayItemPlacementData p = Placement(row.width, row.height, row.x, row.y, row.scale);
  item.SetPlacement(&p);
  EXPECT_DOUBLE_EQ(item.GetScale(), row.heldScale);
  EXPECT_EQ(item.GetPlacedRect(), row.rect);
  EXPECT_EQ(item.GetItemRect(), row.rect);
  EXPECT_EQ(item.GetLineWidth(), row.lineWidth);
  EXPECT_EQ(item.GetWideLineWidth(), row.wideLineWidth);
  // The font size code stays the same for all rows, whatever the scale.
  EXPECT_EQ(item.GetFontSizeCode(), 213);
  EXPECT_EQ(item.layouts, 1);
}

// At 0.45: offsets (int)(10 % of 360) = 36 and 72, size 180 x 90.
INSTANTIATE_TEST_SUITE_P(
    Scales, ItemPlacement,
    ::testing::Values(PlacementRow{"MainDialogScale", 50, 25, 10, 20, 0.45, 0.45, {136, 122, 316, 212}, 1, 3},
                      PlacementRow{"HalfScale", 50, 25, 10, 20, 0.5, 0.5, {140, 130, 340, 230}, 1, 3},
                      PlacementRow{"ScaleEightTenths", 50, 25, 10, 20, 0.8, 0.8, {164, 178, 484, 338}, 2, 5},
                      PlacementRow{"AboveEightTenths", 50, 25, 10, 20, 0.81, 0.81, {164, 179, 488, 341}, 3, 10},
                      PlacementRow{"ScaleAboveOneIsHeld", 50, 25, 10, 20, 1.5, 1.0, {180, 210, 580, 410}, 3, 10},
                      PlacementRow{"NegativeScaleGivesNothing", 50, 25, 10, 20, -0.2, 0.0, {100, 50, 100, 50}, 1, 3}),
    [](const ::testing::TestParamInfo<PlacementRow>& info) { return std::string(info.param.name); });

TEST(DisplayItem, LengthsRoundToTheNearestPixel) {
  CountingItem item;
  const DisplayItemPlacementData p = Placement(10, 10, 0, 0, 0.45);
  item.SetPlacement(&p);
  // Lengths are design units times the scale, rounded: 0.45 gives 0, 0.9 gives 1 and 6.3 gives 6.
  // This differs from placement offsets, which are cut.
  EXPECT_EQ(item.ScaleLength(1), 0);
  EXPECT_EQ(item.ScaleLength(2), 1);
  EXPECT_EQ(item.ScaleLength(14), 6);
  EXPECT_EQ(item.ScaleLength(10), 5);  // 4.5 goes up
  EXPECT_EQ(item.PercentToPixels(10), 36);
  // The third argument is added to the result: 10 % of 250 is 25, plus 3.
  EXPECT_EQ(CBaseDisplayItem::PercentOf(250.0, 10.0, 3), 28);
}

TEST(DisplayItem, PointsInPercentOfTheItem) {
  CountingItem item;
  const DisplayItemPlacementData p = Placement(50, 25, 10, 20, 0.45);
  item.SetPlacement(&p);
  Point point;
  item.PercentToPoint(50.0, 50.0, &point);
  EXPECT_EQ(point, (Point{136 + 90, 122 + 45}));
  // 100 % lands on the right edge itself, 136 + 180 = 316, with no pixel taken off.
  item.PercentToPoint(100.0, 0.0, &point);
  EXPECT_EQ(point, (Point{316, 122}));
}

TEST(DisplayItem, CentreOfAnOddWidthTruncates) {
  CountingItem item;
  // 0.625 % of 800 is 5, an odd size, so half of it is 2.5 and the centre falls at 100 + 2 and 50
  // + 2.
  const DisplayItemPlacementData p = Placement(0.625, 0.625, 0, 0, 1.0);  // 5 x 5 pixels
  item.SetPlacement(&p);
  EXPECT_EQ(item.GetPixelWidth(), 5);
  EXPECT_EQ(item.GetCentreX(), 102);
  EXPECT_EQ(item.GetCentreY(), 52);
  EXPECT_EQ(item.GetCentre(), (Point{102, 52}));
  Point top;
  item.GetTopCentre(&top);
  EXPECT_EQ(top, (Point{102, 50}));
}

TEST(DisplayItem, AnchorsMoveAndDerivedMeasures) {
  CountingItem item;
  const DisplayItemPlacementData p = Placement(50, 25, 10, 20, 0.45);
  item.SetPlacement(&p);
  Point a, b, c, d;
  item.GetTopCentre(&a);
  item.GetBottomCentre(&b);
  item.GetLeftCentre(&c);
  item.GetRightCentre(&d);
  EXPECT_EQ(a, (Point{226, 122}));
  EXPECT_EQ(b, (Point{226, 212}));
  EXPECT_EQ(c, (Point{136, 167}));
  EXPECT_EQ(d, (Point{316, 167}));
  EXPECT_EQ(item.GetYAt90Percent(), 122 + 81);
  // 75 % of the height of 90 is 67.5, and the half pixel is cut.
  EXPECT_EQ(item.Get75PercentOfHeight(), 67);
  // MoveTo sets the top left corner and keeps the size of 180 x 90. Afterwards GetCentre follows
  // the moved rectangle while GetCentreX still answers for the placement, so the two must not be
  // mixed for a moved item.
  item.MoveTo(10, 20);
  EXPECT_EQ(item.GetItemRect(), (Rect{10, 20, 190, 110}));
  EXPECT_EQ(item.GetCentre(), (Point{100, 65}));
  item.GetTopCentre(&a);  // anchors use the rectangle as stored
  EXPECT_EQ(a, (Point{100, 20}));
  EXPECT_EQ(item.GetCentreX(), 226);  // recomputed from the placement
}

TEST(DisplayItem, LinePlacementScalesEndsAndSkipsTheRectangle) {
  CountingItem item;
  DisplayItemLinePlacementData p;
  p.x1 = 10;
  p.y1 = 20;
  p.x2 = 50;
  p.y2 = 100;
  p.scale = 0.5;
  p.originX = 7;
  p.originY = 9;
  // Both ends are percent of the scaled full size plus the origin: at 0.5 that is 400 pixels, so
  // x1 is 7 + 40 = 47 and y2 is 9 + 400 = 409. A line calls LayoutLine instead of Layout and
  // leaves the item rectangle empty.
  item.SetLinePlacement(&p);
  const LineCoords line = item.GetLine();
  EXPECT_EQ(line.x1, 47);
  EXPECT_EQ(line.y1, 89);
  EXPECT_EQ(line.x2, 207);
  EXPECT_EQ(line.y2, 409);
  EXPECT_EQ(item.lineLayouts, 1);
  EXPECT_EQ(item.layouts, 0);
  EXPECT_EQ(item.GetItemRect(), (Rect{}));
}

TEST(DisplayItem, PlacementInRectCentresAndIgnoresOffsets) {
  CountingItem item;
  DisplayItemRectPlacementData p;
  p.centreHorizontally = true;
  p.centreVertically = true;
  p.left = 0;
  p.top = 0;
  p.right = 400;
  p.bottom = 200;
  p.width = 50;
  p.height = 20;
  p.xOffset = 33;
  p.yOffset = 44;
  p.scale = 0.5;
  p.originX = 10;
  p.originY = 20;
  // Sizes here are percent of the parent rectangle, and the scale of 0.5 doesn't halve them: 50 %
  // of 400 is 200 and 20 % of 200 is 40. Centring gives 10 + (400 - 200) / 2 = 110 and 20 + (200 -
  // 40) / 2 = 100.
  item.SetPlacementInRect(&p);
  // 200 x 40 pixels centred in the 400 x 200 parent
  EXPECT_EQ(item.GetItemRect(), (Rect{110, 100, 310, 140}));
  EXPECT_EQ(item.layouts, 1);
  p.centreHorizontally = false;
  p.centreVertically = false;
  // Without centring the offsets count, also in percent of the parent: 33 % of 400 is 132 and 44 %
  // of 200 is 88. The item is used again, so a new placement replaces the old rectangle.
  item.SetPlacementInRect(&p);
  EXPECT_EQ(item.GetItemRect(), (Rect{10 + 132, 20 + 88, 10 + 132 + 200, 20 + 88 + 40}));
  // Scale 0 collapses the item to the origin, though other scales need not change its size.
  p.scale = 0.0;
  item.SetPlacementInRect(&p);
  EXPECT_EQ(item.GetItemRect(), (Rect{10, 20, 10, 20}));
}

TEST(DisplayItem, StateColourTables) {
  CountingItem item;
  const std::vector<platform::ColourRef> primary = {kColourGreen, kColourAmber, kColourAmber, kColourRed, kColourBlack};
  for (int state = 0; state <= 4; ++state) {
    EXPECT_EQ(item.GetStateColourPrimary(state), primary[static_cast<size_t>(state)]) << state;
    EXPECT_EQ(item.GetStateColourSecondary(state), primary[static_cast<size_t>(state)]) << state;
  }
  // States outside the table, such as -1, give black like state 4. The static table below differs
  // from the primary one in states 0 and 1, which are white there.
  EXPECT_EQ(item.GetStateColourPrimary(-1), kColourBlack);
  EXPECT_EQ(CBaseDisplayItem::GetStateColour(0), kColourWhite);
  EXPECT_EQ(CBaseDisplayItem::GetStateColour(1), kColourWhite);
  EXPECT_EQ(CBaseDisplayItem::GetStateColour(2), kColourAmber);
  EXPECT_EQ(CBaseDisplayItem::GetStateColour(3), kColourRed);
  EXPECT_EQ(CBaseDisplayItem::GetStateColour(4), kColourBlack);
  CBaseDisplayItem plain;
  EXPECT_EQ(plain.GetIndex(), -1);
}

class DrawnItem : public RecordedDisplay {
 protected:
  void SetUp() override {
    RecordedDisplay::SetUp();
    const DisplayItemPlacementData p = Placement(50, 25, 10, 20, 0.45, &display);
    item.SetPlacement(&p);
    // Clearing after the placement leaves just the calls made by the test itself in dc.
    dc.Clear();
  }
  CountingItem item;
};

TEST_F(DrawnItem, BaseDrawIsARedFrame) {
  // CountingItem doesn't override Draw, so the base version runs. Its frame is one closed path
  // that ends where it began.
  item.Draw();
  EXPECT_THAT(dc.Calls(), ElementsAre("SelectPen(solid,1,0x0000FF)", "MoveTo(136,122)", "LineTo(316,122)",
                                      "LineTo(316,212)", "LineTo(136,212)", "LineTo(136,122)"));
}

TEST_F(DrawnItem, AnchorMarksRunTwentyPixelsOutward) {
  item.DrawAnchorMarks();
  // Each mark starts at the middle of a side and its 20 pixels aren't scaled; at 0.45 they would
  // shrink to 9.
  EXPECT_THAT(dc.CallsStartingWith("LineTo"),
              ElementsAre("LineTo(226,102)", "LineTo(226,232)", "LineTo(116,167)", "LineTo(336,167)"));
}

TEST_F(DrawnItem, ColouredTextOnBlackInTheLargeFont) {
  const Point at{140, 130};
  item.DrawAmberText(&at, "N1");
  // Both colours are still set on the context after the call, which is how the test can read them.
  EXPECT_EQ(dc.TextColour(), kColourAmber);
  EXPECT_EQ(dc.BackgroundColour(), kColourBlack);
  EXPECT_THAT(dc.CallsStartingWith("TextOut"), ElementsAre("TextOut(140,130,\"N1\")"));
}

TEST_F(DrawnItem, ArcBandIsErasedThenDrawnAndClosed) {
  // A band of 20 design units (9 pixels at 0.45) of radius 80 around (226, 167).
  item.SetArcBand(20, 80, 226, 167);
  // Angles run clockwise from straight up, so 0 to 90 is the upper right quarter. The radius of 80
  // is used in pixels as given, while the band width is scaled, which puts the inner points at
  // radius 80 - 9 = 71.
  item.DrawArcBand(0.0, 90.0, kColourGreen);
  const auto points = item.GetBandPoints();
  EXPECT_EQ(points[0], (Point{226, 87}));   // outer start, straight up
  EXPECT_EQ(points[1], (Point{226, 96}));   // inner start
  EXPECT_EQ(points[2], (Point{306, 167}));  // outer end, to the right
  EXPECT_EQ(points[3], (Point{297, 167}));  // inner end
  // The boxes come from the item rectangle, the inner one 9 pixels smaller on each side, and not
  // from the radius; the band points just set where the arcs start and stop. GDI arcs run
  // anticlockwise by default, so the band's end point is passed first. The first call erases, the
  // other two draw the outer and inner edge.
  EXPECT_THAT(dc.CallsStartingWith("Arc"),
              ElementsAre("Arc(136,122,316,212,306,167,226,87)", "Arc(136,122,316,212,306,167,226,87)",
                          "Arc(145,131,307,203,297,167,226,96)"));
  // The erasing pen is 3 wide against 1 for drawing, so it also covers the pixels beside the old
  // line.
  EXPECT_THAT(dc.CallsStartingWith("SelectPen"),
              ElementsAre("SelectPen(solid,3,0x000000)", "SelectPen(solid,1,0x00FF00)", "SelectPen(solid,1,0x00FF00)",
                          "SelectPen(solid,1,0x00FF00)", "SelectPen(solid,1,0x00FF00)"));
  EXPECT_THAT(dc.CallsStartingWith("LineTo"), ElementsAre("LineTo(226,96)", "LineTo(297,167)"));
}

TEST(DisplayItem, BaseIdentsReportedOnceItemIdentsEveryCall) {
  // The flag that the base idents were reported is shared by all items, so an earlier report in
  // the same process would otherwise make the counts below 0.
  CBaseDisplayItem::ResetRevisionReported();
  const RevisionReportFile report("items_revision");
  ASSERT_TRUE(report.Open());
  CountingItem first;
  CountingItem second;
  first.ReportRevision();
  second.ReportRevision();
  second.ReportRevision();
  report.Close();
  // The search texts have to match the idents as written, odd spelling and trailing space
  // included. Three calls on two items give one row for each base ident but three for the item's
  // own.
  EXPECT_EQ(report.RowsWith("BasdeDisplayItem"), 1);
  EXPECT_EQ(report.RowsWith("BaseDisplayItem "), 1);
  EXPECT_EQ(report.RowsWith("TestItemH"), 3);
}

}  // namespace
