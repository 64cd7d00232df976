#include "platform/PainterDeviceContext.h"

#include "platform/Application.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <climits>

using platform::BackgroundMode;
using platform::Brush;
using platform::ColourRef;
using platform::Font;
using platform::FontSpec;
using platform::Image;
using platform::Pen;
using platform::PenStyle;
using platform::Point;
using platform::Rect;

namespace {

constexpr ColourRef kRed = 0x0000FF;
constexpr ColourRef kGreen = 0x00FF00;
constexpr ColourRef kWhite = 0xFFFFFF;
constexpr ColourRef kBlack = 0x000000;

// Bounding box of the pixels that differ from the background colour.
Rect InkBox(const Image& image, ColourRef background) {
  Rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.PixelAt(x, y) != background) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
  return box;
}

class PainterDeviceContextTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::EnsureApplication(); }
  Image image{120, 120};
  platform::DeviceContext& dc = image.Context();
};

TEST_F(PainterDeviceContextTest, LineLeavesOutItsEndPoint) {
  dc.SelectPen(Pen{PenStyle::Solid, 1, kWhite});
  dc.MoveTo(2, 5);
  dc.LineTo(10, 5);
  EXPECT_EQ(image.PixelAt(2, 5), kWhite);
  EXPECT_EQ(image.PixelAt(9, 5), kWhite);
  EXPECT_EQ(image.PixelAt(10, 5), kBlack);
  EXPECT_EQ(image.PixelAt(1, 5), kBlack);

  dc.MoveTo(30, 30);
  dc.LineTo(30, 20);  // upward
  EXPECT_EQ(image.PixelAt(30, 30), kWhite);
  EXPECT_EQ(image.PixelAt(30, 21), kWhite);
  EXPECT_EQ(image.PixelAt(30, 20), kBlack);

  dc.MoveTo(90, 40);
  dc.LineTo(80, 40);  // to the left
  EXPECT_EQ(image.PixelAt(90, 40), kWhite);
  EXPECT_EQ(image.PixelAt(81, 40), kWhite);
  EXPECT_EQ(image.PixelAt(80, 40), kBlack);

  dc.MoveTo(50, 50);
  dc.LineTo(55, 55);
  EXPECT_EQ(image.PixelAt(54, 54), kWhite);
  EXPECT_EQ(image.PixelAt(55, 55), kBlack);
  EXPECT_EQ(dc.CurrentPosition(), (Point{55, 55}));
}

TEST_F(PainterDeviceContextTest, PolylineJoinsItsPointsAndLeavesOutTheLast) {
  dc.SelectPen(Pen{PenStyle::Solid, 1, kGreen});
  const Point points[] = {{10, 10}, {20, 10}, {20, 20}};
  dc.Polyline(points);
  EXPECT_EQ(image.PixelAt(10, 10), kGreen);
  EXPECT_EQ(image.PixelAt(20, 10), kGreen);  // the joint is drawn
  EXPECT_EQ(image.PixelAt(20, 19), kGreen);
  EXPECT_EQ(image.PixelAt(20, 20), kBlack);
}

TEST_F(PainterDeviceContextTest, RectangleIsOutlinedWithThePenAndFilledWithTheSelectedBrush) {
  dc.SelectPen(Pen{PenStyle::Solid, 1, kGreen});
  dc.SelectBrush(Brush{kRed});
  dc.Rectangle({10, 10, 20, 20});
  EXPECT_EQ(image.PixelAt(10, 10), kGreen);
  EXPECT_EQ(image.PixelAt(19, 19), kGreen);
  EXPECT_EQ(image.PixelAt(15, 19), kGreen);
  EXPECT_EQ(image.PixelAt(15, 15), kRed);
  EXPECT_EQ(image.PixelAt(11, 11), kRed);
  EXPECT_EQ(image.PixelAt(20, 20), kBlack);
  EXPECT_EQ(image.PixelAt(20, 15), kBlack);
  // The selections persist after drawing.
  EXPECT_EQ(dc.CurrentBrush(), Brush{kRed});
  EXPECT_EQ(dc.CurrentPen().colour, kGreen);
}

TEST_F(PainterDeviceContextTest, FillRectCoversTheBoxWithoutChangingTheSelection) {
  dc.SelectBrush(Brush{kRed});
  dc.FillRect({5, 5, 8, 7}, Brush{kWhite});
  EXPECT_EQ(image.PixelAt(5, 5), kWhite);
  EXPECT_EQ(image.PixelAt(7, 6), kWhite);
  EXPECT_EQ(image.PixelAt(8, 6), kBlack);
  EXPECT_EQ(image.PixelAt(7, 7), kBlack);
  EXPECT_EQ(dc.CurrentBrush(), Brush{kRed});
}

