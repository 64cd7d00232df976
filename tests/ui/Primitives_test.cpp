/*
 * Drives the drawing base through a recording device context and checks its basic shapes: lines,
 * arcs, rectangles, ellipses, needles, symbols and bitmap copies. Each fixture test calls a method
 * on `display`, and `dc` logs the resulting pen, brush and shape calls as text, which is compared
 * in order. The log grows until `Clear`, so a test clears it, or skips leading entries with
 * `CallsSince`, before checking a later step. The brush also carries over from one call to the
 * next, and several tests pin down which brush a method leaves behind. The polar and scaling
 * helpers are static and need no context.
 */
#include "BaseDisplayFixture.h"

#include <numbers>

using platform::Point;
using platform::Rect;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A colour and width pair without a pen draws nothing at all: red and amber at width 3 leave the
// log empty. The pen's pixel width comes from the pair, not from the number passed, so green 3
// gives 6 pixels while blue 1 gives 4.
TEST_F(RecordedDisplay, WideLineHasPensOnlyForItsColours) {
  const LineCoords line{0, 0, 10, 0};
  display.DrawWideLine(&line, 3, kColourRed);
  display.DrawWideLine(&line, 3, kColourAmber);
  EXPECT_THAT(dc.Calls(), IsEmpty());
  display.DrawWideLine(&line, 3, kColourGreen);
  display.DrawWideLine(&line, 2, kColourGreen);
  display.DrawWideLine(&line, 1, kColourGrey);
  display.DrawWideLine(&line, 1, kColourBlue);
  EXPECT_THAT(dc.CallsStartingWith("SelectPen"),
              ElementsAre("SelectPen(solid,6,0x00FF00 square)", "SelectPen(solid,1,0x00FF00 square)",
                          "SelectPen(solid,2,0x6E6E6E square)", "SelectPen(solid,4,0xFF0000 square)"));
  EXPECT_EQ(dc.CallsStartingWith("LineTo").size(), 4u);
}

// Magenta has no dashed pen, so amber is used, and the requested width 5 still yields a 1-pixel
// pen. The background colour is set first because it paints the gaps between the dashes.
TEST_F(RecordedDisplay, DashedLineFallsBackToAmberDashesOnBlackGaps) {
  const LineCoords line{1, 2, 30, 2};
  display.DrawDashedLine(&line, 5, kColourMagenta);
  EXPECT_THAT(dc.Calls(), ElementsAre("SetBkColour(0x000000)", "SelectPen(dash,1,0x2DA8FB)", "MoveTo(1,2)",
                                      "LineTo(30,2)"));
  dc.Clear();
  display.DrawDashedLine(&line, 1, kColourBlue);
  EXPECT_EQ(dc.Calls()[1], "SelectPen(dash,1,0xFFE682)");
}

// Unlike the dashed line, an unsupported colour here loses its dashes too: green comes out as
// solid red, while amber keeps its dashed pen.
TEST_F(RecordedDisplay, DashedArcFallsBackToTheSolidRedPen) {
  const Rect box{0, 0, 20, 20};
  const Point a{20, 10}, b{10, 0};
  display.DrawDashedArc(&box, &a, &b, 3, kColourGreen);
  display.DrawDashedArc(&box, &a, &b, 3, kColourAmber);
  EXPECT_THAT(dc.Calls(), ElementsAre("SelectPen(solid,1,0x0000FF)", "Arc(0,0,20,20,20,10,10,0)",
                                      "SelectPen(dash,1,0x2DA8FB)", "Arc(0,0,20,20,20,10,10,0)"));
}

// Built from lines, so no brush is selected and the inside of the box stays untouched.
TEST_F(RecordedDisplay, RectangleIsFourStrokesClosingAtItsStart) {
  const Rect box{1, 2, 11, 12};
  display.DrawRectangle(&box, 1, kColourWhite);
  EXPECT_THAT(dc.Calls(), ElementsAre("SelectPen(solid,1,0xFFFFFF)", "MoveTo(1,2)", "LineTo(11,2)", "LineTo(11,12)",
                                      "LineTo(1,12)", "LineTo(1,2)"));
}

TEST_F(RecordedDisplay, FillRectLeavesTheBlackBrushAndPenAndFillRestoresTheBrush) {
  const Rect box{0, 0, 5, 5};
  display.FillRect(&box, kColourAmber);
  EXPECT_THAT(dc.Calls(), ElementsAre("SelectBrush(0x2DA8FB)", "FillRect(0,0,5,5,0x2DA8FB)", "SelectBrush(0x000000)"));
  // Green differs from the black that `FillRect` leaves, so getting green back proves that the
  // earlier brush was remembered and not merely reset to black.
  display.SelectBrush(kColourGreen);
  dc.Clear();
  display.SelectPenAndFillBrush(&box, kColourYellow);
  EXPECT_THAT(dc.Calls(), ElementsAre("SelectPen(solid,1,0x46FFFF)", "SelectBrush(0x46FFFF)", "Rectangle(0,0,5,5)",
                                      "SelectBrush(0x00FF00)"));
  EXPECT_EQ(dc.CurrentBrush().colour, kColourGreen);
}

