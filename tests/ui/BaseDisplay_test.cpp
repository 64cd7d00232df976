/*
 * Checks how CBaseDisplay picks pens and brushes and how it sizes, measures and shares its fonts.
 * Tests on RecordedDisplay read the calls that reach the recording context, which is cleared after
 * the fonts are made, so only the calls under test appear. The others build their own displays,
 * because the first sizing call creates the fonts and a later one leaves them alone. Settings that
 * affect creation must therefore come before it. Rotated fonts are shared between displays and are
 * reset before the test that depends on a fresh set.
 */
#include "BaseDisplayFixture.h"

using platform::RecordingDeviceContext;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct PenCase {
  const char* name;
  int width;
  ColourRef colour;
  const char* expected;  // the pen the call selects
};

// WithParamInterface adds the parameter to an existing fixture. TestWithParam would bring in a
// second Test base beside the one from RecordedDisplay.
class SelectPenTable : public RecordedDisplay, public ::testing::WithParamInterface<PenCase> {};

TEST_P(SelectPenTable, WidthClassAndColourFallBack) {
  display.SelectPen(0, GetParam().width, GetParam().colour);
  // ElementsAre with one entry also proves that the call records nothing besides the pen
  // selection.
  EXPECT_THAT(dc.Calls(), ElementsAre(GetParam().expected));
}