TEST_F(PainterDeviceContextTest, EllipseFillsWithTheBrushInsideItsBox) {
  dc.SelectPen(Pen{PenStyle::Solid, 1, kWhite});
  dc.SelectBrush(Brush{kRed});
  dc.Ellipse({20, 20, 61, 41});
  EXPECT_EQ(image.PixelAt(40, 30), kRed);
  EXPECT_EQ(image.PixelAt(21, 21), kBlack);  // corner of the box stays clear
  const Rect ink = InkBox(image, kBlack);
  EXPECT_EQ(ink, (Rect{20, 20, 61, 41}));
}

TEST_F(PainterDeviceContextTest, ArcRunsCounterClockwiseFromStartRayToEndRay) {
  dc.SelectPen(Pen{PenStyle::Solid, 1, kWhite});
  // Centre (50, 50), radius 40; from the ray to the right to the ray upward:
  // the upper right quarter only.
  dc.Arc({10, 10, 91, 91}, {100, 50}, {50, 0});
  const auto litNear = [&](int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (image.PixelAt(x + dx, y + dy) == kWhite) return true;
    return false;
  };
  EXPECT_TRUE(litNear(78, 22));   // upper right
  EXPECT_FALSE(litNear(22, 22));  // upper left
  EXPECT_FALSE(litNear(78, 78));  // lower right
  EXPECT_FALSE(litNear(22, 78));  // lower left
  // The same rays the other way round give the other three quarters.
  Image other(120, 120);
  other.Context().SelectPen(Pen{PenStyle::Solid, 1, kWhite});
  other.Context().Arc({10, 10, 91, 91}, {50, 0}, {100, 50});
  EXPECT_EQ(other.PixelAt(50, 90), kWhite);  // bottom of the circle
  EXPECT_EQ(other.PixelAt(10, 50), kWhite);  // left of the circle
}

TEST_F(PainterDeviceContextTest, ArcWithEqualRaysDrawsTheWholeEllipse) {
  dc.SelectPen(Pen{PenStyle::Solid, 1, kWhite});
  dc.Arc({10, 10, 51, 51}, {10, 10}, {10, 10});
  EXPECT_EQ(InkBox(image, kBlack), (Rect{10, 10, 51, 51}));
}

// On an ellipse twice as wide as high (centre (100, 50), half-axes 100 and
// 50) the ray at 45 degrees meets the outline at (144.7, 5.3); the arc from
// the ray to the right ends there, and the chord closes it there.
TEST_F(PainterDeviceContextTest, ArcOnAnEllipseEndsWhereTheEndRayMeetsIt) {
  Image wide(210, 110);
  platform::DeviceContext& w = wide.Context();
  w.SelectPen(Pen{PenStyle::Solid, 1, kWhite});
  w.Arc({0, 0, 201, 101}, {200, 50}, {150, 0});
  const Rect ink = InkBox(wide, kBlack);
  EXPECT_GE(ink.left, 143);
  EXPECT_LE(ink.left, 146);
  EXPECT_GE(ink.top, 4);
  EXPECT_LE(ink.top, 7);
  EXPECT_EQ(ink.right, 201);

  Image chord(210, 110);
  chord.Context().SelectPen(Pen{PenStyle::Solid, 1, kWhite});
  chord.Context().SelectBrush(Brush{kRed});
  chord.Context().Chord({0, 0, 201, 101}, {150, 0}, {200, 50});  // the other way: all but that piece
  EXPECT_EQ(chord.PixelAt(150, 8), kBlack);  // inside the piece cut off
  EXPECT_EQ(chord.PixelAt(100, 50), kRed);
  EXPECT_EQ(chord.PixelAt(150, 14), kRed);  // just below the chord
}

