// The N1, EPR and EGT dials on a recording context at the navigation
// display's scale: what each draws by state, the needle's colour by span
// and limits, the thrust-lever circles' thresholds and the EPR scale's
// mapping.
#include <gtest/gtest.h>

#include "displays/DisplayEpr.h"
#include "displays/DisplayN1Data.h"
#include "displays/EgtDial.h"
#include "tests/displays/EwdRecordedDisplay.h"
#include "ui/CockpitColours.h"

namespace {

// One row of the table: an EPR and the dial value it must map to. The name goes into the test's
// name, so it has to be letters and digits and differ from the other rows.
struct EprCase {
  const char* name;
  double epr;
  double dialValue;
};

class EprScale : public testing::TestWithParam<EprCase> {};

TEST_P(EprScale, DialValueOfAnEpr) {
  // For 1.15, half of the stretched tenth is covered, so the result is 0.4 + 2 * 0.05 = 0.5. From
  // 1.2 on the offset is a constant 0.6, so 1.4 gives 0.8, and 2.5 is first held to 1.9 and gives
  // 1.3.
  EXPECT_NEAR(DisplayEpr::ToDialValue(GetParam().epr), GetParam().dialValue, 1e-12);
}

// Below 1.1 a tenth is taken off, 1.1 to 1.2 stretched to twice its width,
// linear from 1.2, held to 0.8..1.9.
INSTANTIATE_TEST_SUITE_P(
    Table, EprScale,
    testing::Values(EprCase{"HeldAtPointEight", 0.5, 0.1}, EprCase{"PointEight", 0.8, 0.1},
                    EprCase{"One", 1.0, 0.3}, EprCase{"OnePointOne", 1.1, 0.4}, EprCase{"OnePointOneFive", 1.15, 0.5},
                    EprCase{"OnePointTwo", 1.2, 0.6}, EprCase{"OnePointFour", 1.4, 0.8},
                    EprCase{"HeldAtOnePointNine", 2.5, 1.3}),
    [](const testing::TestParamInfo<EprCase>& info) { return std::string(info.param.name); });

class Gauges : public EwdRecordedDisplay {
 protected:
  // Pen colours of the lines drawn, in order.
  std::vector<platform::ColourRef> LineColours() const {
    std::vector<platform::ColourRef> out;
    for (const RecordedLine& l : Lines()) out.push_back(l.colour);
    return out;
  }
  // Matches a line by its start point, colour and width; the end point is ignored. That suits
  // needles, which can then be found without working out where their tip lies.
  bool HasLine(platform::Point from, platform::ColourRef colour, int width) const {
    for (const RecordedLine& l : Lines()) {
      if (l.x1 == from.x && l.y1 == from.y && l.colour == colour && l.width == width) return true;
    }
    return false;
  }
  // Counts the arcs drawn while the most recently selected pen has the given text in its recorded
  // call. A pen selected before the last clear of the recording is unknown here, and its arcs are
  // not counted.
  int Arcs(const std::string& pen) const {
    // Each arc follows the pen it is drawn with.
    int n = 0;
    std::string last;
    for (const std::string& call : dc.Calls()) {
      if (call.rfind("SelectPen", 0) == 0) last = call;
      if (call.rfind("Arc(", 0) == 0 && last.find(pen) != std::string::npos) ++n;
    }
    return n;
  }
};

TEST_F(Gauges, AnAmberN1DrawsAnAmberArcAGreenNeedleAndAnEmptyAmberBox) {
  DisplayN1Data n1;
  Place(n1, 20, 20, 15, 5);
  // Placing the dial may leave calls in the recording; clearing them makes the counts below cover
  // the update alone.
  dc.Clear();
  N1DialInput in;
  in.n1 = 104.0f;
  in.state = 2;
  n1.Update(in);
  EXPECT_EQ(Arcs("0x2DA8FB"), 1) << "the scale arc in the state colour";
  EXPECT_TRUE(HasLine(n1.GetCentre(), kColourGreen, 3)) << "the needle's colour comes from the span, not the state";
  EXPECT_EQ(Coloured().find("  XX "), std::string::npos);
  // The read-out is blanked with five spaces drawn in amber, so the box looks empty although a
  // text call is still recorded.
  EXPECT_NE(Coloured().find("     @2DA8FB|"), std::string::npos) << Coloured();
  const platform::Rect& box = n1.GetReadoutBox();
  EXPECT_TRUE(HasLine({box.left, box.top}, kColourAmber, 1)) << "the amber read-out box";
}

TEST_F(Gauges, N1ReadoutColumnsAndTheEprLayoutsMissingBox) {
  DisplayN1Data n1;
  Place(n1, 20, 20, 15, 5);
  const platform::Point p = n1.GetReadoutAnchor();
  const int column = display.GetTextWidth(kFontLarge, "8");
  // With a width of zero the three rows below would all expect the same x and could not tell the
  // columns apart.
  ASSERT_GT(column, 0);
  struct Row {
    float n1;
    int x;
  };
  // The whole part moves one digit to the right for each digit it lacks: 104 starts at the anchor,
  // 85 one column in and 5 two columns in, so the units digits line up.
  for (const Row r : {Row{104.5f, p.x}, Row{85.3f, p.x + column}, Row{5.5f, p.x + 2 * column}}) {
    dc.Clear();
    N1DialInput in;
    in.n1 = r.n1;
    in.eprLayout = 1;
    n1.Update(in);
    const std::vector<DrawnText> texts = Drawn();
    ASSERT_GE(texts.size(), 1u);
    // The whole part first, at its column, white labels after it.
    EXPECT_EQ(texts[0].x, r.x) << r.n1;
    EXPECT_EQ(texts[0].colour, kColourGreen);
    const platform::Rect& box = n1.GetReadoutBox();
    EXPECT_FALSE(HasLine({box.left, box.top}, kColourWhite, 1)) << "no box in the EPR layout";
  }
}

TEST_F(Gauges, ThrustLeverCirclesShowFromTheirThresholds) {
  DisplayN1Data n1;
  Place(n1, 20, 20, 15, 5);
  DisplayEpr epr;
  Place(epr, 20, 20, 20, 5);
  struct Row {
    double lever;
    bool n1Circle;
    bool eprCircle;
  };
  // The N1 circle is absent at 19.9 and present at exactly 20.0, so its threshold is inclusive.
  // The EPR circle is drawn at 9.0 and gone at 9.5.
  for (const Row r : {Row{19.9, false, false}, Row{20.0, true, false}, Row{9.0, false, true}, Row{9.5, false, false}}) {
    dc.Clear();
    N1DialInput a;
    a.n1 = 50.0f;
    a.thrustLever = r.lever;
    n1.Update(a);
    EXPECT_EQ(CountCalls("Ellipse"), r.n1Circle ? 1 : 0) << r.lever;
    dc.Clear();
    EprDialInput b;
    b.epr = 1.3f;
    b.thrustLever = r.lever;
    epr.Update(b);
    EXPECT_EQ(CountCalls("Ellipse"), r.eprCircle ? 1 : 0) << r.lever;
    dc.Clear();
    // The row with the lever at 9.0 is the telling one: its circle was just drawn in state 0, so
    // its absence now is due to the state.
    b.state = 2;
    epr.Update(b);
    EXPECT_EQ(CountCalls("Ellipse"), 0) << "only while the EPR is normal";
  }
}

TEST_F(Gauges, EprReadoutByState) {
  DisplayEpr epr;
  Place(epr, 20, 20, 20, 5);
  struct Row {
    int32_t state;
    const char* text;
  };
  for (const Row r : {Row{0, "1.453@00FF00|"}, Row{1, "     @2DA8FB|"}, Row{3, " XX  @2DA8FB|"}}) {
    dc.Clear();
    EprDialInput in;
    in.epr = 1.4532f;
    in.state = r.state;
    epr.Update(in);
    // A search from position 0 that must return 0 is a prefix test, so the read-out has to be the
    // first text drawn. In state 0 the value is cut to three decimals, 1.4532 giving 1.453.
    EXPECT_EQ(Coloured().rfind(r.text, 0), 0u) << Coloured();
    EXPECT_EQ(HasLine(epr.GetCentre(), kColourGreen, 3), r.state != 1) << r.state << ": the needle";
  }
}

TEST_F(Gauges, EgtNeedleAndReadoutByStateAndTheHighestExceedanceKept) {
  EgtDial egt;
  Place(egt, 20, 20, 15, 26);
  // State 3 alone marks the exceedance: 850 lies below both limits given here, yet the dial must
  // report it as exceeded.
  EgtDialInput in{850.0f, 1000.0f, 1010.0f, 3};
  egt.Update(in);
  EXPECT_TRUE(egt.IsExceeded());
  in.egt = 1040.0f;
  egt.Update(in);
  in.egt = 1005.0f;
  egt.Update(in);
  // The values passed in state 3 are 850, 1040 and 1005. The last one is lower and must not pull
  // the kept maximum down.
  EXPECT_DOUBLE_EQ(egt.GetHighestExceedance(), 1040.0);
  dc.Clear();
  in.state = 1;
  egt.Update(in);
  EXPECT_FALSE(egt.IsExceeded()) << "no data clears the exceedance";
  EXPECT_EQ(Coloured(), "  xx @2DA8FB|");
  dc.Clear();
  in.state = 4;
  egt.Update(in);
  EXPECT_EQ(Coloured(), "") << "state 4: only the read-out box";
  platform::Point needle{};
  // The needle's start is worked out with the dial's own mapping at the current 1005, so the test
  // holds no pixel numbers of its own.
  egt.GetDial().PointAt(EgtDial::ToDialValue(in.egt), &needle, egt.ScaleLength(50));
  EXPECT_FALSE(HasLine(needle, kColourRed, 3)) << "no needle in state 4";
  dc.Clear();
  in.state = 3;
  egt.Update(in);
  // The same point that had no line in state 4 has one now, which shows that the earlier miss came
  // from the state and not from a wrong position.
  EXPECT_TRUE(HasLine(needle, kColourRed, 3)) << "the red needle from 50 design units out";
}

}  // namespace
