// The radio data blocks and the bearing pointers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "displays/nd/DisplayNavPointer.h"
#include "displays/nd/DisplayRadioData.h"
#include "tests/displays/nd/NdRecordedDisplay.h"
#include "ui/CockpitColours.h"

namespace {

NdNavaidBlock Block(int kind, uint8_t valid, const char* ident, uint16_t dme, float bearing = 0.0f) {
  NdNavaidBlock b{};
  b.Valid = valid;
  b.Kind = kind;
  std::strncpy(b.Ident, ident, sizeof b.Ident - 1);
  b.Source[0] = 'A';
  b.Dme = dme;
  b.Bearing = bearing;
  return b;
}

class RadioDataTest : public NdRecordedDisplay {
 protected:
  void SetUp() override {
    NdRecordedDisplay::SetUp();
    // The map's layout of the two blocks at scale 0.45.
    radio.Layout(18, 299, 33, 365, 1, kScale);
    radio.Layout(288, 299, 303, 365, 2, kScale);
  }
  void Draw(const NdNavaidBlock& b1, const NdNavaidBlock& b2, uint8_t trueRef = 0) {
    dc.Clear();
    radio.Draw({&display, &b1, &b2, trueRef});
  }
  DisplayRadioData radio;
};

TEST_F(RadioDataTest, DmeIsWrittenWithTenthsBelowTenMilesAndWholeAbove) {
  Draw(Block(1, 1, "LON", 950), Block(1, 1, "BIG", 12345));
  EXPECT_TRUE(FindText(" 9.5")) << TextList();
  EXPECT_TRUE(FindText(" 123")) << TextList();
  const auto title = FindText("VOR1");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->x, 33);
  EXPECT_EQ(title->y, 299);
  EXPECT_EQ(title->colour, kColourWhite);
  EXPECT_EQ(FindText(" 9.5")->colour, kColourGreen);
  EXPECT_EQ(FindText("NM").value_or(RecordedText{}).colour, kColourWhite);
  EXPECT_TRUE(FindText("VOR2"));
}

// Each line's opaque box ends where the next line starts: the title, the
// ident and the DME line are written in a font no taller than their spacing
// (in a taller one the DME box covered the ident's lower half: BKY read RKY).
TEST_F(RadioDataTest, EachLineFitsAboveTheNext) {
  Draw(Block(1, 1, "BKY", 950), Block(1, 1, "LON", 950));
  const auto title = FindText("VOR1"), ident = FindText("BKY"), dme = FindText(" 9.5");
  ASSERT_TRUE(title && ident && dme) << TextList();
  const int height = display.GetTextHeight(radio.GetFontCode(), "BKY");
  EXPECT_GT(ident->y, title->y);
  EXPECT_GT(dme->y, ident->y);
  EXPECT_LE(height, ident->y - title->y);
  EXPECT_LE(height, dme->y - ident->y);
}

TEST_F(RadioDataTest, AdfHasNoDistanceAndTheTrueReferenceTurnsEverythingMagenta) {
  Draw(Block(2, 1, "BNN", 950), Block(1, 1, "LON", 950), 1);
  const auto adf = FindText("ADF1");
  ASSERT_TRUE(adf) << TextList();
  EXPECT_EQ(adf->colour, kColourMagenta);
  EXPECT_EQ(FindText("VOR2").value_or(RecordedText{}).colour, kColourMagenta);
  EXPECT_EQ(Texts().size(), 3u + 5u) << TextList();  // ADF: title, ident, source; VOR: and DME, NM
}

TEST_F(RadioDataTest, KindFourDrawsNothingAndAnInvalidBlockOnlyItsSymbol) {
  Draw(Block(4, 1, "LON", 950), Block(4, 1, "BIG", 950));
  EXPECT_TRUE(dc.Calls().empty() || (Texts().empty() && Lines().empty())) << TextList();
  Draw(Block(1, 0, "LON", 950), Block(4, 1, "BIG", 950));
  EXPECT_TRUE(Texts().empty()) << TextList();
  EXPECT_EQ(Lines().size(), 4u) << "the triangle's three sides and the bar";
}

