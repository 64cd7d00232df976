// The MCDU screen's symbol characters as they land on the pixels: each glyph
// in its colour (white for the arrows of '#', '?', '~' and the delta, light
// blue for the brackets, the character's colour for the rest) and its shape.
#include "platform/Application.h"
#include "platform/Image.h"
#include "ui/BaseDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

constexpr int kX = 20;
constexpr int kY = 20;
constexpr int kCell = 20;
constexpr ColourRef kCharacterColour = kColourGreen;

struct Ink {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // inclusive
  std::set<ColourRef> colours;
  bool Empty() const { return right < 0; }
  double CentreX() const { return (left + right) / 2.0; }
};

class McduGlyphs : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::EnsureApplication();
    display.SetScale(1.0);
    display.SetDC(&image.Context());
  }
  void Draw(char c) { display.DrawScreenCharacter(kX, kY, c, kCharacterColour, true, kCell); }
  bool At(int dx, int dy) const { return image.PixelAt(kX + dx, kY + dy) != kColourBlack; }
  Ink InkOf(const platform::Image& of) const {
    Ink ink;
    for (int y = 0; y < of.Height(); ++y) {
      for (int x = 0; x < of.Width(); ++x) {
        const ColourRef c = of.PixelAt(x, y);
        if (c == kColourBlack) continue;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
        ink.colours.insert(c);
      }
    }
    return ink;
  }
  Ink InkOf() const { return InkOf(image); }
  // Of the cockpit colours the glyphs use, only `colour` appears (text is
  // smoothed, so blends of it with black may appear too).
  void ExpectOnlyColour(ColourRef colour) const {
    const std::set<ColourRef> colours = InkOf().colours;
    EXPECT_TRUE(colours.count(colour)) << std::hex << colour;
    for (const ColourRef other : {kColourWhite, kColourGreen, kColourLightBlue}) {
      if (other != colour) {
        EXPECT_FALSE(colours.count(other)) << std::hex << other;
      }
    }
  }

  platform::Image image{80, 80};
  CBaseDisplay display;
};

// '#' is a white down arrow: the stem on column 6, the head at the bottom.
TEST_F(McduGlyphs, HashIsAWhiteDownArrow) {
  Draw('#');
  ExpectOnlyColour(kColourWhite);
  for (int dy = 1; dy <= 12; ++dy) EXPECT_TRUE(At(6, dy)) << dy;
  EXPECT_TRUE(At(4, 10) && At(8, 10));    // the head's strokes near the bottom
  EXPECT_FALSE(At(4, 2) || At(8, 2));     // nothing beside the stem at the top
}

// '~' is a white up arrow: the head at the top.
TEST_F(McduGlyphs, TildeIsAWhiteUpArrow) {
  Draw('~');
  ExpectOnlyColour(kColourWhite);
  for (int dy = 0; dy <= 11; ++dy) EXPECT_TRUE(At(6, dy)) << dy;
  EXPECT_TRUE(At(4, 2) && At(8, 2));
  EXPECT_FALSE(At(4, 10) || At(8, 10));
}

// '?' is a pair of white arrows: up on column 2, down on column 5.
TEST_F(McduGlyphs, QuestionMarkIsWhiteUpAndDownArrows) {
  Draw('?');
  ExpectOnlyColour(kColourWhite);
  for (int dy = 1; dy <= 5; ++dy) EXPECT_TRUE(At(2, dy) && At(5, dy)) << dy;
  EXPECT_TRUE(At(1, 1) && At(3, 1));  // the up arrow's head at the top
  EXPECT_TRUE(At(4, 5) && At(6, 5));  // the down arrow's head at the bottom
  EXPECT_FALSE(At(1, 5) || At(6, 1));
}

// '{' and '}' point left and right, in the character's colour.
TEST_F(McduGlyphs, BracesAreArrowsPointingTheirWay) {
  Draw('{');
  ExpectOnlyColour(kCharacterColour);
  for (int dx = 1; dx <= 8; ++dx) EXPECT_TRUE(At(dx, 8)) << dx;
  EXPECT_TRUE(At(2, 7) && At(2, 9));
  EXPECT_FALSE(At(8, 7) || At(8, 9));

  image.Fill(kColourBlack);
  Draw('}');
  ExpectOnlyColour(kCharacterColour);
  for (int dx = 1; dx <= 9; ++dx) EXPECT_TRUE(At(dx, 8)) << dx;
  EXPECT_TRUE(At(8, 7) && At(8, 9));
  EXPECT_FALSE(At(2, 7) || At(2, 9));
}

