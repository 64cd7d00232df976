/*
 * Checks the small symbols and character glyphs of the displays: arrow heads, triangles, brackets,
 * degree marks and the codes that stand for them in screen text. Calls on `display` end up as text
 * entries in `dc`, and the tests compare the points of the strokes. `DrawScreenCharacter` is the
 * entry that turns a character into either a glyph or ordinary text and tells the caller which it
 * was. Screen y grows downwards, so a tip that points up has the smallest y.
 */
#include "BaseDisplayFixture.h"

using platform::Rect;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// True when `DrawFontText` can be called with a last argument of type `Code`. Asking through a
// concept turns a rejected call into false instead of a compile error.
template <typename Code>
concept FontTextTakes = requires(CBaseDisplay& d, Code code) { d.DrawFontText(0, 0, "", kColourGreen, code); };

// 193 selects Arial 190, while 213 falls to the small Arial 140 even though it is a larger code.
TEST_F(RecordedDisplay, FontTextUsesTheLargeMcduFontOnlyFor193) {
  display.DrawFontText(1, 2, "A", kColourGreen, 213);
  display.DrawFontText(1, 2, "B", kColourGreen, 193);
  EXPECT_THAT(dc.CallsStartingWith("SelectFont"), ElementsAre("SelectFont(Arial,140)", "SelectFont(Arial,190)"));
  EXPECT_EQ(dc.BackgroundColour(), kColourBlack);
  // A large flag does not pass for a size code.
  static_assert(!FontTextTakes<bool>);
  // The counterpart to the check on bool: if the concept were false for some other reason, such as
  // a changed signature, this line would stop compiling.
  static_assert(FontTextTakes<int>);
}

// (10,20) is the tip of an arrow head, the middle of a triangle's base and the centre of a
// diamond. Lengths 8 and 4 put the triangle's tip at y = 20 - 8 = 12 and its base from 6 to 14, so
// the 4 is half the base. For the diamond, 5 and 3 are half the height and half the width.
TEST_F(RecordedDisplay, ArrowHeadsTriangleAndDiamond) {
  display.DrawArrowHeadUp(10, 20, 1, 3, 3, kColourWhite);
  EXPECT_THAT(dc.CallsStartingWith("LineTo"), ElementsAre("LineTo(13,23)", "LineTo(7,23)"));
  dc.Clear();
  display.DrawArrowHeadDown(10, 20, 1, 3, 3, kColourWhite);
  EXPECT_THAT(dc.CallsStartingWith("LineTo"), ElementsAre("LineTo(13,17)", "LineTo(7,17)"));
  dc.Clear();
  display.DrawTriangle(10, 20, 1, 8, 4, kColourWhite);
  EXPECT_THAT(dc.CallsSince(1), ElementsAre("MoveTo(6,20)", "LineTo(10,12)", "LineTo(14,20)", "LineTo(6,20)"));
  dc.Clear();
  display.DrawDiamond(10, 20, 1, 5, 3, kColourWhite);
  EXPECT_THAT(dc.CallsSince(1),
              ElementsAre("MoveTo(10,25)", "LineTo(7,20)", "LineTo(10,15)", "LineTo(13,20)", "LineTo(10,25)"));
}

// An orientation code and the polygon it must produce in a box 9 wide and 10 high.
struct TriangleCase {
  const char* name;
  int orientation;
  const char* polygon;
};

class TrianglesInRect : public RecordedDisplay, public ::testing::WithParamInterface<TriangleCase> {};

TEST_P(TrianglesInRect, PointsOfEachOrientation) {
  // The odd width shows how a tip is centred: 9 / 2 gives 4, while the height gives 10 / 2 = 5.
  // The fill brush is swapped for black afterwards, not for the brush that was there before.
  const Rect box{0, 0, 9, 10};
  display.FillTriangleInRect(&box, GetParam().orientation, kColourWhite);
  EXPECT_THAT(dc.Calls(), ElementsAre("SelectPen(solid,1,0xFFFFFF)", "SelectBrush(0xFFFFFF)", GetParam().polygon,
                                      "SelectBrush(0x000000)"));
}

