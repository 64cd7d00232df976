// The engine/warning display as the navigation display window draws it at
// the dialog's layout (scale 0.45, window at (10, 250), 360 pixels square):
// needle tips at the dial angle each value must point to, worked out here
// from the dial's centre and radius by hand, needle colours at the EGT
// limits, the flap symbol along its track, and the page with no engine
// signals on bus 3.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "displays/EwdComputation.h"
#include "displays/nd/NavDisplay.h"
#include "lib/OV_LoadBitMap.h"
#include "platform/Application.h"
#include "tests/displays/nd/NdDialogPixelsTest.h"
#include "tests/displays/nd/NdTestRecord.h"
#include "tests/support/ScreenPixels.h"
#include "ui/CockpitColours.h"

using platform::Point;
using platform::Rect;

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;
constexpr int kLeft = 10, kTop = 250;

// Items at 0.45: 1 % of the page is 3.6 pixels, truncated. A 20 % dial is
// 72 pixels wide: N1 and EPR radius 72 x 10 / 19 = 37, EGT radius 36.
constexpr Point kMainN1[2] = {{54 + 36, 18 + 36}, {234 + 36, 18 + 36}};  // 15 %, 65 %; top 5 %
constexpr Point kEpr[2] = {{72 + 36, 18 + 36}, {216 + 36, 18 + 36}};     // 20 %, 60 %
constexpr Point kN1Egt[2] = {{54 + 36, 93 + 36}, {234 + 36, 93 + 36}};   // top 26 % = 93
constexpr int kDialRadius = 37;

Point Window(Point p) { return {p.x + kLeft, p.y + kTop}; }

// The point at a dial angle: clockwise from 12 o'clock.
Point AtDialAngle(Point centre, int r, double degrees) {
  return {centre.x + static_cast<int>(r * std::sin(degrees * kRad)),
          centre.y - static_cast<int>(r * std::cos(degrees * kRad))};
}

class EngineDisplayPixels : public NdDialogPixelsTest {
 protected:
  void SetUp() override {
    NdDialogPixelsTest::SetUp();
    if (HasFatalFailure()) return;
    HsiData& hsi = fixture.Hsi();
    hsi.nd_page = ND_ENGINE;
    hsi.DmcOperative = 1;
    hsi.UnitMask = 4;
    EwdData& d = Data();
    d.EngineType = 3;
    for (int i = 0; i < 2; ++i) {
      d.N1[i] = {60.0f, 0};
      d.N2[i] = {80.0f, 0};
      d.Epr[i] = {1.2f, 0};
      d.Egt[i] = {300.0f, 0};
      d.FuelFlow[i] = {1500.0f, 0};
      d.EgtAmberLimit[i] = 900.0f;
      d.EgtRedLimit[i] = 1000.0f;
    }
    d.FuelOnBoard = {40000.0f, 0};
    d.LimitDisplayState = 1;
    // Past "MODE CHANGE", which would cover the lower gauges.
    for (int i = 0; i < NavDisplay::kModeChangeFrames; ++i) Frame();
  }
  EwdData& Data() { return fixture.Record().EwdData; }
  void Frame() {
    picture.Fill(kColourBlack);
    NdDialogPixelsTest::Frame();
  }
  // Pixels of the colour's hue at any brightness above 40 % (the small
  // font's thin strokes are never fully covered).
  int CountShaded(const Rect& area, platform::ColourRef colour) const {
    const int c[3] = {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                      static_cast<int>((colour >> 16) & 0xFF)};
    const int top = c[0] >= c[1] && c[0] >= c[2] ? 0 : c[1] >= c[2] ? 1 : 2;  // the colour's brightest channel
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        const platform::ColourRef p = picture.PixelAt(x, y);
        const int q[3] = {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                          static_cast<int>((p >> 16) & 0xFF)};
        const double f = static_cast<double>(q[top]) / c[top];
        if (f < 0.4) continue;
        bool same = true;
        for (int k = 0; k < 3; ++k) same = same && std::abs(q[k] - c[k] * f) <= 38.0;
        n += same;
      }
    }
    return n;
  }
  int CountAround(Point p, int r, platform::ColourRef colour) const {
    return pixels.Count({p.x - r, p.y - r, p.x + r + 1, p.y + r + 1}, colour);
  }
  // The needle's outer pixel is inked in its colour and nothing of that
  // colour lies three pixels further out along the same angle.
  void ExpectTip(Point centre, int r, double dialAngle, platform::ColourRef colour, const std::string& what,
                 int inner = 0) {
    const Point tip = Window(AtDialAngle(centre, r, dialAngle));
    EXPECT_GT(CountAround(tip, 1, colour), 0) << what << "\n" << pixels.Picture({tip.x - 6, tip.y - 6, tip.x + 7, tip.y + 7}, colour);
    const Point beyond = Window(AtDialAngle(centre, r + 4, dialAngle));
    EXPECT_EQ(CountAround(beyond, 0, colour), 0) << what << ": the needle ends at its radius";
    const Point half = Window(AtDialAngle(centre, (inner + r) / 2, dialAngle));
    EXPECT_GT(CountAround(half, 1, colour), 0) << what << ": the needle runs inward";
    if (inner > 2) {
      const Point inside = Window(AtDialAngle(centre, inner - 3, dialAngle));
      EXPECT_EQ(CountAround(inside, 0, colour), 0) << what << ": a tick, not from the centre";
    }
  }

};

