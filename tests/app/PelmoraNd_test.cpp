// The navigation display in Pelmora's window (offscreen): the EFIS mode knob
// clicked through the window, the ND record written by the display system,
// and the ND drawn into the painted picture at its place.
#include <gtest/gtest.h>

#include <string>

#include "app/CNavPanel.h"
#include "app/PelmoraResources.h"
#include "app/PelmoraWindow.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Timer.h"
#include "tests/app/PelmoraDlgFixture.h"
#include "tests/support/ScreenPixels.h"
#include "ui/CockpitColours.h"

namespace {

const std::string kBitmaps = PELMORA_SOURCE_DIR "/data/Bitmaps";

class PelmoraNdTest : public PelmoraDlgTest {
 protected:
  PelmoraNdTest() {
    platform::EnsureApplication();
    platform::Timer::SetManualDriving(true);
    pelmora_resources::RegisterBitmapResources(kBitmaps.c_str());
    dialog = std::make_unique<CPelmoraDlg>(&real);
    dialog->SetBannerFactory([this](OV_P_0001_02_genericSim*) { return std::make_unique<RecordingBanner>(&banner); });
    real.Attach(dialog.get());
  }
  ~PelmoraNdTest() override {
    dialog.reset();
    platform::Timer::SetManualDriving(false);
  }
  platform::Dialog& Window() { return real.GetDialog(); }
  void PlaceAtEgll() {
    OriginAirportResult egll;
    egll.chosen = true;
    egll.latitude = 51.4775;
    egll.longitude = -0.461389;
    egll.elevation = 25.3;
    dialog->ApplyInitialPosition(egll);
  }
  void ClickMode(int position) {
    const KnobClass& knob = dialog->NavPanel()->ModeKnob();
    platform::Rect area;
    knob.GetClickArea(&area, position);
    const platform::Point origin = knob.GetControlPosition();
    const int x = origin.x + (area.left + area.right) / 2, y = origin.y + (area.top + area.bottom) / 2;
    Window().SendMouse({platform::MouseAction::LeftDown, x, y, 0});
    Tick(2);
    Window().SendMouse({platform::MouseAction::LeftUp, x, y, 0});
    Tick();
  }
  int CountAround(platform::Point p, int r, platform::ColourRef colour) {
    return ScreenPixels(*dialog->Picture()).CountNear({p.x - r, p.y - r, p.x + r + 1, p.y + r + 1}, colour);
  }

  PelmoraWindow real;
};

TEST_F(PelmoraNdTest, ArcAndRoseNavReachThePictureAtTheNdsPlace) {
  ASSERT_TRUE(StartUp());
  PlaceAtEgll();
  R().FastAlignRequest = 1;
  Tick(60);
  ClickMode(1);  // ARC
  Tick(2);
  ASSERT_EQ(R().HsiData[0].nd_page, 3);
  ASSERT_EQ(R().HsiData[0].HeadingInvalid, 0);
  Window().Render();
  EXPECT_GT(CountAround({190, 574}, 2, kColourYellow), 0) << "the aircraft symbol";
  EXPECT_GT(CountAround({190, 574 - 270}, 4, kColourWhite), 0) << "the rose straight above it";

  ClickMode(0);  // ROSE NAV
  Tick();
  ASSERT_EQ(R().HsiData[0].nd_page, 4);
  Window().Render();
  const ScreenPixels pixels(*dialog->Picture());
  EXPECT_GT(pixels.Count({10, 250, 370, 610}, kColourGreen), 50) << "MODE CHANGE";
  EXPECT_GT(CountAround({190, 430}, 2, kColourYellow), 0);
  Tick(20);
  Window().Render();
  EXPECT_GT(CountAround({190 + 137, 430}, 2, kColourWhite), 0) << "the rose around the window centre";
  EXPECT_GT(CountAround({190 - 137, 430}, 2, kColourWhite), 0);
}

}  // namespace
