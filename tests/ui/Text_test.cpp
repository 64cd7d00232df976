/*
 * Checks how text is placed and decorated: text records with flags, degree markers, rotated,
 * centred, underlined, boxed and panel strings, and the measuring functions beneath them. A size
 * code picks a font, the font gives a width and height, and these fix where the text, bars and
 * frames go. The tests read the fonts, strokes and `TextOut` entries from the log of `dc`.
 * Measuring itself selects a font in the context, so it shows up there too.
 */
#include "BaseDisplayFixture.h"

using platform::Point;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Flags of a text record with the font they must select. Widths 1 and 2 share a 1-pixel pen, so
// the test can tell a line from no line but not 1 from 2.
struct TextRecordCase {
  const char* name;
  std::uint16_t flags;
  const char* font;      // the font selected
  int expectedLineWidth;  // 0: no bar or frame
};

class TextRecordFonts : public RecordedDisplay, public ::testing::WithParamInterface<TextRecordCase> {};

// The last colour of the record is that of the bar or frame, hence the white pen beside green
// text. Without the centring flag the text stays at the record's own point.
TEST_P(TextRecordFonts, LastFontFlagWinsAndSetsTheLineWidth) {
  const TextRecordCase& c = GetParam();
  DisplayTextRecord r{10, 20, "AB", kColourBlack, kColourGreen, c.flags, kColourWhite};
  display.DrawTextRecord(&r);
  EXPECT_EQ(dc.CallsStartingWith("SelectFont").front(), std::string("SelectFont(") + c.font + ")");
  const auto pens = dc.CallsStartingWith("SelectPen");
  if (c.expectedLineWidth == 0) {
    EXPECT_THAT(pens, IsEmpty());
  } else {
    ASSERT_FALSE(pens.empty());
    EXPECT_EQ(pens.front(), "SelectPen(solid,1,0xFFFFFF)");  // both widths are of the 1-pixel class
  }
  EXPECT_THAT(Texts(), ElementsAre("TextOut(10,20,\"AB\")"));
}

