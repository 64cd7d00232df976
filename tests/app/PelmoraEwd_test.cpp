// The engine/warning display in Pelmora's window (offscreen): the EFIS mode
// knob turned to ENG through the window, the engines' signals published on
// bus 3 and turned into the display record by the display system, and the
// page drawn into the painted picture in the ND rectangle at (10, 250).
#include <gtest/gtest.h>

#include "app/CNavPanel.h"
#include "displays/nd/NavDisplay.h"
#include "platform/Image.h"
#include "tests/app/RealWindowKnobFixture.h"
#include "tests/support/ScreenPixels.h"
#include "ui/CockpitColours.h"

namespace {

using platform::Point;
using platform::Rect;

constexpr int kEngPosition = 3;  // the EFIS mode knob's ENG position

class PelmoraEwdTest : public RealWindowKnobTest {
 protected:
  int CountNear(const Rect& area, platform::ColourRef colour) {
    return ScreenPixels(*dialog->Picture()).CountNear(area, colour);
  }
  // Paints until "MODE CHANGE" has gone: it shows on 19 paints from a change.
  void RenderPastModeChange() {
    for (int i = 0; i < NavDisplay::kModeChangeFrames; ++i) Window().Render();
  }
  int GreenWidth(const Rect& area) {
    const Rect box = ScreenPixels(*dialog->Picture()).InkBox(area, kColourGreen);
    return box.right - box.left;
  }
  int CountAround(Point p, int r, platform::ColourRef colour) {
    return CountNear({p.x - r, p.y - r, p.x + r + 1, p.y + r + 1}, colour);
  }
};

TEST_F(PelmoraEwdTest, EngPageShowsTheGaugesAndTurnsTheReadoutsGreenOnceTheEnginesRun) {
  ASSERT_TRUE(StartUp());
  PlaceAtEgll();
  R().FastAlignRequest = 1;
  Tick(60);
  ClickMode(kEngPosition);
  Tick(2);
  ASSERT_EQ(R().HsiData[0].nd_page, 32);
  ASSERT_EQ(R().EwdData.EngineType, 2) << "the bundled engine: the EPR layout with N2";
  RenderPastModeChange();
  // The window's design square is 360 pixels at 0.45 from (10, 250). The
  // EGT dial (20 %, 26 %; 72 pixels) has its arc's top at (118, 343), the
  // N1 dial below it (top 40 %) at (118, 394): white while no data comes.
  EXPECT_GT(CountAround({118, 343}, 2, kColourWhite), 0) << "EGT dial arc";
  EXPECT_GT(CountAround({118, 394}, 2, kColourWhite), 0) << "N1 dial arc";
  // The stopped engines read 0 % N1: one digit and its tenth in the N1 read-outs.
  const int stoppedN1Width = GreenWidth({121, 444, 171, 458});
  EXPECT_GT(stoppedN1Width, 0);
  // "FOB :" at 10 design units across, 510 down.
  EXPECT_GT(CountNear({14, 479, 54, 493}, kColourWhite), 0) << "FOB :";

  dialog->OnFly();  // "Start Engines"
  Tick(2);
  dialog->OnFly();  // "Fly Route"
  int steps = 0;
  while (steps < 4000 && !(R().EngineBlocks[0].Running && R().EngineBlocks[1].Running)) {
    Tick();
    ++steps;
  }
  ASSERT_TRUE(R().EngineBlocks[0].Running && R().EngineBlocks[1].Running);
  Tick(5);
  ASSERT_EQ(R().EwdData.Epr[0].State, 0);
  ASSERT_EQ(R().EwdData.N1[0].State, 0);
  ASSERT_GT(R().EwdData.N1[0].Value, 10.0f);
  Window().Render();
  // EPR read-outs centred at 80 % across, 65 % down their dials (139, 314)
  // and (283, 314); N1 read-outs from 55 %, 70 % of the N1 dials (121, 444)
  // and (265, 444).
  for (const Point p : {Point{139, 314}, Point{283, 314}}) {
    EXPECT_GT(CountNear({p.x - 25, p.y, p.x + 25, p.y + 14}, kColourGreen), 5) << "EPR read-out " << p.x;
  }
  for (const Point p : {Point{121, 444}, Point{265, 444}}) {
    EXPECT_GT(CountNear({p.x, p.y, p.x + 50, p.y + 14}, kColourGreen), 5) << "N1 read-out " << p.x;
  }
  EXPECT_GT(GreenWidth({121, 444, 171, 458}), stoppedN1Width + 4) << "two digits of N1 now";
  EXPECT_GT(CountNear({55, 479, 105, 493}, kColourGreen), 5) << "the fuel on board from the aircraft model";
}

}  // namespace