class PointerTest : public NdRecordedDisplay {
 protected:
  void SetUp() override {
    NdRecordedDisplay::SetUp();
    PointerLayout layout;
    layout.arcRadius = 229;   // 510 at 0.45
    layout.roseRadius = 112;  // 250
    layout.headWidth = 15;    // 35
    layout.headHeight = 17;   // 38
    pointer.Layout(layout);
  }
  void Draw(const NdNavaidBlock& b1, const NdNavaidBlock& b2, bool arc = false, double heading = 0.0) {
    dc.Clear();
    PointerRequest r;
    r.display = &display;
    r.block1 = &b1;
    r.block2 = &b2;
    r.radius = 137;
    r.halfRadius = 68;
    r.heading = heading;
    r.arcMode = arc;
    r.centreX = 180;
    r.centreY = 180;
    pointer.Draw(r);
  }
  DisplayNavPointer pointer;
};

TEST_F(PointerTest, RadiiFollowTheirChain) {
  Draw(Block(1, 1, "LON", 0), Block(4, 0, "", 0), true);
  const auto& r = pointer.GetRadii();
  EXPECT_EQ(r.rm, 102);
  EXPECT_EQ(r.rh, 134);
  EXPECT_EQ(r.r78, 120);
  EXPECT_EQ(r.rd, 105);
  EXPECT_EQ(r.rs, 102) << "arc mode: the bars end at Rm";
  Draw(Block(1, 1, "LON", 0), Block(4, 0, "", 0), false);
  EXPECT_EQ(pointer.GetRadii().rs, 102 - 10) << "rose: Rm less the 70 % head depth";
  EXPECT_EQ(pointer.GetLineWidth(), 1);
  // The half-angle is the sine of the ratio taken in radians, not its arcsine.
  EXPECT_FLOAT_EQ(pointer.GetArcHalfAngle(), static_cast<float>(std::sin(8.0 / 229.0) * 180.0 / M_PI));
}

TEST_F(PointerTest, AStationDeadAheadPointsStraightUp) {
  Draw(Block(1, 1, "LON", 0, 30.0f), Block(4, 0, "", 0), true, 30.0);
  const std::vector<RecordedLine> lines = Lines();
  ASSERT_EQ(lines.size(), 10u);  // head line, two triangles, shaft, two tail lines
  EXPECT_EQ(lines[0], (RecordedLine{180, 180 - 137, 180, 180 - 134, kColourWhite, 1}));
  EXPECT_EQ(lines[7], (RecordedLine{180, 180 - 68, 180, 180 - 120, kColourWhite, 1})) << "the shaft";
  EXPECT_EQ(lines[9], (RecordedLine{180, 180 + 137 - 14, 180, 180 + 137, kColourWhite, 1})) << "the tail";
}

TEST_F(PointerTest, EachBlockDrawsOnlyWhenValidAndTuned) {
  Draw(Block(4, 1, "", 0), Block(2, 1, "BNN", 0, 90.0f));
  ASSERT_FALSE(Lines().empty());
  for (const RecordedLine& l : Lines()) {
    EXPECT_TRUE(l.colour == kColourGreen || l.colour == kColourBlack) << l;  // ADF green; the head opening black
  }
  EXPECT_GT(Lines().front().x1, 180 + 100) << "a station at 090 with heading 000 points right";
  Draw(Block(1, 0, "", 0), Block(2, 0, "", 0));
  EXPECT_TRUE(Lines().empty());
  Draw(Block(1, 1, "", 0), Block(2, 1, "", 0), false, 0.0);
  for (const RecordedLine& l : Lines()) EXPECT_NE(l.colour, kColourMagenta);
}
}  // namespace
