/*
 * Checks a window of character cells and the glyph table its cells draw from. The suite writes one
 * bitmap per glyph, each in its own colour, so GlyphsShown can read back from a rendered image
 * which glyph stands in which cell; redraws are counted on a recording context instead. The glyph
 * table is shared by the whole class and is therefore reset before each test. Initialise must
 * succeed before SetDisplay draws.
 */
#include "ui/CPanelDisplay.h"

#include "ControlFixtures.h"
#include "platform/Image.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <string>

using controls_test::ImageFolder;

namespace {

constexpr int kGlyphWidth = 11;
constexpr int kGlyphHeight = 20;

// Glyph g is drawn in a colour of its own, so a rendered window tells which
// glyph each cell shows.
platform::ColourRef GlyphColour(int glyph) { return platform::MakeColourRef(5 * glyph + 20, 250 - 5 * glyph, 77); }

class PanelDisplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new ImageFolder("digits");
    for (const auto& file : CDisplaySegment::kGlyphFiles) {
      folder_->Write(file.file + 1, kGlyphWidth, kGlyphHeight, GlyphColour(file.glyph));  // drop the leading "\"
    }
  }
  static void TearDownTestSuite() { delete folder_; }
  // A table loaded by an earlier test would be kept, and a test with another folder would never
  // read its own files.
  void SetUp() override { CDisplaySegment::ResetGlyphTable(); }

  static PanelDisplayData Data(int chars) {
    PanelDisplayData data;
    data.numberOfChars = chars;
    // Points into the string held by folder_, which lives until the suite is torn down.
    data.imageFolder = folder_->Root().c_str();
    data.originX = 4;
    data.originY = 10;
    data.x = 16;
    data.y = 45;
    data.scale = 1.0;
    return data;
  }

  // The glyph each of the first n cells shows in a rendered window at (20, 55).
  static std::string GlyphsShown(const platform::Image& image, int n) {
    std::string shown;
    for (int i = 0; i < n; ++i) {
      // Samples 5 pixels in from the left edge of the cell and 5 below its top at 55. A pixel of
      // no glyph colour, such as the background, gives -1.
      const platform::ColourRef c = image.PixelAt(20 + i * kGlyphWidth + 5, 60);
      int glyph = -1;
      for (int g = 0; g < kGlyphSlots; ++g) {
        if (GlyphColour(g) == c) glyph = g;
      }
      shown += (shown.empty() ? "" : ",") + std::to_string(glyph);
    }
    return shown;
  }

  static inline ImageFolder* folder_ = nullptr;
};

