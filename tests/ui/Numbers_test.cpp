/*
 * Checks how the display turns a value and its flags into digits, a mask of X's and text at exact
 * pixel positions. The mask tests call FormatNumberFields directly and compare its two strings.
 * The drawing tests run against a recording context and read its log back through Texts() and
 * CallsStartingWith(), so expected positions follow from the fixed character sizes of the recorded
 * fonts. The log grows until dc.Clear(), so a test that checks several drawings either clears
 * between them or expects all their lines in order.
 */
#include "BaseDisplayFixture.h"

#include <cmath>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// The mask gives the width of the field, one X per digit and a small x for the tenths, while the
// digits are what is written in it. The frame member is the expected return value of
// FormatNumberFields.
struct MaskCase {
  const char* name;
  float value;
  std::uint16_t flags;
  const char* mask;
  const char* digits;
  bool frame;
};

class DigitMasks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(DigitMasks, MaskDigitsAndFrame) {
  const MaskCase& c = GetParam();
  CBaseDisplay display;
  DisplayNumberRecord r;
  r.value = c.value;
  r.flags = c.flags;
  char mask[50];
  char digits[20];
  EXPECT_EQ(display.FormatNumberFields(&r, mask, sizeof mask, digits, sizeof digits), c.frame);
  EXPECT_STREQ(mask, c.mask);
  EXPECT_STREQ(digits, c.digits);
}

