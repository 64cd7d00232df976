// The drawing base on a real image: what lands on the pixels.
#include "platform/Application.h"
#include "platform/Image.h"
#include "ui/BaseDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::Image;
using platform::Rect;

namespace {

class DisplayPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::EnsureApplication();
    display.SetDC(&image.Context());
    display.SetScale(1.0);
  }
  // The box (right and bottom included) of the pixels in the area that are
  // neither black nor `except`; left > right when there are none.
  Rect InkBox(const Rect& area, ColourRef except = kColourBlack) const {
    Rect box{area.right, area.bottom, area.left - 1, area.top - 1};
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        const ColourRef c = image.PixelAt(x, y);
        if (c == kColourBlack || c == except) continue;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
      }
    }
    return box;
  }
  int CountOf(ColourRef colour, const Rect& area) const {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) n += image.PixelAt(x, y) == colour;
    return n;
  }
  Image image{200, 120};
  CBaseDisplay display;
};

TEST_F(DisplayPixels, RectangleOutlineClosesAllFourCorners) {
  const Rect box{10, 10, 30, 20};
  display.DrawRectangle(&box, 1, kColourGreen);
  for (auto [x, y] : {std::pair{10, 10}, {30, 10}, {30, 20}, {10, 20}, {20, 10}, {30, 15}})
    EXPECT_EQ(image.PixelAt(x, y), kColourGreen) << x << "," << y;
  EXPECT_EQ(image.PixelAt(31, 20), kColourBlack);
  EXPECT_EQ(image.PixelAt(20, 15), kColourBlack);  // not filled
}

TEST_F(DisplayPixels, FillRectUsesTheColourOfItsBrush) {
  const Rect box{40, 40, 50, 45};
  display.FillRect(&box, kColourAmber);
  EXPECT_EQ(CountOf(kColourAmber, {0, 0, 200, 120}), 50);
  EXPECT_EQ(image.PixelAt(49, 44), kColourAmber);
  // Unknown colours fill red.
  const Rect other{60, 40, 62, 42};
  display.FillRect(&other, 0x123456);
  EXPECT_EQ(image.PixelAt(61, 41), kColourRed);
}

TEST_F(DisplayPixels, FramedTextRecordDrawsTextAndFrameInTheirColours) {
  DisplayTextRecord r{100, 40, "HDG", kColourBlack, kColourGreen, kTextCentred | kTextFrame, kColourWhite};
  display.DrawTextRecord(&r);
  const int w = display.GetTextWidth(213, "HDG");
  const int h = display.GetTextHeight(213, "HDG");
  const int x0 = 100 - w / 2;
  // The frame lies 4 pixels outside the text cell (line width 2, d = 4).
  EXPECT_EQ(image.PixelAt(x0 - 4, 36), kColourWhite);
  EXPECT_EQ(image.PixelAt(x0 + w + 4, 40 + h + 4), kColourWhite);
  // The text's ink fills its cell from side to side, centred on x = 100.
  const Rect ink = InkBox({0, 0, 200, 120}, kColourWhite);
  EXPECT_GE(ink.left, x0);
  EXPECT_LE(ink.left, x0 + 3);
  EXPECT_LE(ink.right, x0 + w);
  EXPECT_GE(ink.right, x0 + w - 4);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 100.0, 2.0);
  EXPECT_GE(ink.top, 40);
  EXPECT_LT(ink.bottom, 40 + h);
  EXPECT_GT(CountOf(kColourGreen, ink), 0);
}

TEST_F(DisplayPixels, RightArrowGlyph) {
  display.DrawRightArrow(20, 60, kColourCyan);
  for (int x = 21; x < 29; ++x) EXPECT_EQ(image.PixelAt(x, 68), kColourCyan) << x;
  EXPECT_EQ(image.PixelAt(29, 68), kColourCyan);  // the head's strokes start at the tip
  EXPECT_EQ(image.PixelAt(30, 68), kColourBlack);
  EXPECT_EQ(image.PixelAt(28, 67), kColourCyan);  // the upper stroke of the head
  EXPECT_EQ(image.PixelAt(28, 69), kColourCyan);
  EXPECT_EQ(image.PixelAt(26, 65), kColourBlack);  // each stroke leaves out its end point
  EXPECT_EQ(image.PixelAt(26, 71), kColourBlack);
}

TEST_F(DisplayPixels, ScreenTextIsWrittenOnBlackInTheMcduFonts) {
  display.DrawScreenCharacter(10, 80, 'W', kColourWhite, true, 24);
  display.DrawScreenCharacter(40, 80, '0', kColourAmber, false, 24);
  // Each character's ink lies in its own cell, from its left edge to its
  // advance, and stands most of the font's height.
  const FontMetricRecord& large = display.GetFontMetric(193);
  const Rect w = InkBox({0, 70, 38, 120});
  EXPECT_GE(w.left, 10);
  EXPECT_LE(w.right, 10 + large.widths['W' - 32]);
  EXPECT_GE(w.right - w.left, large.widths['W' - 32] - 4);
  EXPECT_GE(w.top, 80);
  EXPECT_GE(w.bottom - w.top, large.height / 2);
  EXPECT_GT(CountOf(kColourWhite, w), 0);
  const FontMetricRecord& small = display.GetFontMetric(140);
  const Rect zero = InkBox({38, 70, 80, 120});
  EXPECT_GE(zero.left, 39);  // the slash may start a pixel before the digit
  EXPECT_LE(zero.right, 40 + small.widths['0' - 32]);
  EXPECT_GE(zero.bottom - zero.top, small.height / 2);
  EXPECT_GT(CountOf(kColourAmber, zero), 0);
}

}  // namespace