// Centre (50,40) and radius 10 give the box 40,30 to 60,50. `DrawEllipse` selects a pen but no
// brush, so its fill depends on whatever was drawn before it; here the circle's black has replaced
// the red.
TEST_F(RecordedDisplay, CircleLeavesTheBlackBrushSoALaterEllipseFillsBlack) {
  display.SelectBrush(kColourRed);
  display.DrawCircle(50, 40, 10, 3, kColourCyan);
  const Rect box{0, 0, 4, 4};
  display.DrawEllipse(&box, 1, kColourWhite);
  EXPECT_THAT(dc.CallsSince(1), ElementsAre("SelectPen(solid,3,0xFFE682)", "SelectBrush(0x000000)",
                                            "Ellipse(40,30,60,50)", "SelectPen(solid,1,0xFFFFFF)", "Ellipse(0,0,4,4)"));
  EXPECT_EQ(dc.CurrentBrush().colour, kColourBlack);
}

// Width 6 selects a 5-pixel pen. Both ray points are the box's corner (3,4), and no brush is
// involved.
TEST_F(RecordedDisplay, EllipseOutlineIsAnArcBetweenEqualRays) {
  const Rect box{3, 4, 30, 40};
  display.DrawWideEllipseOutline(&box, 6, kColourGreen);
  EXPECT_THAT(dc.Calls(), ElementsAre("SelectPen(solid,5,0x00FF00)", "Arc(3,4,30,40,3,4,3,4)"));
}

// The offset is x = r sin(angle), y = r cos(angle), with y positive upwards, so screen code has to
// subtract it from the centre's y. At 45 degrees and radius 10 both parts are 7.07 and become 7.
TEST(PolarOffset, AnglesRunClockwiseFromStraightUp) {
  Point p;
  CBaseDisplay::PolarOffset(&p, 100, std::numbers::pi / 2);
  EXPECT_EQ(p, (Point{100, 0}));
  CBaseDisplay::PolarOffset(&p, 100, 0.0);
  EXPECT_EQ(p, (Point{0, 100}));
  CBaseDisplay::PolarOffset(&p, 10, std::numbers::pi / 4);
  EXPECT_EQ(p, (Point{7, 7}));
  // NaN has no integer value, so it has to be caught before the conversion; the result is a zero
  // offset.
  CBaseDisplay::PolarOffset(&p, 10, std::nan(""));
  EXPECT_EQ(p, (Point{0, 0}));
  EXPECT_EQ(CBaseDisplay::ScaleToInt(15, 0.42), 6);
  // -6.3 becomes -6, where rounding down would give -7, so both signs shrink alike.
  EXPECT_EQ(CBaseDisplay::ScaleToInt(-15, 0.42), -6);
}

// 400 is clamped to 360 and points straight up. Wrapping it to 40 degrees would have ended the
// needle near (132,62) instead.
TEST_F(RecordedDisplay, NeedleAngleIsHeldToAFullTurn) {
  const Point centre{100, 100};
  display.DrawNeedle(&centre, 50, 400.0, 1, kColourWhite);
  EXPECT_THAT(dc.CallsStartingWith("LineTo"), ElementsAre("LineTo(100,50)"));
  dc.Clear();
  display.DrawNeedle(&centre, 50, 90.0, 1, kColourWhite);
  EXPECT_THAT(dc.CallsStartingWith("LineTo"), ElementsAre("LineTo(150,100)"));
}

// 0 to 100 percent maps to -45 to +45 degrees, and values beyond are clamped: 150 acts as 100 and
// -20 as 0. At 45 degrees the tip is 100 x 0.707 = 70 pixels right of and above the centre, hence
// (170,30).
TEST_F(RecordedDisplay, PercentNeedleSpansNinetyDegreesAndHeadsOnlyInWideColours) {
  const Point centre{100, 100};
  display.DrawPercentNeedle(&centre, 100, 150.0, 1, kColourGreen);
  const auto plus45 = dc.CallsStartingWith("LineTo");
  ASSERT_EQ(plus45.size(), 3u);  // shaft and two barbs
  EXPECT_EQ(plus45[0], "LineTo(170,30)");
  dc.Clear();
  display.DrawPercentNeedle(&centre, 100, -20.0, 1, kColourGreen);
  const auto lines = dc.CallsStartingWith("LineTo");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "LineTo(30,30)");
  // Head at 315 degrees, 4 pixels long: barbs at 330 and 300 degrees, radius 96.
  EXPECT_THAT(dc.CallsStartingWith("MoveTo"), ElementsAre("MoveTo(100,100)", "MoveTo(30,30)", "MoveTo(30,30)"));
  // Radius 96 at 330 degrees is 48 left and 83 up from the centre, hence (52,17); the barb at 300
  // degrees swaps the two distances.
  EXPECT_EQ(lines[1], "LineTo(52,17)");
  EXPECT_EQ(lines[2], "LineTo(17,52)");
  dc.Clear();
  display.DrawNeedleWithHead(&centre, 100, 0.0, 1, kColourRed);
  EXPECT_THAT(dc.CallsStartingWith("LineTo"), ElementsAre("LineTo(100,0)"));  // the shaft only
}

