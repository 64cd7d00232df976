// The drawing base on a real image: what lands on the pixels.
#include "platform/Application.h"
#include "platform/Image.h"
#include "ui/BaseDisplay.h"

#include <gtest/gtest.h>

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
  EXPECT_GT(CountOf(kColourGreen, {x0, 40, x0 + w, 40 + h}), 30);
  EXPECT_EQ(CountOf(kColourGreen, {0, 0, x0, 120}), 0);  // nothing green left of the cell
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
  EXPECT_GT(CountOf(kColourWhite, {10, 80, 40, 110}), 20);
  EXPECT_GT(CountOf(kColourAmber, {40, 80, 60, 110}), 10);
}

}  // namespace
