// The compass rose on a recording device context: the arc's visible ticks
// and labels, the off-scale numbers, an invalid heading, the track diamond,
// the index line, the aircraft symbol and the "TRU" box.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "displays/nd/CompassRose.h"
#include "tests/displays/nd/NdRecordedDisplay.h"
#include "ui/CockpitColours.h"

namespace {
constexpr double kRad = 3.14159265358979323846 / 180.0;

class CompassRoseTest : public NdRecordedDisplay {
 protected:
  void Place(bool arc) {
    if (arc) rose.SetArcMode();
    DisplayItemPlacementData place;
    place.width = 100;
    place.height = 100;
    place.scale = kScale;
    place.display = &display;
    rose.SetPlacement(&place);
  }
  CompassRoseData Data(double heading, bool arc) const {
    CompassRoseData d;
    d.centreX = 180;
    d.centreY = arc ? 324 : 180;
    d.radius = arc ? 270 : rose.GetRoseRadius();
    d.heading = heading;
    d.arcMode = arc;
    return d;
  }
  std::set<std::string> TextSet() const {
    std::set<std::string> out;
    for (const RecordedText& t : Texts()) out.insert(t.text);
    return out;
  }
  CompassRose rose;
};

TEST_F(CompassRoseTest, ArcAtHeadingZeroShowsOnlyTheTicksAndLabelsOfItsNinetyDegrees) {
  Place(true);
  const CompassRoseData d = Data(0.0, true);
  dc.Clear();
  rose.Draw(d);
  EXPECT_EQ(TextSet(), (std::set<std::string>{"33", "0", "3"}));
  int ticks = 0;
  for (const RecordedLine& l : Lines()) {
    if (l.colour != kColourWhite) continue;
    ++ticks;
    // Each tick starts on the circle; its rose angle lies within +-45 degrees.
    const double angle = std::atan2(l.x1 - d.centreX, d.centreY - l.y1) / kRad;
    EXPECT_LE(std::fabs(angle), 45.5) << l;
    EXPECT_NEAR(std::hypot(l.x1 - d.centreX, l.y1 - d.centreY), d.radius, 1.5) << l;
  }
  EXPECT_EQ(ticks, 9 + 18 + 1) << "10-degree ticks -40..40, 5-degree ticks -45..45";
  dc.Clear();
  rose.DrawSmallLabels(d.centreX, d.centreY, d.heading);
  EXPECT_EQ(TextSet(), (std::set<std::string>{"34", "35", "01", "02"}));
}

TEST_F(CompassRoseTest, TheRoseDrawsEveryTickAndTheFourDiagonalMarkers) {
  Place(false);
  dc.Clear();
  rose.Draw(Data(90.0, false));
  int ticks = 0;
  for (const RecordedLine& l : Lines()) ticks += l.colour == kColourWhite;
  EXPECT_GE(ticks, 36 + 72) << "every tick, and the markers' outlines";
  EXPECT_EQ(TextSet().size(), 12u);
  // Heading 90 puts "0" left of the circle and "9" straight above it.
  const auto north = FindText("0"), east = FindText("9");
  ASSERT_TRUE(north && east);
  EXPECT_LT(north->x, 180 - rose.GetRoseRadius());
  EXPECT_NEAR(north->y, 180, 8);
  EXPECT_NEAR(east->x, 180, 8);
  EXPECT_LT(east->y, 180 - rose.GetRoseRadius());
  EXPECT_EQ(CountCalls("Polygon("), 4) << "the four diagonal markers";
}

struct OffScaleCase {
  double selected;
  double ils;
  const char* text;
  platform::ColourRef colour;
};
class OffScale : public CompassRoseTest, public ::testing::WithParamInterface<OffScaleCase> {};

TEST_P(OffScale, AValueBeyondFortyDegreesBecomesItsNumber) {
  const OffScaleCase& c = GetParam();
  Place(true);
  CompassRoseData d = Data(10.0, true);
  d.selectedHeading = c.selected;
  d.ilsCourse = c.ils;
  dc.Clear();
  rose.Draw(d);
  int marks = 0;
  for (const RecordedLine& l : Lines()) marks += l.colour == kColourCyan || l.colour == kColourMagenta;
  if (c.text == nullptr) {
    EXPECT_GT(marks, 0);
    EXPECT_EQ(TextSet().size(), 3u) << "only the large labels";
    return;
  }
  EXPECT_EQ(marks, 0);
  const auto t = FindText(c.text);
  ASSERT_TRUE(t.has_value()) << TextList();
  EXPECT_EQ(t->colour, c.colour);
}

INSTANTIATE_TEST_SUITE_P(Cases, OffScale,
                         ::testing::Values(OffScaleCase{60.0, -999.0, "060", kColourCyan},
                                           OffScaleCase{320.0, -999.0, "320", kColourCyan},
                                           OffScaleCase{50.0, -999.0, nullptr, 0},
                                           OffScaleCase{-999.0, 55.5, "055", kColourMagenta},
                                           OffScaleCase{-999.0, 340.0, nullptr, 0}));

TEST_F(CompassRoseTest, AnInvalidHeadingDrawsARedScaleWithoutLabels) {
  Place(false);
  dc.Clear();
  rose.Draw(Data(-401.0, false));
  EXPECT_TRUE(Texts().empty());
  const std::vector<std::string> pens = dc.CallsStartingWith("SelectPen(");
  ASSERT_FALSE(pens.empty());
  const std::vector<std::string> arcs = dc.CallsStartingWith("Arc(");
  ASSERT_EQ(arcs.size(), 1u);
  for (const RecordedLine& l : Lines()) {
    if (l.colour != kColourWhite) continue;
    ADD_FAILURE() << "a white line " << l;
    break;
  }
  bool red = false;
  for (const std::string& p : pens) red |= p.find("0x0000FF") != std::string::npos;
  EXPECT_TRUE(red);
}

TEST_F(CompassRoseTest, TrackOnTheHeadingPutsTheDiamondStraightUpAndTheTrackLineToItsTip) {
  Place(false);
  CompassRoseData d = Data(123.0, false);
  d.track = 123.0;
  d.trackLine = true;
  dc.Clear();
  rose.Draw(d);
  const int r = d.radius;
  std::vector<RecordedLine> green;
  for (const RecordedLine& l : Lines()) {
    if (l.colour == kColourGreen) green.push_back(l);
  }
  ASSERT_EQ(green.size(), 5u);
  EXPECT_EQ(green[0].x1, 180);
  EXPECT_EQ(green[0].y1, 180 - r) << "the outer point on the circle";
  const platform::Point tip = rose.GetTrackInnerTip();
  EXPECT_EQ(tip.x, 180);
  EXPECT_EQ(tip.y, 180 - (r - 2 * (r / 20)));
  EXPECT_EQ(green[4], (RecordedLine{180, 180, tip.x, tip.y, kColourGreen, 1}));
}

TEST_F(CompassRoseTest, IndexLineAircraftSymbolInnerCircleAndTruBox) {
  Place(false);
  CompassRoseData d = Data(0.0, false);
  d.trueReference = true;
  dc.Clear();
  rose.Draw(d);
  EXPECT_TRUE(FindText("TRU").has_value());
  EXPECT_EQ(FindText("TRU")->colour, kColourCyan);
  dc.Clear();
  rose.DrawIndexLine();
  rose.DrawAircraftSymbol();
  const std::vector<RecordedLine> lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].colour, kColourAmber);
  EXPECT_EQ(lines[0].x1, 180);
  EXPECT_EQ(lines[0].y1, rose.GetIndexLineTop());
  EXPECT_EQ(lines[0].y2, rose.GetIndexLineTop() + rose.GetIndexLineLength());
  EXPECT_EQ(lines[1], (RecordedLine{180, 212, 180, 162, kColourYellow, 3}));
  dc.Clear();
  rose.DrawInnerCircle(2, false);
  const std::vector<std::string> arcs = dc.CallsStartingWith("Arc(");
  ASSERT_EQ(arcs.size(), 1u);
  const int half = d.radius / 2;
  EXPECT_EQ(arcs[0].rfind("Arc(" + std::to_string(180 - half) + "," + std::to_string(180 - half), 0), 0u) << arcs[0];
}

}  // namespace