// Codes 0 to 3 are right-angled triangles, named after the corner with the right angle, which is
// also their first point. From 4 on, the tip lies in the middle of a side.
INSTANTIATE_TEST_SUITE_P(Orientations, TrianglesInRect,
                         ::testing::Values(TriangleCase{"LowerLeft", 0, "Polygon(0,10 0,0 9,10)"},
                                           TriangleCase{"LowerRight", 1, "Polygon(9,10 9,0 0,10)"},
                                           TriangleCase{"UpperLeft", 2, "Polygon(0,0 9,0 0,10)"},
                                           TriangleCase{"UpperRight", 3, "Polygon(9,0 9,10 0,0)"},
                                           TriangleCase{"TipUp", 4, "Polygon(0,10 4,0 9,10)"},
                                           TriangleCase{"TipDown", 5, "Polygon(0,0 9,0 4,10)"},
                                           TriangleCase{"TipRight", 8, "Polygon(0,10 0,0 9,5)"},
                                           TriangleCase{"TipLeft", 9, "Polygon(9,10 9,0 0,5)"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The orientation is checked before anything is selected, so an unknown code leaves even the pen
// alone.
TEST_F(RecordedDisplay, UnknownTriangleOrientationDrawsNothing) {
  const Rect box{0, 0, 9, 10};
  display.DrawTriangleInRect(&box, 1, 12, kColourWhite);
  EXPECT_THAT(dc.Calls(), IsEmpty());
}

// ---- MCDU glyphs ----

TEST_F(RecordedDisplay, UpDownArrowsStandOnColumnsTwoAndFive) {
  display.DrawUpDownArrows(0, 0, kColourWhite);
  const auto moves = dc.CallsStartingWith("MoveTo");
  const auto lines = dc.CallsStartingWith("LineTo");
  // Three strokes for each arrow, a shaft and two head strokes, so entry 3 begins the second
  // arrow.
  ASSERT_EQ(moves.size(), 6u);
  EXPECT_EQ(moves[0], "MoveTo(2,6)");
  EXPECT_EQ(lines[0], "LineTo(2,0)");
  EXPECT_EQ(moves[3], "MoveTo(5,6)");
  EXPECT_EQ(lines[3], "LineTo(5,0)");
  EXPECT_EQ(lines[4], "LineTo(7,4)");  // down head from (5, 6), 2 long and wide
}

// The arms run from left + 1 = 1 to right - 2 = 8 and keep the cell's full height. The left
// bracket has the same pen and top arm ahead of its upright, so entry 3 shows where that upright
// starts: x = 1.
TEST_F(RecordedDisplay, RightBracketStrokesEndAtItsUpright) {
  const Rect cell{0, 1, 10, 11};
  display.DrawCellBracket(&cell, kColourLightBlue, true);
  EXPECT_THAT(dc.Calls(), ElementsAre("SelectPen(solid,1,0xFAB478)", "MoveTo(1,1)", "LineTo(8,1)", "MoveTo(8,1)",
                                      "LineTo(8,11)", "MoveTo(1,11)", "LineTo(8,11)"));
  dc.Clear();
  display.DrawCellBracket(&cell, kColourLightBlue, false);
  EXPECT_EQ(dc.Calls()[3], "MoveTo(1,1)");
}

// The letter C is an ellipse with a gap: the black rectangle is centred on its right edge, at x =
// 38 and y = 24, and wipes out that part. It therefore has to be drawn after the ellipse, and it
// suits a black background.
TEST_F(RecordedDisplay, DegreeCelsiusIsDrawnFiveAboveTheRow) {
  display.DrawScreenCharacter(30, 20, '&', kColourGreen, true, 12);
  EXPECT_THAT(dc.CallsStartingWith("Ellipse"), ElementsAre("Ellipse(30,17,34,21)", "Ellipse(32,21,38,27)"));
  EXPECT_THAT(dc.CallsStartingWith("FillRect"), ElementsAre("FillRect(37,23,39,25,0x000000)"));
}

TEST_F(RecordedDisplay, SlashedZeroCentredIAndDeltaUseTheFontRecords) {
  // Font 193 is 25 pixels high, 12 a character; font 140 is 18 high, 9 a character.
  display.DrawSlashedZero(10, 20, kColourGreen, true);
  EXPECT_THAT(dc.CallsStartingWith("TextOut"), ElementsAre("TextOut(10,20,\"0\")"));
  EXPECT_THAT(dc.CallsSince(dc.Calls().size() - 3),
              ElementsAre("SelectPen(solid,1,0x00FF00)", "MoveTo(11,23)", "LineTo(21,42)"));
  dc.Clear();
  display.DrawCentredI(10, 20, kColourGreen, false);
  EXPECT_THAT(Texts(), ElementsAre("TextOut(14,20,\"I\")"));
  dc.Clear();
  display.DrawDeltaTriangle(10, 20, kColourWhite);
  EXPECT_THAT(dc.CallsSince(1), ElementsAre("MoveTo(1,45)", "LineTo(13,22)", "LineTo(25,45)", "LineTo(1,45)"));
}

// `glyph` is the expected return value: true when the character was drawn as a symbol, false for
// ordinary text.
struct GlyphCase {
  const char* name;
  char c;
  const char* firstCall;  // what the glyph starts with
  bool glyph;
};

class ScreenCharacters : public RecordedDisplay, public ::testing::WithParamInterface<GlyphCase> {};

TEST_P(ScreenCharacters, SymbolCodesBecomeGlyphs) {
  EXPECT_EQ(display.DrawScreenCharacter(40, 60, GetParam().c, kColourGreen, true, 12), GetParam().glyph);
  ASSERT_FALSE(dc.Calls().empty());
  EXPECT_EQ(dc.Calls().front(), GetParam().firstCall);
}

// Green is passed in each case, but the delta comes out white and the bracket light blue, so some
// codes bring their own colour. '0' and 'A' begin with the same font call, and the return value is
// what separates them.
INSTANTIATE_TEST_SUITE_P(
    Characters, ScreenCharacters,
    ::testing::Values(GlyphCase{"DownArrowWhite", '#', "SetBkColour(0x000000)", true},
                      GlyphCase{"UpArrowWhite", '~', "SetBkColour(0x000000)", true},
                      GlyphCase{"DeltaWhite", ';', "SelectPen(solid,1,0xFFFFFF)", true},
                      GlyphCase{"EntryBox", '@', "SetBkColour(0x000000)", true},
                      GlyphCase{"LeftBracketLightBlue", '[', "SelectPen(solid,1,0xFAB478)", true},
                      GlyphCase{"DegreeSign", '^', "SelectPen(solid,1,0x00FF00)", true},
                      GlyphCase{"SlashedZero", '0', "SelectFont(Arial,190)", true},
                      GlyphCase{"PlainLetter", 'A', "SelectFont(Arial,190)", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The cell width 12 serves as the height as well, and the box starts one pixel below the row. The
// red brush is replaced by black, so the box is not filled with leftover colour, and it is not
// restored.
TEST_F(RecordedDisplay, EntryBoxOutlinesTheCellOnBlack) {
  display.SelectBrush(kColourRed);
  dc.Clear();
  display.DrawScreenCharacter(40, 60, '@', kColourAmber, false, 12);
  EXPECT_THAT(dc.Calls(), ElementsAre("SetBkColour(0x000000)", "SelectPen(solid,1,0x2DA8FB)", "SelectBrush(0x000000)",
                                      "Rectangle(40,61,52,73)"));
}

}  // namespace