// '[' and ']' are light-blue brackets with their upright on their own side
// of the cell (x, y + 1) .. (x + S, y + 1 + S), the strokes running inward
// from it.
TEST_F(McduGlyphs, BracketsStandOnTheirOwnSide) {
  Draw('[');
  ExpectOnlyColour(kColourLightBlue);
  for (int dy = 1; dy <= kCell; ++dy) EXPECT_TRUE(At(1, dy)) << dy;
  EXPECT_FALSE(At(kCell - 2, kCell / 2));
  EXPECT_TRUE(At(2, 1) && At(2, kCell + 1));

  image.Fill(kColourBlack);
  Draw(']');
  ExpectOnlyColour(kColourLightBlue);
  for (int dy = 1; dy <= kCell; ++dy) EXPECT_TRUE(At(kCell - 2, dy)) << dy;
  EXPECT_FALSE(At(1, kCell / 2));
  EXPECT_TRUE(At(kCell - 3, 1) && At(kCell - 3, kCell + 1));  // the strokes meet the upright
  const Ink ink = InkOf();
  EXPECT_EQ(ink.right, kX + kCell - 2);
}

// '^' is a small ring and '&' a ring over an open C, five pixels higher.
TEST_F(McduGlyphs, DegreeSignAndDegreeCelsius) {
  Draw('^');
  ExpectOnlyColour(kCharacterColour);
  Ink ink = InkOf();
  EXPECT_EQ(ink.left, kX);
  EXPECT_EQ(ink.right, kX + 3);
  EXPECT_EQ(ink.top, kY + 2);
  EXPECT_EQ(ink.bottom, kY + 5);
  EXPECT_FALSE(At(1, 3) || At(2, 4));  // the ring is open inside

  image.Fill(kColourBlack);
  Draw('&');
  ExpectOnlyColour(kCharacterColour);
  ink = InkOf();
  EXPECT_EQ(ink.top, kY - 3);
  EXPECT_EQ(ink.left, kX);
  EXPECT_EQ(ink.bottom, kY + 6);
  EXPECT_TRUE(At(2, 3) && At(2, 4));    // the C's back
  EXPECT_FALSE(At(7, 3) || At(7, 4));   // and its opening on the right
}

// '0' is the digit with a slash through its empty middle.
TEST_F(McduGlyphs, ZeroIsSlashed) {
  platform::Image plain(80, 80);
  display.SetDC(&plain.Context());
  display.DrawFontText(kX, kY, "0", kCharacterColour, 193);
  // The slash runs from (x + 1, y + 3) to (x - 1 + W, y - 3 + H) of the
  // digit's font: its middle lies in the digit's empty middle.
  const FontMetricRecord& m = display.GetFontMetric(193);
  const int midX = kX + m.widths['0' - 32] / 2;
  const int midY = kY + m.height / 2;
  const auto inkAround = [midX, midY](const platform::Image& of) {
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) n += of.PixelAt(midX + dx, midY + dy) != kColourBlack;
    }
    return n;
  };
  ASSERT_EQ(inkAround(plain), 0);  // a plain zero is open there

  display.SetDC(&image.Context());
  Draw('0');
  ExpectOnlyColour(kCharacterColour);
  EXPECT_GE(inkAround(image), 2);
}

// At the small font's 7 pixels a slash fills the zero's hollow and the zero
// reads as an eight: there the zero is plain, its middle row open where the
// eight's waist is inked, and each stays inside its cell.
TEST_F(McduGlyphs, SmallZeroAndEightStayDistinctAtSevenPixels) {
  display.CreateFonts(213, 160, 200, 266, 193, 50);
  const FontMetricRecord& m = display.GetFontMetric(140);
  ASSERT_EQ(m.height, 7);
  ASSERT_LT(m.height, CBaseDisplay::kSlashedZeroMinimumHeight);
  const auto drawn = [this](char c) {
    platform::Image of(80, 80);
    display.SetDC(&of.Context());
    display.DrawScreenCharacter(kX, kY, c, kCharacterColour, false, kCell);
    return of;
  };
  const platform::Image zero = drawn('0');
  const platform::Image eight = drawn('8');
  // The ink rows of the digits, and the middle one of them.
  const Ink zeroInk = InkOf(zero), eightInk = InkOf(eight);
  ASSERT_FALSE(zeroInk.Empty() || eightInk.Empty());
  const int middle = (zeroInk.top + zeroInk.bottom) / 2;
  // Pixels at least half lit (the smoothing leaves faint ones anywhere).
  const auto centreInk = [&](const platform::Image& of, const Ink& ink) {
    int n = 0;
    for (int x = ink.left + 1; x < ink.right; ++x) n += ((of.PixelAt(x, middle) >> 8) & 0xFF) >= 0x80;
    return n;
  };
  EXPECT_EQ(centreInk(zero, zeroInk), 0) << "the zero's hollow is open";
  EXPECT_GT(centreInk(eight, eightInk), 0) << "the eight's waist is inked";
  for (const Ink& ink : {zeroInk, eightInk}) {
    EXPECT_GE(ink.left, kX);
    EXPECT_LE(ink.right, kX + m.widths['0' - 32]);
    EXPECT_GE(ink.top, kY);
    EXPECT_LE(ink.bottom, kY + m.height);
  }
}

