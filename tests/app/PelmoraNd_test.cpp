// The navigation display in Pelmora's window (offscreen): the EFIS mode knob
// clicked through the window, the ND record written by the display system,
// and the ND drawn into the painted picture at its place.
#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "app/CNavPanel.h"
#include "platform/Image.h"
#include "tests/app/RealWindowKnobFixture.h"
#include "tests/support/ScreenPixels.h"
#include "ui/CockpitColours.h"

namespace {

class PelmoraNdTest : public RealWindowKnobTest {
 protected:
  int CountAround(platform::Point p, int r, platform::ColourRef colour) {
    return ScreenPixels(*dialog->Picture()).CountNear({p.x - r, p.y - r, p.x + r + 1, p.y + r + 1}, colour);
  }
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
  // The rose's east and west marks, turned by the magnetic heading it shows
  // (Heathrow's variation puts true north 1.6 degrees left of magnetic).
  const double heading = R().HsiData[0].Heading * M_PI / 180.0;
  const auto mark = [&](double degrees) {
    const double a = degrees * M_PI / 180.0 - heading;
    return platform::Point{190 + static_cast<int>(std::lround(137 * std::sin(a))),
                           430 - static_cast<int>(std::lround(137 * std::cos(a)))};
  };
  EXPECT_GT(CountAround(mark(90.0), 2, kColourWhite), 0) << "the rose around the window centre";
  EXPECT_GT(CountAround(mark(270.0), 2, kColourWhite), 0);
}

}  // namespace