// Font flags can be combined, and the highest one set wins: 0x0018 holds 0x0008 (266) and 0x0010
// (213) and gives 213, while 0x1020 gives 200 over 160. 0x0002 adds the bar and 0x0004 the frame.
INSTANTIATE_TEST_SUITE_P(Flags, TextRecordFonts,
                         ::testing::Values(TextRecordCase{"NoneIs213", 0x0000, "Arial,210", 0},
                                           TextRecordCase{"Font266", 0x0008, "Arial,270", 0},
                                           TextRecordCase{"Flags18Is213", 0x0018, "Arial,210", 0},
                                           TextRecordCase{"Flags1020Is200", 0x1020, "Courier New,200", 0},
                                           TextRecordCase{"Font160WithBar", 0x0022, "Arial,160", 1},
                                           TextRecordCase{"Font213WithFrame", 0x0014, "Arial,210", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Four characters make 56 pixels, so the text starts at 100 - 28 = 72. The frame keeps 4 pixels
// clear on each side: 68 to 132 across and 46 to 50 + 28 + 4 = 82 down. The bar is drawn before it
// and spans just the text.
TEST_F(RecordedDisplay, TextRecordBarAndFrameGeometry) {
  // Font 213: 14 pixels a character, 28 high; line width 2.
  DisplayTextRecord r{100, 50, "ABCD", kColourBlack, kColourGreen, kTextCentred | kTextBar | kTextFrame, kColourAmber};
  display.DrawTextRecord(&r);
  EXPECT_THAT(Texts(), ElementsAre("TextOut(72,50,\"ABCD\")"));
  const auto moves = dc.CallsStartingWith("MoveTo");
  const auto lines = dc.CallsStartingWith("LineTo");
  EXPECT_THAT(moves, ElementsAre("MoveTo(72,54)", "MoveTo(68,46)"));
  EXPECT_THAT(lines, ElementsAre("LineTo(128,54)", "LineTo(132,46)", "LineTo(132,82)", "LineTo(68,82)",
                                 "LineTo(68,46)"));
}

// The marker is not printed; a ring takes its place and the unit letter moves 3 pixels right, from
// 40 to 43. The frame follows that shift: 43 - 4 = 39 to 43 + 14 + 4 = 61. After '|', the rest of
// the string is dropped.
TEST_F(RecordedDisplay, DegreeMarkerTextDrawsARingAndTheUnitLetter) {
  DisplayTextRecord r{40, 30, "&", kColourBlack, kColourWhite, kTextFrame, kColourWhite};
  display.DrawTextRecord(&r);
  EXPECT_THAT(dc.CallsStartingWith("Ellipse"), ElementsAre("Ellipse(38,31,42,34)"));
  EXPECT_THAT(Texts(), ElementsAre("TextOut(43,30,\"C\")"));
  // The frame goes round a box as wide as the '&' from the shifted x0.
  EXPECT_THAT(dc.CallsStartingWith("MoveTo"), ElementsAre("MoveTo(39,26)"));
  EXPECT_EQ(dc.CallsStartingWith("LineTo")[0], "LineTo(61,26)");
  dc.Clear();
  DisplayTextRecord f{40, 30, "|12", kColourBlack, kColourWhite, 0, kColourWhite};
  display.DrawTextRecord(&f);
  EXPECT_THAT(Texts(), ElementsAre("TextOut(43,30,\"F\")"));
}

// The fraction is cut off before the range check, so 360.9 counts as 360 and is drawn, while 361
// draws nothing. The font angle is in tenths of a degree: -30.7 becomes -300. Code 213 means Arial
// 270 here, not the 210 of upright text.
TEST_F(RecordedDisplay, RotatedTextPicksTheTurnedFontByWholeDegrees) {
  display.DrawRotatedText(5, 6, "N", 160, kColourWhite, -30.7);
  display.DrawRotatedText(5, 6, "E", 213, kColourWhite, 360.9);
  display.DrawRotatedText(5, 6, "S", 160, kColourWhite, 361.0);
  EXPECT_THAT(dc.CallsStartingWith("SelectFont"), ElementsAre("SelectFont(Arial,160,esc -300)", "SelectFont(Arial,270)"));
  EXPECT_THAT(Texts(), ElementsAre("TextOut(5,6,\"N\")", "TextOut(5,6,\"E\")"));
  EXPECT_EQ(dc.BackgroundColour(), kColourBlack);
}

TEST_F(RecordedDisplay, MeasuringUsesTheFontOfTheCodeAndNeedsAContext) {
  // An unknown code is measured with font 213: 3 x 14 = 42.
  EXPECT_EQ(display.GetTextWidth(999, "ABC"), 42);
  EXPECT_EQ(dc.CallsStartingWith("SelectFont").back(), "SelectFont(Arial,210)");
  EXPECT_EQ(display.GetTextWidth(160, "ABC"), 30);
  EXPECT_EQ(display.GetLetterHeight(160), 21);
  EXPECT_EQ(display.GetCharacterWidth(266, 'W'), 18);
  // A display that was never given a context has nothing to measure with and returns 0, which
  // callers cannot tell from the width of an empty text.
  CBaseDisplay detached;
  EXPECT_EQ(detached.GetTextWidth(213, "ABC"), 0);
  EXPECT_EQ(detached.GetTextHeight(213, "ABC"), 0);
}

// An odd width shows the rounding: 41 / 2 gives 20, so the text starts at 80. y is used as given.
TEST_F(RecordedDisplay, CentredStringStartsHalfItsWidthLeft) {
  dc.SetFixedMetrics(41, 20);
  const Point at{100, 10};
  display.DrawCentredString(&at, "M", kColourBlack, kColourWhite, 213);
  EXPECT_THAT(Texts(), ElementsAre("TextOut(80,10,\"M\")"));
  EXPECT_EQ(dc.TextColour(), kColourWhite);
}

// Null or empty text returns before any colour or font is set. The underline runs 2 pixels past
// the text, 10 + 28 + 2 = 40, and lies 2 below its 28-pixel height.
TEST_F(RecordedDisplay, UnderlinedTextAndItsNullCases) {
  display.DrawUnderlinedText(10, 10, "", kColourBlack, kColourWhite, 213);
  display.DrawUnderlinedString213(10, 10, nullptr, kColourBlack, kColourWhite);
  display.DrawString213(10, 10, nullptr, kColourBlack, kColourWhite);
  EXPECT_THAT(dc.Calls(), IsEmpty());
  display.DrawUnderlinedText(10, 10, "AB", kColourBlack, kColourWhite, 213);
  EXPECT_THAT(dc.CallsSince(dc.Calls().size() - 4),
              ElementsAre("SelectPen(solid,1,0xFFFFFF)", "TextOut(10,10,\"AB\")", "MoveTo(10,40)", "LineTo(40,40)"));
}

// Opaque mode is put back after the transparent text, otherwise later strings would lose their
// background.
TEST_F(RecordedDisplay, TransparentBoxedAndPanelStrings) {
  display.DrawTransparentString(1, 2, "T", kColourCyan, 160);
  EXPECT_THAT(dc.CallsSince(2), ElementsAre("SetBkMode(transparent)", "TextOut(1,2,\"T\")", "SetBkMode(opaque)"));
  dc.Clear();
  // The box starts 5 pixels left of and above the text. The two 99s do not set its size, as its
  // far corner is (50,66).
  display.DrawBoxedString("AB", 20, 30, 99, 99, kColourBlack, kColourAmber);
  EXPECT_THAT(dc.CallsStartingWith("MoveTo"), ElementsAre("MoveTo(15,25)"));
  EXPECT_EQ(dc.CallsStartingWith("LineTo")[1], "LineTo(50,66)");
  dc.Clear();
  const platform::Rect panel{0, 0, 100, 50};
  display.DrawStringOnPanel(&panel, "P", kColourGrey, kColourWhite);
  // The panel has to be filled first, or it would cover its own text.
  EXPECT_EQ(dc.Calls().front(), "FillRect(0,0,100,50,0x6E6E6E)");
  EXPECT_THAT(Texts(), ElementsAre("TextOut(50,18,\"P\")"));
}

// The earlier font is selected again once the text is out, so later drawing does not stay at size
// 300. `DrawStringSpareFont` selects neither font nor colours and prints with whatever the context
// holds.
TEST_F(RecordedDisplay, PointSizeStringUsesATemporaryFontAndGivesTheOldOneBack) {
  display.SelectFontBySize(160);
  dc.Clear();
  const Point at{10, 50};
  display.DrawStringInPointSize(&at, "Q", kColourBlack, kColourWhite, 300);
  EXPECT_THAT(dc.CallsStartingWith("SelectFont"), ElementsAre("SelectFont(Arial,300)", "SelectFont(Arial,160)"));
  EXPECT_THAT(Texts(), ElementsAre("TextOut(10,35,\"Q\")"));
  dc.Clear();
  display.DrawStringSpareFont(3, 4, "S");
  EXPECT_THAT(dc.Calls(), ElementsAre("TextOut(3,4,\"S\")"));
}

}  // namespace