TEST_F(PainterDeviceContextTest, TextIsPlacedByTheTopLeftCornerOfItsCell) {
  const Font font = Font::FromPointSize(210, "Arial");
  dc.SelectFont(font);
  dc.SetTextColour(kWhite);
  dc.SetBackgroundColour(kRed);
  dc.SetBackgroundMode(BackgroundMode::Opaque);
  dc.TextOut(20, 30, "HH");
  const auto extent = dc.TextExtent("HH");
  // The opaque cell starts exactly at the reference point.
  EXPECT_EQ(InkBox(image, kBlack), (Rect{20, 30, 20 + extent.cx, 30 + extent.cy}));
  EXPECT_EQ(image.PixelAt(20, 30), kRed);

  // The letters themselves lie in the cell, standing on the baseline.
  Image plain(120, 120);
  auto& pdc = plain.Context();
  pdc.SelectFont(font);
  pdc.SetTextColour(kWhite);
  pdc.SetBackgroundMode(BackgroundMode::Transparent);
  pdc.TextOut(20, 30, "HH");
  const Rect ink = InkBox(plain, kBlack);
  const auto metrics = font.Metrics();
  EXPECT_GE(ink.left, 20);
  EXPECT_LE(ink.left, 24);
  EXPECT_GT(ink.top, 30);
  EXPECT_NEAR(ink.bottom, 30 + metrics.ascent, 1);
  EXPECT_LE(ink.right, 20 + extent.cx);
}

TEST_F(PainterDeviceContextTest, EscapementTurnsTextCounterClockwiseAboutItsReferencePoint) {
  FontSpec fontSpec;
  fontSpec.pointTenths = 160;
  fontSpec.escapement = 900;  // a quarter turn: the text runs upward
  const Font font(fontSpec);
  dc.SelectFont(font);
  dc.SetTextColour(kWhite);
  dc.SetBackgroundMode(BackgroundMode::Transparent);
  dc.TextOut(40, 100, "HHHH");
  const Rect ink = InkBox(image, kBlack);
  const auto extent = dc.TextExtent("HHHH");
  EXPECT_GE(ink.left, 40);
  EXPECT_LE(ink.right, 40 + extent.cy);
  EXPECT_LE(ink.bottom, 101);
  EXPECT_GE(ink.top, 100 - extent.cx - 1);
  EXPECT_GT(ink.Height(), ink.Width());
}

TEST_F(PainterDeviceContextTest, DashedLineFillsItsGapsOnlyInOpaqueMode) {
  dc.SelectPen(Pen{PenStyle::Dash, 1, kWhite});
  dc.SetBackgroundColour(kRed);
  dc.SetBackgroundMode(BackgroundMode::Opaque);
  dc.MoveTo(0, 10);
  dc.LineTo(100, 10);
  int dashes = 0, gaps = 0;
  for (int x = 0; x < 100; ++x) {
    dashes += image.PixelAt(x, 10) == kWhite;
    gaps += image.PixelAt(x, 10) == kRed;
  }
  EXPECT_EQ(dashes + gaps, 100);
  EXPECT_GT(gaps, 10);
  EXPECT_GT(dashes, 50);
  dc.SetBackgroundMode(BackgroundMode::Transparent);
  dc.MoveTo(0, 20);
  dc.LineTo(100, 20);
  for (int x = 0; x < 100; ++x) EXPECT_NE(image.PixelAt(x, 20), kRed);
}

TEST_F(PainterDeviceContextTest, PolygonIsFilledWithTheBrush) {
  dc.SelectPen(Pen{PenStyle::Solid, 1, kGreen});
  dc.SelectBrush(Brush{kRed});
  const Point triangle[] = {{10, 50}, {30, 10}, {50, 50}};
  dc.Polygon(triangle);
  EXPECT_EQ(image.PixelAt(30, 40), kRed);
  EXPECT_EQ(image.PixelAt(30, 10), kGreen);
  EXPECT_EQ(image.PixelAt(12, 12), kBlack);
}

TEST_F(PainterDeviceContextTest, WidePenDrawsItsWidth) {
  dc.SelectPen(Pen{PenStyle::Solid, 5, kWhite, true});
  dc.MoveTo(20, 60);
  dc.LineTo(80, 60);
  EXPECT_EQ(image.PixelAt(50, 58), kWhite);
  EXPECT_EQ(image.PixelAt(50, 62), kWhite);
  EXPECT_EQ(image.PixelAt(50, 64), kBlack);
  EXPECT_EQ(image.PixelAt(50, 56), kBlack);
}