TEST_F(EngineDisplayPixels, N1NeedlesPointAtTheirDialAngles) {
  Data().N1[0].Value = 0.0f;
  Data().N1[1].Value = 100.0f;
  Frame();
  ExpectTip(kMainN1[0], kDialRadius, -150.0, kColourGreen, "N1 0");
  ExpectTip(kMainN1[1], kDialRadius, 37.5, kColourGreen, "N1 100");
  Data().N1[0].Value = 200.0f;
  Frame();
  ExpectTip(kMainN1[0], kDialRadius, 210.0, kColourRed, "N1 200, beyond the dial's span");
}

TEST_F(EngineDisplayPixels, EprNeedlesPointAtTheirDialAnglesAndLowValuesAreHeldAtPointEight) {
  Data().EngineType = 2;
  Data().Epr[0].Value = 1.4f;
  Data().Epr[1].Value = 0.5f;
  Data().Egt[1].State = 1;  // no EGT needle near the EPR dial's lowest point
  Frame();
  ExpectTip(kEpr[0], kDialRadius, 1.0, kColourGreen, "EPR 1.4");
  // 0.5 is drawn as 0.8: the dial value 0.1 of 1.6, 22.5 degrees past the start at -179.
  ExpectTip(kEpr[1], kDialRadius, -156.5, kColourGreen, "EPR 0.5");
  EXPECT_EQ(CountAround(Window(AtDialAngle(kEpr[1], kDialRadius, -179.0)), 1, kColourGreen), 0)
      << "not at the dial's start";
}

TEST_F(EngineDisplayPixels, EgtNeedleColourAtTheAmberAndRedLimits) {
  struct Row {
    float amber, red;
    platform::ColourRef colour;
  };
  const Row rows[] = {{600.0f, 900.0f, kColourGreen}, {550.0f, 900.0f, kColourAmber}, {500.0f, 550.0f, kColourRed}};
  for (const Row& r : rows) {
    Data().Egt[0].Value = 550.0f;
    Data().EgtAmberLimit[0] = r.amber;
    Data().EgtRedLimit[0] = r.red;
    Frame();
    // The EGT needle is a tick from 23 to 41 pixels (50 and 90 design units).
    ExpectTip(kN1Egt[0], 41, -5.0, r.colour, "EGT 550 with limits " + std::to_string(r.amber), 23);
  }
}