TEST_F(PanelDisplayTest, ChangedCharacterRedrawsOnlyItsCell) {
  CPanelDisplay display;
  const PanelDisplayData data = Data(4);
  ASSERT_TRUE(display.Initialise(&data));
  platform::RecordingDeviceContext dc;
  ASSERT_TRUE(display.SetDisplay("1013", &dc));
  EXPECT_EQ(dc.CallsStartingWith("DrawBitmap").size(), 4u);
  dc.Clear();
  ASSERT_TRUE(display.SetDisplay("1018", &dc));
  // The last character alone differs, so one cell is drawn: 20 + 3 * 11 = 53 to 64 across and 55
  // to 75 down.
  EXPECT_EQ(dc.CallsStartingWith("DrawBitmap"), std::vector<std::string>{"DrawBitmap(53,55,64,75,0,0,11x20)"});
  dc.Clear();
  ASSERT_TRUE(display.SetDisplay("1018", &dc));
  EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(PanelDisplayTest, RenderedWindowShowsTheGlyphsOfItsText) {
  CPanelDisplay display;
  const PanelDisplayData data = Data(4);
  ASSERT_TRUE(display.Initialise(&data));
  platform::Image image(80, 90);
  ASSERT_TRUE(display.SetDisplay(" Std", &image.Context()));
  EXPECT_EQ(GlyphsShown(image, 4), "14,10,11,12");
  ASSERT_TRUE(display.SetDisplay("DOB-", &image.Context()));
  EXPECT_EQ(GlyphsShown(image, 4), "0,0,8,13");
}

struct CharRow {
  char c;
  int glyph;
};

class GlyphMapping : public ::testing::TestWithParam<CharRow> {};

TEST_P(GlyphMapping, CharacterShowsItsGlyph) { EXPECT_EQ(CDisplaySegment::GlyphOf(GetParam().c), GetParam().glyph); }

// Case matters: 'S' has glyph 10, but 's' falls to 14, the glyph of the blank, as 'F' does. 'D'
// and 'O' share the glyph of '0', while 'd' and 'o' have glyphs of their own.
INSTANTIATE_TEST_SUITE_P(Table, GlyphMapping,
                         ::testing::Values(CharRow{'0', 0}, CharRow{'9', 9}, CharRow{'D', 0}, CharRow{'O', 0},
                                           CharRow{'B', 8}, CharRow{'S', 10}, CharRow{'t', 11}, CharRow{'d', 12},
                                           CharRow{'-', 13}, CharRow{' ', 14}, CharRow{'F', 14}, CharRow{'s', 14},
                                           CharRow{'o', 15}, CharRow{'+', 16}, CharRow{'.', 17}, CharRow{'#', 18},
                                           CharRow{'&', 21}, CharRow{'U', 22}, CharRow{'T', 29}, CharRow{'I', 33},
                                           CharRow{'A', 35}, CharRow{'P', 36}),
                         [](const ::testing::TestParamInfo<CharRow>& info) {
                           // The character code serves as the name because GoogleTest names may
                           // not contain signs such as '+' or '#'.
                           return "Code" + std::to_string(static_cast<int>(info.param.c));
                         });

TEST_F(PanelDisplayTest, LongTextIsCutShortTextKeepsOrBlanksTheRest) {
  CPanelDisplay display;
  const PanelDisplayData data = Data(4);
  ASSERT_TRUE(display.Initialise(&data));
  platform::Image image(80, 90);
  ASSERT_TRUE(display.SetDisplay("123456", &image.Context()));
  // The fifth sample lies beyond the four cells and shows that the cut characters left nothing
  // there.
  EXPECT_EQ(GlyphsShown(image, 5), "1,2,3,4,-1");
  ASSERT_TRUE(display.SetDisplay("9", &image.Context()));
  // SetDisplay touches as many cells as the text has characters, so 2, 3 and 4 remain from before.
  // SetDisplayPadded fills them with the blank glyph 14.
  EXPECT_EQ(GlyphsShown(image, 4), "9,2,3,4");
  ASSERT_TRUE(display.SetDisplayPadded("8", &image.Context()));
  EXPECT_EQ(GlyphsShown(image, 4), "8,14,14,14");
}

TEST_F(PanelDisplayTest, CharacterCountIsCheckedAndHeld) {
  CPanelDisplay none;
  const PanelDisplayData zero = Data(0);
  EXPECT_FALSE(none.Initialise(&zero));
  EXPECT_STREQ(none.GetErrorText(), "");
  EXPECT_FALSE(none.SetDisplay("1", nullptr));
  EXPECT_EQ(none.GetMessage(), "CPanelDisplay::SetDisplay\nObject Not Initialise");

  CPanelDisplay wide;
  const PanelDisplayData sixty = Data(60);
  ASSERT_TRUE(wide.Initialise(&sixty));
  // 60 is held at 49, so the valid segment indices are 0 to 48 and 49 gives null.
  EXPECT_EQ(wide.GetNumberOfChars(), 49);
  EXPECT_NE(wide.GetSegment(48), nullptr);
  EXPECT_EQ(wide.GetSegment(49), nullptr);
}

// Cells past the 37 glyph slots are placed like all others: one zero-glyph
// width each.
TEST_F(PanelDisplayTest, EverySegmentTakesOneCellWidth) {
  CPanelDisplay wide;
  const PanelDisplayData data = Data(49);
  ASSERT_TRUE(wide.Initialise(&data));
  for (int i : {0, 3, 34, 35, 36, 37, 48}) {
    EXPECT_EQ(wide.GetSegment(i)->GetGlyphPosition(), (platform::Point{20 + i * kGlyphWidth, 55})) << i;
  }
}

TEST_F(PanelDisplayTest, ScaleAppliesToOriginPlusPosition) {
  CPanelDisplay display;
  PanelDisplayData data = Data(2);
  data.scale = 0.5;
  ASSERT_TRUE(display.Initialise(&data));
  // The sum is scaled and then cut to whole pixels: (4 + 16) * 0.5 = 10 and (10 + 45) * 0.5 =
  // 27.5, giving 27. The cell width of 11 stays unscaled.
  EXPECT_EQ(display.GetSegment(1)->GetGlyphPosition(), (platform::Point{10 + kGlyphWidth, 27}));
}

TEST_F(PanelDisplayTest, MissingGlyphFailsWithItsPathAndTheSystemMessage) {
  ImageFolder partial("digitspartial");
  for (const auto& file : CDisplaySegment::kGlyphFiles) {
    // One absent file is enough to fail: afterwards neither the display nor the class-wide table
    // counts as loaded.
    if (file.glyph != 24) partial.Write(file.file + 1, kGlyphWidth, kGlyphHeight, GlyphColour(file.glyph));
  }
  CPanelDisplay display;
  PanelDisplayData data = Data(4);
  data.imageFolder = partial.Root().c_str();
  EXPECT_FALSE(display.Initialise(&data));
  EXPECT_FALSE(display.IsInitialised());
  EXPECT_FALSE(CDisplaySegment::IsGlyphTableLoaded());
  EXPECT_EQ(display.GetMessage(),
            "CDisplaySegment::LoadBitMap\n" + partial.Root() + "\\DigitalDisplay\\R.bmp\nNo such file or directory");
  platform::RecordingDeviceContext dc;
  EXPECT_FALSE(display.SetDisplay("1013", &dc));
  EXPECT_EQ(display.GetMessage(), "CPanelDisplay::SetDisplay\nObject Not Initialise");
  EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(PanelDisplayTest, GlyphTableLoadsOnceForAllDisplays) {
  CPanelDisplay first;
  const PanelDisplayData data = Data(4);
  ASSERT_TRUE(first.Initialise(&data));
  EXPECT_TRUE(CDisplaySegment::IsGlyphTableLoaded());
  CPanelDisplay second;
  PanelDisplayData elsewhere = Data(2);
  elsewhere.imageFolder = "/no/such/folder";  // not read again
  EXPECT_TRUE(second.Initialise(&elsewhere));
}

}  // namespace
