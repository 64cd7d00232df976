// Drawn text covers the width the drawing base measures: centring, right
// alignment, frames and columns all rely on the measured width. For every
// font of the displays at the scales in use, a text is drawn whole and its
// last character alone where the measured width of the rest puts it; both
// must end their ink at the same column.
#include "platform/Application.h"
#include "platform/Image.h"
#include "ui/BaseDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The rightmost column holding ink between the rows, -1 when none.
int InkRight(const platform::Image& image, int top, int bottom) {
  for (int x = image.Width() - 1; x >= 0; --x) {
    for (int y = top; y < bottom; ++y) {
      if (image.PixelAt(x, y) != kColourBlack) return x;
    }
  }
  return -1;
}

struct FontCase {
  double scale;
  int sizeCode;
  bool proportional;  // the ECAM font 200 is Courier New unless proportional
};

class TextWidthTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(TextWidthTest, InkEndsWhereTheMeasuredWidthPutsIt) {
  platform::EnsureApplication();
  const FontCase& c = GetParam();
  const std::string texts[] = {std::string(24, 'W'), std::string(24, 'M'), "0123456789012345678901234567890",
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "SPD 250/FL350 HDG 270 V/S -1500",
                               "THE QUICK BROWN FOX JUMPS OVER"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    platform::Image whole(1600, 60);
    platform::Image last(1600, 60);
    CBaseDisplay display;
    if (c.proportional) display.UseProportionalFont();
    display.SetScale(c.scale);
    display.SetDC(&whole.Context());
    const int x0 = 10;
    const int width = display.GetTextWidth(c.sizeCode, text.c_str());
    const std::string head = text.substr(0, text.size() - 1);
    const int headWidth = display.GetTextWidth(c.sizeCode, head.c_str());
    ASSERT_LT(x0 + width, whole.Width());
    display.DrawTransparentString(x0, 5, text.c_str(), kColourWhite, c.sizeCode);
    display.SetDC(&last.Context());
    display.DrawTransparentString(x0 + headWidth, 5, text.substr(text.size() - 1).c_str(), kColourWhite,
                                  c.sizeCode);
    const int wholeRight = InkRight(whole, 0, whole.Height());
    const int lastRight = InkRight(last, 0, last.Height());
    ASSERT_GE(lastRight, 0);
    EXPECT_NEAR(wholeRight, lastRight, 1) << "measured " << width;
    // The ink stays within its cell, give or take the last glyph's overhang.
    EXPECT_LE(wholeRight, x0 + width + 1);
  }
}

std::vector<FontCase> AllFonts() {
  std::vector<FontCase> cases;
  for (const double scale : {0.45, 0.5, 0.75, 1.0}) {
    for (const int code : {266, 213, 160, 200, 193, 140}) cases.push_back({scale, code, false});
    cases.push_back({scale, 200, true});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Fonts, TextWidthTest, ::testing::ValuesIn(AllFonts()), [](const auto& info) {
  const FontCase& c = info.param;
  return "Scale" + std::to_string(static_cast<int>(c.scale * 100)) + "Font" + std::to_string(c.sizeCode) +
         (c.proportional ? "Proportional" : "");
});

}  // namespace