TEST_F(EngineDisplayPixels, FlapSymbolRunsAlongItsTrackWithTheExtensionOffset) {
  // The indicator: 151 x 43 pixels from (198, 208). The flap track runs
  // from its base (273, 216) to its end (333, 229); extended, the symbol
  // is offset by (9, 5) design lengths 20 and 10.
  const Point base{273, 216}, end{333, 229}, offset{9, 5};
  struct Row {
    float angle;
    double percent;
  };
  for (const Row& r : {Row{32.0f, 100.0}, Row{16.0f, 6.25}}) {
    Data().FlapAngle = r.angle;
    Frame();
    Frame();  // the symbols are amber on the very first frame
    const Point front{base.x + static_cast<int>((end.x - base.x) * r.percent / 100.0) + offset.x,
                      base.y + static_cast<int>((end.y - base.y) * r.percent / 100.0) + offset.y};
    EXPECT_GT(CountAround(Window(front), 1, kColourGreen), 0) << r.angle;
    // The symbol's lower corner: the track point 6 % further on, offset
    // likewise, and the symbol's depth (43 x 8 / 100) x 100 / 35 = 8 below.
    const Point corner{base.x + static_cast<int>((end.x - base.x) * (r.percent + 6.0) / 100.0) + offset.x,
                       base.y + static_cast<int>((end.y - base.y) * (r.percent + 6.0) / 100.0) + offset.y + 8};
    EXPECT_GT(CountAround(Window(corner), 1, kColourGreen), 0)
        << r.angle << "\n"
        << pixels.Picture({corner.x + kLeft - 12, corner.y + kTop - 16, corner.x + kLeft + 9, corner.y + kTop + 5},
                          kColourGreen);
  }
}

TEST_F(EngineDisplayPixels, WithNoEngineSignalsTheEprLayoutShowsAmberMarksAndNoNeedles) {
  // The display system's own record from an empty bus 3, for the bundled engine.
  fixture.Record().Engine = 2;
  EwdComputation ewd(&fixture.Record());
  ewd.Update();
  ASSERT_EQ(Data().EngineType, 2);
  ASSERT_EQ(Data().N1[0].State, 1);
  Frame();
  const Rect whole{kLeft, kTop, kLeft + 360, kTop + 360};
  EXPECT_GT(pixels.CountNear(whole, kColourAmber), 0);
  // Read-outs: the N1 "  XX " below each secondary dial (20 % and 60 %, top
  // 40 %), the EGT "  xx " (top 26 %), N2 and fuel flow "XX" beside them.
  const struct {
    Point at;
    const char* what;
  } marks[] = {{{72 + 39, 144 + 50}, "N1"}, {{216 + 39, 144 + 50}, "N1 engine 2"}, {{72 + 36, 93 + 28}, "EGT"},
               {{10 + 18, 172 + 16}, "N2"}, {{18 + 18, 108 + 16}, "fuel flow"}};
  for (const auto& m : marks) {
    const Point p = Window(m.at);
    EXPECT_GT(CountShaded({p.x - 20, p.y, p.x + 20, p.y + 14}, kColourAmber), 3) << m.what;
  }
  // No needles: nothing green on the EPR, N1 and EGT dials (a needle at 0
  // would be green), and no red EGT needle where 0 points, left of the centre.
  for (const Point c : {Point{108, 54}, Point{252, 54}, Point{108, 180}, Point{252, 180}, Point{108, 129},
                        Point{252, 129}}) {
    const Point w = Window(c);
    EXPECT_EQ(pixels.Count({w.x - 27, w.y - 27, w.x + 28, w.y + 28}, kColourGreen), 0) << c.x << "," << c.y;
  }
  for (const Point c : {Point{108, 129}, Point{252, 129}}) {
    const Point w = Window(c);
    EXPECT_EQ(pixels.Count({w.x - 41, w.y - 1, w.x - 22, w.y + 2}, kColourRed), 0) << c.x << "," << c.y;
  }
  // "FOB :" in white at (4, 229) and no number after it (at 45 to 94).
  const Point fob = Window({4, 229});
  EXPECT_GT(pixels.CountNear({fob.x, fob.y, fob.x + 40, fob.y + 14}, kColourWhite), 0);
  const Point number = Window({45, 229});
  const Rect after{number.x, number.y, number.x + 45, number.y + 14};
  EXPECT_EQ(CountShaded(after, kColourGreen) + CountShaded(after, kColourAmber), 0);
}

}  // namespace