// Size 30 is the diameter, so the circle reaches 15 pixels either side of (50,50). Kind 10 ignores
// the white passed in and uses amber.
TEST_F(RecordedDisplay, PositionSymbolKinds) {
  display.DrawPositionSymbol(50, 50, 1, 30, kColourWhite, kColourBlack);
  EXPECT_THAT(dc.Calls(), ElementsAre("SetBkColour(0x000000)", "SelectBrush(0x000000)", "SelectPen(solid,1,0xFFFFFF)",
                                      "Ellipse(35,35,65,65)", "MoveTo(50,65)", "LineTo(50,35)"));
  dc.Clear();
  display.DrawPositionSymbol(50, 50, 10, 30, kColourWhite, kColourBlack);
  EXPECT_THAT(dc.CallsSince(2), ElementsAre("SelectPen(solid,1,0x2DA8FB)", "Ellipse(35,35,65,65)", "MoveTo(41,59)",
                                            "LineTo(59,41)"));
  dc.Clear();
  display.DrawPositionSymbol(50, 50, 7, 30, kColourWhite, kColourBlack);
  // Kind 7 stops after two calls, as many as kind 1 makes before it selects its pen.
  EXPECT_EQ(dc.Calls().size(), 2u);
}

// Half size 4 around (10,10) gives the square 6 to 14. In contrast to `DrawCircle`, the caller's
// green brush is put back afterwards.
TEST_F(RecordedDisplay, SwitchSymbolUsesATemporaryBlackBrush) {
  display.SelectBrush(kColourGreen);
  dc.Clear();
  const Point centre{10, 10};
  display.DrawSwitchSymbol(&centre, 4, 1, 5);
  EXPECT_THAT(dc.Calls(), ElementsAre("SelectPen(solid,1,0x2DA8FB)", "SelectBrush(0x000000)", "Rectangle(6,6,14,14)",
                                      "SelectBrush(0x00FF00)"));
}

// The last values of a `DrawBitmap` entry are the source x and y in the strip and the strip's
// size. Half the span (5) is subtracted so that the reading lies half a span below the top of the
// copied part; a lower reading gives a larger source y.
TEST_F(RecordedDisplay, TapeAndDrumCopyFromTheStrip) {
  const platform::Bitmap strip(20, 500, kColourBlack);
  const Rect dest{10, 10, 30, 60};
  BitmapStripRecord r;
  r.strip = &strip;
  r.destination = &dest;
  r.reference = 100.0;
  r.span = 10.0;
  r.pixelsPerUnit = 4;
  r.vertical = true;
  display.DrawTape(80.0, &r);  // 4 x (100 - 80 - 5) = 60
  EXPECT_THAT(dc.Calls(), ElementsAre("DrawBitmap(10,10,30,60,0,60,20x500)"));
  dc.Clear();
  // Drum: cell 10, roll span 2: digit 3 stays until 18 % of the cell is left.
  r.cellSize = 10.0;
  r.rollSpan = 2.0;
  r.reference = 20.0;
  display.DrawDrumDigit(35.0, &r);  // position 3: 4 x (20 - 3 - 5) = 48
  // The roll begins at 1 - 2/10 = 0.8 of a cell. A fraction of 0.9 is halfway through it, so the
  // drum stands midway between digits 3 and 4.
  display.DrawDrumDigit(39.0, &r);  // fraction 0.9 > 0.8: position 3.5: trunc(4 x 11.5) = 46
  display.DrawDrumDigit(135.0, &r);  // 13 -> digit 3 again
  EXPECT_THAT(dc.Calls(), ElementsAre("DrawBitmap(10,10,30,60,0,48,20x500)", "DrawBitmap(10,10,30,60,0,46,20x500)",
                                      "DrawBitmap(10,10,30,60,0,48,20x500)"));
  EXPECT_DOUBLE_EQ(CBaseDisplay::RollPosition(3, 0.9, 5, 0.8), 3.5);
}

}  // namespace