// The flags add up: 0x0100, 0x0200, 0x0400 and 0x0800 ask for one to four digits and 0x0040 for
// tenths. So 123.45 with 0x0440 gives "XXXx" and "123", the tenths appearing only in the mask.
// Short numbers are padded on the left, and a number too long for its count overruns the mask
// instead of being cut. For -0.5 the whole part is 0, which carries no sign.
INSTANTIATE_TEST_SUITE_P(
    Numbers, DigitMasks,
    ::testing::Values(MaskCase{"OneDigit", 5.0f, 0x0100, "X", "5", true},
                      MaskCase{"TwoDigits", 5.0f, 0x0200, "XX", " 5", true},
                      MaskCase{"ThreeDigitsTenths", 123.45f, 0x0440, "XXXx", "123", true},
                      MaskCase{"ThreeDigitsCentred", 7.0f, 0x0401, "XXX", "  7", true},
                      MaskCase{"FourDigitsTenths", -42.0f, 0x0840, "XXXXx", " -42", true},
                      MaskCase{"FullFieldFillsTheMask", 4321.0f, 0x0800, "XXXX", "4321", true},
                      MaskCase{"OverrunIsWrittenInFull", 12345.0f, 0x0200, "XX", "12345", true},
                      MaskCase{"NoCountIsOwnDigits", 1234.0f, 0x0000, "1234", "1234", false},
                      MaskCase{"NoCountWithTenths", 98.7f, 0x0040, "98x", "98", false},
                      MaskCase{"Bits300AreNoCount", 56.0f, 0x0300, "56", "56", false},
                      MaskCase{"Bits300WithFrameFlag", 56.0f, 0x0304, "56", "56", true},
                      MaskCase{"NegativeFractionHasNoSign", -0.5f, 0x0040, "0x", "0", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each size includes the terminator: of 123456, four bytes keep "123" and three keep "12".
TEST(DigitMasks, BuffersAreCutAndTerminated) {
  CBaseDisplay display;
  DisplayNumberRecord r;
  r.value = 123456.0f;
  char mask[4];
  char digits[3];
  display.FormatNumberFields(&r, mask, sizeof mask, digits, sizeof digits);
  EXPECT_STREQ(mask, "123");
  EXPECT_STREQ(digits, "12");
}

struct NumberCase {
  const char* name;
  float value;
  std::uint16_t flags;
  int state;
  std::vector<std::string> texts;  // TextOut lines in order
  int lines;                       // LineTo calls: 1 bar, 4 frame
  const char* colour;              // text colour set by the state, "" unchanged
};

class NumberRecords : public RecordedDisplay, public ::testing::WithParamInterface<NumberCase> {};

// Record at (100, 50). Font 213: 14 pixels a character, 28 high; font 160: 10, 21.
TEST_P(NumberRecords, WritesDigitsTenthsAndLines) {
  const NumberCase& c = GetParam();
  // Cyan is set beforehand and the log then cleared, so any SetTextColour line found later comes
  // from the record itself and not from this setup.
  display.SetTextColour(kColourCyan);
  dc.Clear();
  DisplayNumberRecord r{100, 50, c.value, c.state, kColourBlack, c.flags, kColourWhite};
  display.DrawNumberRecord(&r);
  EXPECT_THAT(Texts(), ElementsAreArray(c.texts));
  EXPECT_EQ(dc.CallsStartingWith("LineTo").size(), static_cast<std::size_t>(c.lines));
  const auto colours = dc.CallsStartingWith("SetTextColour");
  if (*c.colour) {
    EXPECT_THAT(colours, ElementsAre(std::string("SetTextColour(") + c.colour + ")"));
  } else {
    EXPECT_THAT(colours, IsEmpty());
  }
}

// Tenths start one pixel after the digits, and the sign counts as a character: "-12" is 3 x 14 =
// 42 wide, so ".3" is at 100 + 42 + 1 = 143. For -0.5 only "0" is written, which puts ".5" at 115.
// State 1 still sets its colour although it writes neither digits nor frame.
INSTANTIATE_TEST_SUITE_P(
    Records, NumberRecords,
    ::testing::Values(
        // mask "XXXx" 56 wide; ".4" after the 42 pixels of "123", 7 pixels lower (28 - 21).
        NumberCase{"ThreeDigitsWithTenths", 123.45f, 0x0440, 0,
                   {"TextOut(100,50,\"123\")", "TextOut(143,57,\".4\")"}, 4, "0x00FF00"},
        // centred on the 42 pixels of "XXX".
        NumberCase{"CentredThreeDigits", 7.0f, 0x0401, 2, {"TextOut(79,50,\"  7\")"}, 4, "0x2DA8FB"},
        NumberCase{"NegativeWithTenths", -12.34f, 0x0040, 3,
                   {"TextOut(100,50,\"-12\")", "TextOut(143,57,\".3\")"}, 0, "0x0000FF"},
        NumberCase{"SmallNegativeWithTenths", -0.5f, 0x0040, 0,
                   {"TextOut(100,50,\"0\")", "TextOut(115,57,\".5\")"}, 0, "0x00FF00"},
        NumberCase{"NoCountNoFrame", 56.0f, 0x0300, 0, {"TextOut(100,50,\"56\")"}, 0, "0x00FF00"},
        NumberCase{"BarOnly", 56.0f, 0x0002, 0, {"TextOut(100,50,\"56\")"}, 1, "0x00FF00"},
        NumberCase{"StateFourKeepsTheColour", 9.0f, 0x0000, 4, {"TextOut(100,50,\"9\")"}, 0, ""},
        NumberCase{"StateOneWritesNothing", 9.0f, 0x0400, 1, {}, 0, "0x2DA8FB"},
        NumberCase{"StateFiveWritesNothing", 9.0f, 0x0400, 5, {}, 0, ""},
        NumberCase{"StateMinusOneWritesNothing", 9.0f, 0x0400, -1, {}, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The frame follows the three-digit mask, not the single digit 5. In font 160 the mask is 30 by
// 21, and the frame lies one pixel outside it: 99 to 131 across and 49 to 72 down.
TEST_F(RecordedDisplay, NumberRecordFrameSurroundsTheMaskAtTheLineWidth) {
  DisplayNumberRecord r{100, 50, 5.0f, 0, kColourBlack, 0x0424, kColourAmber};  // font 160, three digits
  display.DrawNumberRecord(&r);
  EXPECT_THAT(dc.CallsStartingWith("SelectPen"), ElementsAre("SelectPen(solid,1,0x2DA8FB)"));
  EXPECT_THAT(dc.CallsStartingWith("MoveTo"), ElementsAre("MoveTo(99,49)"));
  EXPECT_THAT(dc.CallsStartingWith("LineTo"),
              ElementsAre("LineTo(131,49)", "LineTo(131,72)", "LineTo(99,72)", "LineTo(99,49)"));
}

// The lift belongs to the large font. In font 213 the tenths sit at the plain height difference,
// 28 - 21 = 7, while here 36 - 21 = 15 becomes 14.
TEST_F(RecordedDisplay, BigMaskLiftsTheTenthsOnePixel) {
  DisplayNumberRecord r{0, 0, 8.5f, 0, kColourBlack, 0x0148, kColourWhite};  // font 266 (36 px), tenths
  display.DrawNumberRecord(&r);
  // ".5" at 18 + 1 across, 36 - 21 - 1 down.
  EXPECT_THAT(Texts(), ElementsAre("TextOut(0,0,\"8\")", "TextOut(19,14,\".5\")"));
}

// A minus sign takes a full digit's width, so -9 is as wide as 99. The tenths digit of a negative
// value comes back positive: -12.34 gives 3.
TEST_F(RecordedDisplay, IntegerWidthCountsCharactersTimesTheDigitAdvance) {
  EXPECT_EQ(display.GetIntegerWidth(0), 14);
  EXPECT_EQ(display.GetIntegerWidth(-9), 28);
  EXPECT_EQ(display.GetIntegerWidth(99), 28);
  EXPECT_EQ(display.GetIntegerWidth(999), 42);
  EXPECT_EQ(display.GetIntegerWidth(-1000), 70);
  EXPECT_EQ(display.GetIntegerWidth(123456), 56);
  EXPECT_EQ(CBaseDisplay::GetTenthsDigit(-12, 1, -12.34), 3);
  EXPECT_EQ(CBaseDisplay::PercentOf(50, 300), 150);
}

// The left-aligned form puts the tenths right after the digits, 10 + 28 = 38. The centred form
// starts at 100 - 14 = 86 and leaves one extra pixel, 86 + 28 + 1 = 115. Both cut 45.67 to ".6".
TEST_F(RecordedDisplay, PlainNumbersPlaceTheirTenthsByTheDigitAdvance) {
  display.DrawNumberWithTenths(10, 20, 45.67, true, kColourBlack, kColourWhite);
  EXPECT_THAT(Texts(), ElementsAre("TextOut(10,20,\"45\")", "TextOut(38,27,\".6\")"));
  EXPECT_EQ(dc.CallsStartingWith("SelectFont").back(), "SelectFont(Arial,160)");
  dc.Clear();
  display.DrawCentredNumberWithTenths(100, 20, 45.67, true);
  EXPECT_THAT(Texts(), ElementsAre("TextOut(86,20,\"45\")", "TextOut(115,27,\".6\")"));
}

// State colours differ between methods: state 2 is yellow here but amber in a number record. An
// unknown state writes nothing in DrawStateNumber, while DrawStateNumberOrMask writes the mask in
// the caller's colour.
TEST_F(RecordedDisplay, StateNumbersAndMasks) {
  display.DrawStateNumberInColour(1, 5, 6, 12.0f, false);
  EXPECT_THAT(Texts(), ElementsAre("TextOut(5,6,\"XXX\")"));
  EXPECT_EQ(dc.TextColour(), kColourAmber);
  dc.Clear();
  display.DrawStateNumberInColour(2, 5, 6, 12.0f, false);
  EXPECT_EQ(dc.TextColour(), kColourYellow);
  dc.Clear();
  display.DrawStateNumber(5, 6, 12.0f, 4, false);  // state 4 is not one of 0, 2, 3
  EXPECT_THAT(Texts(), IsEmpty());
  display.DrawStateNumberOrMask(5, 6, 12.0f, 7, false, kColourBlack, kColourWhite);
  EXPECT_THAT(Texts(), ElementsAre("TextOut(5,6,\"XXX\")"));
  EXPECT_EQ(dc.TextColour(), kColourWhite);
  dc.Clear();
  // Font 140 is selected first so that restoring it can be told apart from the font the method
  // writes with. State 1 also overrides the white passed in with amber.
  display.SelectFontBySize(140);
  display.DrawCentredStateNumber(100, 6, 12.0f, 1, false, kColourBlack, kColourWhite);
  EXPECT_THAT(Texts(), ElementsAre("TextOut(76,6,\"XXX\")"));
  EXPECT_EQ(dc.TextColour(), kColourAmber);
  EXPECT_EQ(dc.CurrentFont().Description().pointTenths, 140);  // the font before is selected again
}

// Each text starts half its width left of 100: "250" in font 160 is 30 wide and starts at 85.
// DrawCentredNumber cuts toward zero, so -3.9 becomes -3, while DrawCentredFloat keeps six
// decimals.
TEST_F(RecordedDisplay, CentredIntegersAndFloats) {
  const platform::Point at{100, 10};
  display.DrawCentredNumber(&at, -3.9, kColourBlack, kColourGreen, 213);
  display.DrawCentredInteger(100, 10, 250, kColourBlack, kColourGreen, 160);
  display.DrawCentredFloat(&at, 1.5, kColourBlack, kColourGreen, 160);
  EXPECT_THAT(Texts(),
              ElementsAre("TextOut(86,10,\"-3\")", "TextOut(85,10,\"250\")", "TextOut(60,10,\"1.500000\")"));
}

// Converting a float outside the int range is undefined in C++, so the value has to be limited
// before the conversion.
TEST_F(RecordedDisplay, NumbersBeyondTheIntRangeAreHeldAtItsEnds) {
  DisplayNumberRecord r{0, 0, 1e20f, 0, kColourBlack, 0x0000, kColourWhite};
  display.DrawNumberRecord(&r);
  EXPECT_THAT(Texts(), ElementsAre("TextOut(0,0,\"2147483647\")"));
  dc.Clear();
  // NaN compares false with both ends of the range, so it needs its own outcome, which is 0.
  r.value = std::nanf("");
  display.DrawNumberRecord(&r);
  EXPECT_THAT(Texts(), ElementsAre("TextOut(0,0,\"0\")"));
}

TEST_F(RecordedDisplay, TestScalesWriteTwentyCyanValues) {
  display.DrawVerticalTestScale(200);
  const auto texts = Texts();
  // Asserted before texts[1] is read. The second value stands for the spacing: 5, ten pixels down.
  ASSERT_EQ(texts.size(), 20u);
  EXPECT_EQ(texts[1], "TextOut(3,10,\"5\")");
  EXPECT_EQ(dc.TextColour(), kColourCyan);
}

}  // namespace