// tenths x 96 / 720, rounded half away from zero: 140 is 18.67 px, 200 is
// 26.67, 80 (the 193 font at scale 0.45) is 10.67, 75 is exactly 10.
TEST(FontConversion, PointSizesBecomePixelsAtNinetySixDotsPerInch) {
  const struct {
    int tenths;
    int pixels;
  } cases[] = {{210, 28}, {160, 21}, {270, 36}, {140, 19}, {200, 27}, {80, 11}, {75, 10}, {266, 35},
               {213, 28}, {193, 26}, {45, 6},   {1, 0},    {4, 1},    {0, 0},   {-140, -19},
               // past any screen: held at the largest height, never overflowing
               {999999999, 2000}, {-2147483647 - 1, -2000}};
  for (const auto& c : cases) EXPECT_EQ(platform::PointTenthsToPixels(c.tenths), c.pixels) << c.tenths;
  EXPECT_EQ(platform::DrawnFaceName("Arial"), "Liberation Sans");
  EXPECT_EQ(platform::DrawnFaceName("MS Sans Serif"), "Liberation Sans");
  EXPECT_EQ(platform::DrawnFaceName("Courier New"), "Liberation Mono");
}

TEST(FontConversion, CourierNewIsMonospacedAndArialIsNot) {
  platform::EnsureApplication();
  const Font mono = Font::FromPointSize(200, "Courier New");
  const Font sans = Font::FromPointSize(200, "Arial");
  EXPECT_EQ(mono.Advance('i'), mono.Advance('W'));
  EXPECT_LT(sans.Advance('i'), sans.Advance('W'));
  EXPECT_EQ(sans.PixelHeight(), 27);
  EXPECT_EQ(sans.TextExtent("iW").cx, sans.Advance('i') + sans.Advance('W'));
  EXPECT_GE(sans.Metrics().height, 27);
}

}  // namespace

// An opaque text drawn again (from the copy of its first drawing where that
// gives the same pixels) is the text drawn the first time, pixel for pixel:
// over black, white and striped surroundings, where a last glyph's edge
// reaches past the box, at another place, in several fonts and colours.
TEST(PainterDeviceContextText, OpaqueTextDrawnAgainMatchesItsFirstDrawing) {
  platform::EnsureApplication();
  const auto paint = [](Image& image, int pattern) {
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) {
        const ColourRef stripes[] = {kBlack, kWhite, 0x808080, 0x00FF00};
        const ColourRef colour = pattern == 0 ? kBlack : pattern == 1 ? kWhite : stripes[(x + y / 3) % 4];
        image.Context().FillRect({x, y, x + 1, y + 1}, Brush{colour, false});
      }
  };
  const struct {
    int pointTenths;
    const char* face;
  } fonts[] = {{80, "Arial"}, {100, "Courier New"}, {160, "Arial"}};
  const char* const texts[] = {"AAKC", "ANZ", "WAVY", "T7/", "123.4"};
  const ColourRef colours[][2] = {{0xD30ED3, kBlack}, {kWhite, kRed}, {0x00FFFF, 0x404040}};
  for (const auto& f : fonts) {
    for (int pattern = 0; pattern < 3; ++pattern) {
      for (const auto& c : colours) {
        for (const char* text : texts) {
          // A font object of its own has drawn nothing yet: its first drawing
          // of a text goes the usual way.
          const auto fresh = [&] { return Font::FromPointSize(f.pointTenths, f.face); };
          const Font font = fresh();
          Image first(90, 40), again(90, 40), moved(90, 40), movedFirst(90, 40);
          for (Image* image : {&first, &again, &moved, &movedFirst}) {
            paint(*image, pattern);
            image->Context().SetTextColour(c[0]);
            image->Context().SetBackgroundColour(c[1]);
            image->Context().SetBackgroundMode(BackgroundMode::Opaque);
          }
          // Twice at one place, the second time over the first drawing's edge.
          for (int i = 0; i < 2; ++i) {
            first.Context().SelectFont(fresh());
            first.Context().TextOut(10, 8, text);
            again.Context().SelectFont(font);
            again.Context().TextOut(10, 8, text);
          }
          moved.Context().SelectFont(font);
          moved.Context().TextOut(37, 19, text);
          movedFirst.Context().SelectFont(fresh());
          movedFirst.Context().TextOut(37, 19, text);
          for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 90; ++x) {
              ASSERT_EQ(again.PixelAt(x, y), first.PixelAt(x, y))
                  << text << " " << f.face << " " << f.pointTenths << " pattern " << pattern << " at " << x << "," << y;
              ASSERT_EQ(moved.PixelAt(x, y), movedFirst.PixelAt(x, y))
                  << text << " " << f.face << " " << f.pointTenths << " pattern " << pattern << " at " << x << "," << y;
            }
        }
      }
    }
  }
}
