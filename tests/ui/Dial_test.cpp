// The dial geometry and the two dial drawing operations: points by dial
// angle, checked against the point worked out by hand from the angle each
// value must land on, and the needle and tick as drawn on a recording
// context.
#include <cmath>

#include "BaseDisplayFixture.h"
#include "ui/Dial.h"

using platform::Point;
using ::testing::ElementsAre;

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

// The point a dial angle (clockwise from 12 o'clock) and radius give.
Point AtDialAngle(Point centre, int r, double degrees) {
  return {centre.x + static_cast<int>(r * std::sin(degrees * kRad)),
          centre.y - static_cast<int>(r * std::cos(degrees * kRad))};
}

struct DialCase {
  const char* name;
  DialSetup setup;
  double value;
  double dialAngle;  // where the value must point
};

class DialAngles : public testing::TestWithParam<DialCase> {};

TEST_P(DialAngles, ValuePointsAtItsDialAngle) {
  const DialCase& c = GetParam();
  Dial dial;
  dial.SetUp(c.setup);
  Point p{-1, -1};
  dial.PointAt(c.value, &p);
  const Point centre{c.setup.centreX, c.setup.centreY};
  const Point expected = AtDialAngle(centre, c.setup.radius, c.dialAngle);
  EXPECT_EQ(p.x, expected.x);
  EXPECT_EQ(p.y, expected.y);
  dial.PointAt(c.value, &p, 20);
  const Point inner = AtDialAngle(centre, 20, c.dialAngle);
  EXPECT_EQ(p.x, inner.x);
  EXPECT_EQ(p.y, inner.y);
}

// N1: 175 over -17 (span 192) from -150; EGT in its dial units; EPR dial values.
constexpr DialSetup kN1{100, 100, 37, 175.0, -17.0, -150.0};
constexpr DialSetup kEpr{200, 100, 37, 1.6, 0.0, -179.0};
constexpr DialSetup kEgt{100, 200, 36, 1100.0, 0.0, -90.0};
INSTANTIATE_TEST_SUITE_P(
    Table, DialAngles,
    testing::Values(DialCase{"N1_0_lower_left", kN1, 0.0, -150.0}, DialCase{"N1_100", kN1, 100.0, 37.5},
                    DialCase{"N1_200_held_at_the_end", kN1, 200.0, 210.0},
                    DialCase{"N1_192_the_end", kN1, 192.0, 210.0},
                    DialCase{"N1_below_zero_held_at_the_start", kN1, -17.0, -150.0},
                    DialCase{"Epr_dial_value_0_8", kEpr, 0.8, 1.0},
                    DialCase{"Egt_550_in_dial_units", kEgt, 550.0 * 170.0 / 360.0, -5.0}),
    [](const testing::TestParamInfo<DialCase>& info) { return std::string(info.param.name); });

TEST(Dial, PointAtBeforeSetUpLeavesThePointAndAnEmptySpanBecomesOneTenth) {
  Dial dial;
  Point p{7, 9};
  dial.PointAt(50.0, &p);
  dial.PointAt(50.0, &p, 10);
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(p.y, 9);
  EXPECT_FALSE(dial.IsSet());
  dial.SetUp({0, 0, 10, 5.0, 5.0, 0.0});
  EXPECT_DOUBLE_EQ(dial.GetSpan(), 0.1);
  dial.SetUp({0, 0, 10, 1.0, 3.0, 0.0});
  EXPECT_DOUBLE_EQ(dial.GetSpan(), 0.1);
  // A value of one span is the whole circle.
  dial.PointAt(0.1, &p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, -10);
}

TEST_F(RecordedDisplay, DialNeedleIsGreenWithinTheSpanAndRedBeyond) {
  Dial dial;
  dial.SetUp(kN1);
  display.DrawDialNeedle({{100, 100}, 192.0}, dial);
  const Point end = AtDialAngle({100, 100}, 37, 210.0);
  const std::string lineTo = "LineTo(" + std::to_string(end.x) + "," + std::to_string(end.y) + ")";
  EXPECT_THAT(dc.Calls(), ElementsAre("SelectPen(solid,3,0x00FF00)", "MoveTo(100,100)", lineTo));
  dc.Clear();
  display.DrawDialNeedle({{100, 100}, 192.5}, dial);
  EXPECT_THAT(dc.Calls(), ElementsAre("SelectPen(solid,3,0x0000FF)", "MoveTo(100,100)", lineTo));
}

TEST_F(RecordedDisplay, DialTickRunsBetweenItsRadiiAndIgnoresTheOrigin) {
  Dial dial;
  dial.SetUp(kN1);
  display.DrawDialTick({{5, 5}, 100.0}, dial, 20, 30, 3, kColourAmber);
  const Point a = AtDialAngle({100, 100}, 20, 37.5), b = AtDialAngle({100, 100}, 30, 37.5);
  EXPECT_THAT(dc.Calls(), ElementsAre("SelectPen(solid,3,0x2DA8FB)",
                                      "MoveTo(" + std::to_string(a.x) + "," + std::to_string(a.y) + ")",
                                      "LineTo(" + std::to_string(b.x) + "," + std::to_string(b.y) + ")"));
  dc.Clear();
  Dial unset;
  display.DrawDialTick({{5, 5}, 100.0}, unset, 20, 30, 5, kColourAmber);
  display.DrawDialNeedle({{5, 5}, 100.0}, unset);
  EXPECT_TRUE(dc.Calls().empty());
}

}  // namespace