// The rows show three width classes: 0 to 2 draw one pixel, 3 to 5 draw three, and 6 or more draws
// five, as does a negative width. Light grey borrows the grey pen, blue borrows the cyan one, and
// an unknown colour ends at red. Colour and width are resolved separately, so 0x123456 at width 9
// gives a red pen of five pixels.
INSTANTIATE_TEST_SUITE_P(
    Pens, SelectPenTable,
    ::testing::Values(PenCase{"Width0", 0, kColourGreen, "SelectPen(solid,1,0x00FF00)"},
                      PenCase{"Width2IsOnePixel", 2, kColourGreen, "SelectPen(solid,1,0x00FF00)"},
                      PenCase{"Width3IsThreePixels", 3, kColourAmber, "SelectPen(solid,3,0x2DA8FB)"},
                      PenCase{"Width5IsThreePixels", 5, kColourYellow, "SelectPen(solid,3,0x46FFFF)"},
                      PenCase{"Width6IsFivePixels", 6, kColourWhite, "SelectPen(solid,5,0xFFFFFF)"},
                      PenCase{"NegativeWidthIsFivePixels", -1, kColourBlack, "SelectPen(solid,5,0x000000)"},
                      PenCase{"MagentaOwnPen", 1, kColourMagenta, "SelectPen(solid,1,0xD30ED3)"},
                      PenCase{"LightBlueOwnPen", 1, kColourLightBlue, "SelectPen(solid,1,0xFAB478)"},
                      PenCase{"GreyOwnPen", 1, kColourGrey, "SelectPen(solid,1,0x6E6E6E)"},
                      PenCase{"LightGreyTakesGrey", 1, kColourLightGrey, "SelectPen(solid,1,0x6E6E6E)"},
                      PenCase{"BlueTakesCyan", 3, kColourBlue, "SelectPen(solid,3,0xFFE682)"},
                      PenCase{"CyanOwnPen", 1, kColourCyan, "SelectPen(solid,1,0xFFE682)"},
                      PenCase{"RedOwnPen", 1, kColourRed, "SelectPen(solid,1,0x0000FF)"},
                      PenCase{"UnknownColourTakesRed", 9, 0x123456, "SelectPen(solid,5,0x0000FF)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordedDisplay, PenStyleOtherThanZeroSelectsNothing) {
  display.SelectPen(1, 1, kColourGreen);
  EXPECT_THAT(dc.Calls(), IsEmpty());
}

// Brushes do not share the fallbacks of the pens: light grey has its own brush here, while blue
// and cyan both end at red.
TEST_F(RecordedDisplay, BrushesFallBackToRed) {
  const std::pair<ColourRef, const char*> cases[] = {
      {kColourGrey, "SelectBrush(0x6E6E6E)"},   {kColourLightGrey, "SelectBrush(0xAAAAAA)"},
      {kColourAmber, "SelectBrush(0x2DA8FB)"},  {kColourBlue, "SelectBrush(0x0000FF)"},
      {kColourCyan, "SelectBrush(0x0000FF)"},   {0x010203, "SelectBrush(0x0000FF)"},
      {kColourWhite, "SelectBrush(0xFFFFFF)"},  {kColourMagenta, "SelectBrush(0xD30ED3)"}};
  for (const auto& [colour, expected] : cases) {
    dc.Clear();
    const platform::Brush& brush = display.SelectBrush(colour);
    EXPECT_THAT(dc.Calls(), ElementsAre(expected)) << std::hex << colour;
    // The addresses are compared, so the current brush must be the very object that was returned,
    // not an equal copy.
    EXPECT_EQ(display.GetCurrentBrush(), &brush);
  }
}

struct ScaleCase {
  const char* name;
  double scale;
  double storedScale;
  // The number in each name is the font code passed to GetFontMetric and GetFont.
  int size266, size213, size160, size200, size193, size140;  // tenths of a point
};

class SetScaleTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SetScaleTable, FontSizesFollowTheDisplayScale) {
  // Each row builds a new display, since a display that already has its fonts would ignore the
  // row's scale.
  platform::EnsureApplication();
  const ScaleCase& c = GetParam();
  RecordingDeviceContext dc;
  CBaseDisplay display;
  display.SetDC(&dc);
  display.SetScale(c.scale);
  EXPECT_DOUBLE_EQ(display.GetScale(), c.storedScale);
  const std::pair<int, int> expected[] = {{266, c.size266}, {213, c.size213}, {160, c.size160},
                                          {200, c.size200}, {193, c.size193}, {140, c.size140}};
  for (const auto& [code, size] : expected) {
    EXPECT_EQ(display.GetFontMetric(code).nominalSize, size) << code;
    EXPECT_EQ(display.GetFont(code).Description().pointTenths, size) << code;
    EXPECT_EQ(display.GetFontMetric(code).height, platform::PointTenthsToPixels(size)) << code;
  }
}

// The sizes match the font code times the held scale, rounded to the nearest ten: 266 * 0.4 =
// 106.4 gives 110 and 160 * 0.4 = 64 gives 60. A scale above 1 is held to 1 and a negative one to
// 0. At 0 the codes 213, 193 and 140 still keep 90, 80 and 60, while the other three drop to
// nothing.
INSTANTIATE_TEST_SUITE_P(Scales, SetScaleTable,
                         ::testing::Values(ScaleCase{"Full", 1.0, 1.0, 270, 210, 160, 200, 190, 140},
                                           ScaleCase{"BelowHalf", 0.4, 0.4, 110, 90, 60, 80, 80, 60},
                                           ScaleCase{"AboveOneIsOne", 2.0, 1.0, 270, 210, 160, 200, 190, 140},
                                           ScaleCase{"Half", 0.5, 0.5, 130, 110, 80, 100, 100, 70},
                                           ScaleCase{"NegativeIsZero", -3.0, 0.0, 0, 90, 0, 0, 80, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordedDisplay, SecondSetScaleChangesNothing) {
  // SetUp has already set scale 1.0 and so created the fonts. This call must change neither the
  // stored scale nor the sizes, and must not touch the context.
  display.SetScale(0.4);
  EXPECT_DOUBLE_EQ(display.GetScale(), 1.0);
  EXPECT_EQ(display.GetFontMetric(266).nominalSize, 270);
  EXPECT_THAT(dc.Calls(), IsEmpty());
}

TEST_F(RecordedDisplay, FontRecordsHoldMeasuredWidthsHeightsAndTheDrop) {
  const FontMetricRecord& large = display.GetFontMetric(213);
  EXPECT_EQ(large.height, 28);
  // The width table starts at the space character, code 32, so a character's index is its code
  // minus 32.
  EXPECT_EQ(large.widths['W' - 32], 14);
  EXPECT_EQ(large.digitAdvance, 14);
  // The drop is the height difference between the 213 font and the 160 font, 28 - 21 = 7 pixels.
  EXPECT_EQ(large.drop, 28 - 21);
  EXPECT_EQ(display.GetTextLineHeight(), 7);
  EXPECT_EQ(display.GetLargeTextHeight(), 28);
  EXPECT_EQ(display.GetFontMetric(999).nominalSize, 210);  // unknown codes use the 213 font
  EXPECT_EQ(display.GetFont(200).Description().face, "Courier New");
}

TEST(BaseDisplayFonts, ProportionalFlagMakesTheEcamFontArialOnlyBeforeCreation) {
  platform::EnsureApplication();
  CBaseDisplay display;
  // The flag is read while the fonts are being created. Set afterwards, as on the second display,
  // it leaves the existing face in place.
  display.UseProportionalFont();
  display.SetScale(1.0);
  EXPECT_EQ(display.GetFont(200).Description().face, "Arial");
  CBaseDisplay late;
  late.SetScale(1.0);
  late.UseProportionalFont();
  EXPECT_EQ(late.GetFont(200).Description().face, "Courier New");
}

// The arguments do not follow the order of the font codes: they go to 213, 160, 200, 266, 193 and
// 140. The configured sizes are taken as given, so 220 stays 220 at scale 0.7 and is not
// multiplied.
TEST(BaseDisplayFonts, CreateFontsTakesTheConfiguredSizesInKeyOrder) {
  platform::EnsureApplication();
  CBaseDisplay display;
  // LargeFont, SmallFont, EcamFont, TitleFont, FmcLargeFont, FmcSmallFont
  display.SetScaleAndFonts(0.7, 220, 150, 180, 300, 170, 120);
  EXPECT_DOUBLE_EQ(display.GetScale(), 0.7);
  EXPECT_EQ(display.GetFontMetric(213).nominalSize, 220);
  EXPECT_EQ(display.GetFontMetric(160).nominalSize, 150);
  EXPECT_EQ(display.GetFontMetric(200).nominalSize, 180);
  EXPECT_EQ(display.GetFontMetric(266).nominalSize, 300);
  EXPECT_EQ(display.GetFontMetric(193).nominalSize, 170);
  EXPECT_EQ(display.GetFontMetric(140).nominalSize, 120);
  EXPECT_TRUE(display.FontsCreated());
  // Without a device context the widths come from the real faces.
  EXPECT_GT(display.GetFontMetric(213).widths['W' - 32], display.GetFontMetric(213).widths['i' - 32]);
}

// Each display turns its text at its own sizes (a navigation display at 0.45
// beside a full-scale dialog writes 12-point rose labels, not 27-point ones);
// displays of one size share the font objects.
TEST(BaseDisplayFonts, RotatedSetsFollowEachDisplaysOwnSizes) {
  platform::EnsureApplication();
  // The rotated fonts outlive a single display, so sets left by earlier tests are dropped before
  // creation is checked.
  CBaseDisplay::ResetRotatedFontsForTests();
  CBaseDisplay first;
  first.SetScale(1.0);
  ASSERT_TRUE(CBaseDisplay::RotatedFontsCreated());
  const platform::Font large30 = first.GetRotatedFont(true, 30);
  EXPECT_EQ(large30.Description().pointTenths, 270);
  // The escapement is in tenths of a degree with the sign reversed: 30 degrees become -300, and
  // 359 become -3590.
  EXPECT_EQ(large30.Description().escapement, -300);
  EXPECT_EQ(first.GetRotatedFont(false, 359).Description().pointTenths, 160);
  EXPECT_EQ(first.GetRotatedFont(false, 359).Description().escapement, -3590);

  CBaseDisplay nd;
  // 266 * 0.45 = 119.7 rounds to 120 and 160 * 0.45 = 72 rounds to 70. The two displays are alive
  // together, so one shared set at a single size would fail here.
  nd.SetScale(0.45);
  EXPECT_EQ(nd.GetRotatedFont(true, 30).Description().pointTenths, nd.GetFontMetric(266).nominalSize);
  EXPECT_EQ(nd.GetRotatedFont(true, 30).Description().pointTenths, 120);
  EXPECT_EQ(nd.GetRotatedFont(false, 30).Description().pointTenths, 70);
  EXPECT_EQ(nd.GetRotatedFont(false, 30).Description().escapement, -300);
  EXPECT_TRUE(first.GetRotatedFont(true, 30) == large30) << "the first display keeps its own size";

  CBaseDisplay another;
  another.SetScale(1.0);
  another.EnsureRotatedFonts();
  EXPECT_TRUE(another.GetRotatedFont(true, 30) == large30);  // the same font object
}

TEST(BaseDisplayFonts, AttachDcCreatesFontsAtFullScale) {
  platform::EnsureApplication();
  RecordingDeviceContext dc;
  CBaseDisplay display;
  // Only the address of this variable matters: it serves as a context pointer that must come back
  // unchanged.
  int owner = 0;
  EXPECT_EQ(display.AttachDeviceContext(&dc, &owner), &owner);
  EXPECT_EQ(display.GetContext(), &owner);
  // Attaching with a context pointer stores it but creates no fonts. AttachDC creates them, at
  // full scale if none exist yet.
  EXPECT_FALSE(display.FontsCreated());
  display.AttachDC(&dc);
  EXPECT_TRUE(display.FontsCreated());
  EXPECT_EQ(display.GetDC(), &dc);
  EXPECT_EQ(display.GetFontMetric(213).nominalSize, 210);
  EXPECT_STREQ(display.GetMarker(0), "|");
  EXPECT_STREQ(display.GetMarker(1), "&");
  EXPECT_STREQ(display.GetMarker(2), "^");
}

}  // namespace