// ';' is a white delta: a triangle standing on its widest row.
TEST_F(McduGlyphs, SemicolonIsAWhiteDelta) {
  Draw(';');
  ExpectOnlyColour(kColourWhite);
  const Ink ink = InkOf();
  const auto widthOfRow = [this, &ink](int y) {
    int n = 0;
    for (int x = ink.left; x <= ink.right; ++x) n += image.PixelAt(x, y) != kColourBlack;
    return n;
  };
  EXPECT_EQ(ink.bottom, kY + display.GetFontMetric(193).height);
  EXPECT_EQ(widthOfRow(ink.bottom), ink.right - ink.left + 1);  // the base spans the whole glyph
  EXPECT_LE(widthOfRow(ink.top), 2);                             // the apex
}

// '@' is an entry box: the cell's outline in the character's colour.
TEST_F(McduGlyphs, AtSignIsTheCellOutline) {
  Draw('@');
  ExpectOnlyColour(kCharacterColour);
  const Ink ink = InkOf();
  EXPECT_EQ(ink.left, kX);
  EXPECT_EQ(ink.top, kY + 1);
  EXPECT_EQ(ink.right, kX + kCell - 1);
  EXPECT_EQ(ink.bottom, kY + kCell);
  EXPECT_FALSE(At(kCell / 2, kCell / 2));
}

// 'I' is centred: moved right by half the width entry 88 of its font.
TEST_F(McduGlyphs, CapitalIIsCentred) {
  platform::Image plain(80, 80);
  display.SetDC(&plain.Context());
  display.DrawFontText(kX, kY, "I", kCharacterColour, 193);
  const double plainCentre = InkOf(plain).CentreX();

  display.SetDC(&image.Context());
  Draw('I');
  ExpectOnlyColour(kCharacterColour);
  const int shift = display.GetFontMetric(193).widths[88] / 2;
  ASSERT_GE(shift, 3);
  EXPECT_DOUBLE_EQ(InkOf().CentreX(), plainCentre + shift);
}

// Every other character is the font's own, in the character's colour.
TEST_F(McduGlyphs, OtherCharactersAreWrittenInTheirColour) {
  Draw('A');
  ExpectOnlyColour(kCharacterColour);
  const Ink ink = InkOf();
  EXPECT_GE(ink.left, kX);
  EXPECT_LE(ink.right, kX + display.GetFontMetric(193).widths['A' - 32]);
}


// A character given its own box on the screen grid: the box alone is painted
// black, and the ink is drawn whole over it, a wide letter's right edge past
// the box included. Without a box the letter is written opaque in its font
// cell, which reaches past a 9-pixel column and below a short row.
TEST(ScreenCharacterBox, PaintsOnlyItsBoxAndKeepsTheWholeInk) {
  platform::EnsureApplication();
  constexpr ColourRef kGrey = 0x808080;
  constexpr platform::Rect kBox{10, 5, 19, 16};  // 9 px wide, 11 rows
  for (const bool boxed : {true, false}) {
    platform::Image image(40, 30);
    image.Fill(kGrey);
    CBaseDisplay display;
    display.SetScale(1.0);
    display.SetDC(&image.Context());
    display.CreateFonts(210, 160, 200, 266, 90, 56);  // a 12 px large font: its W is 11 px wide
    display.DrawScreenCharacter(kBox.left, kBox.top, 'W', kColourWhite, true, 6, boxed ? &kBox : nullptr);
    int blackOutside = 0;
    int inkPastTheBox = 0;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        const bool inside = x >= kBox.left && x < kBox.right && y >= kBox.top && y < kBox.bottom;
        const ColourRef c = image.PixelAt(x, y);
        if (!inside && platform::GreenOf(c) < platform::GreenOf(kGrey)) ++blackOutside;
        if (!inside && x >= kBox.right && platform::GreenOf(c) > platform::GreenOf(kGrey)) ++inkPastTheBox;
        if (inside && boxed) {
          EXPECT_NE(c, kGrey) << x << "," << y << " not painted";
        }
      }
    }
    if (boxed) {
      EXPECT_EQ(blackOutside, 0);
      EXPECT_GT(inkPastTheBox, 3);
    } else {
      EXPECT_GT(blackOutside, 10);  // the font cell's background
    }
  }
}

}  // namespace
