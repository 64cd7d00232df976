// The EFIS control panel in Pelmora's real window (offscreen): the mouse
// through the window, the steps of the executive, and the painted picture
// compared with the bundled bitmaps the panel's controls show.
#include <gtest/gtest.h>

#include <string>

#include "app/CNavPanel.h"
#include "platform/Image.h"
#include "tests/app/RealWindowDlgFixture.h"
#include "ui/CDisplaySegment.h"

namespace {

const std::string kBitmaps = RealWindowDlgTest::BitmapDirectory();

class NavPanelWindowTest : public RealWindowDlgTest {
 protected:
  // Whether the painted picture shows the bitmap file with its top-left at (x, y).
  bool Shows(const std::string& file, int x, int y) {
    const platform::Image expected = platform::Image::Load(kBitmaps + "/" + file);
    if (expected.IsNull()) return false;
    Window().Render();
    const platform::Image& picture = *dialog->Picture();
    for (int row = 0; row < expected.Height(); ++row) {
      for (int column = 0; column < expected.Width(); ++column) {
        if (picture.PixelAt(x + column, y + row) != expected.PixelAt(column, row)) return false;
      }
    }
    return true;
  }
  // The baro window's four cells (at 16, 55 with the baro offset) against the glyph files.
  bool WindowShows(const char* const glyphs[4]) {
    for (int cell = 0; cell < 4; ++cell) {
      if (!Shows(std::string("DigitalDisplay/") + glyphs[cell], 16 + cell * CDisplaySegment::CellWidth(), 55)) {
        return false;
      }
    }
    return true;
  }
  platform::Point CstrCorner() const {
    platform::Rect rect;
    dialog->NavPanel()->Button(EFIS_CSTR).GetRect(&rect);
    return {rect.left, rect.top};
  }
};

TEST_F(NavPanelWindowTest, TheBaroWindowIsDarkUntilPoweredThenShowsTheLampTestAndTheSetting) {
  ASSERT_TRUE(StartUp());
  Tick(5);
  const char* const blanks[4] = {"blank.bmp", "blank.bmp", "blank.bmp", "blank.bmp"};
  EXPECT_TRUE(WindowShows(blanks));  // no power before the initial position
  PlaceAtEgll();
  Tick(2);
  const char* const eights[4] = {"eight.bmp", "eight.bmp", "eight.bmp", "eight.bmp"};
  EXPECT_TRUE(WindowShows(eights));  // the lamp test of the initial position
  Tick(40);
  const char* const standard[4] = {"blank.bmp", "s.bmp", "t.bmp", "d.bmp"};
  EXPECT_TRUE(WindowShows(standard));
  EXPECT_EQ(generic_sim::RecordText(reinterpret_cast<const char*>(R().EfisControl[0]), 5), " Std");
  // A click on the knob's right half: 1014 in the window and in the block.
  const RotaryKnobClass& knob = dialog->NavPanel()->BaroKnob();
  platform::Rect half;
  knob.GetIncreaseArea(&half);
  const platform::Point at = knob.GetControlPosition();
  ClickAt(at.x + (half.left + half.right) / 2, at.y + (half.top + half.bottom) / 2);
  Tick();
  const char* const digits[4] = {"one.bmp", "zero.bmp", "one.bmp", "four.bmp"};
  EXPECT_TRUE(WindowShows(digits));
  EfisControlBlock block;
  std::memcpy(&block, R().EfisControl[0], sizeof block);
  EXPECT_FLOAT_EQ(block.BaroReference, 1014.0f);
  EXPECT_EQ(generic_sim::RecordText(block.WindowText), "1014");
}

TEST_F(NavPanelWindowTest, CstrLightsATickAfterItsClick) {
  ASSERT_TRUE(StartUp());
  PlaceAtEgll();
  Tick(40);  // past the lamp test
  const platform::Point corner = CstrCorner();
  EXPECT_TRUE(Shows("Buttons/Cstr/OffOut.bmp", corner.x, corner.y));
  Window().SendMouse({platform::MouseAction::LeftDown, corner.x + 20, corner.y + 10, 0});
  Tick();
  EXPECT_EQ(R().EfisControl[0][offsetof(EfisControlBlock, Buttons) + EFIS_CSTR], 1);
  EXPECT_TRUE(Shows("Buttons/Cstr/OffOut.bmp", corner.x, corner.y));  // the picture follows a step later
  Tick();
  EXPECT_TRUE(Shows("Buttons/Cstr/OnIn.bmp", corner.x, corner.y));  // held in, lit by the ND data
  Window().SendMouse({platform::MouseAction::LeftUp, corner.x + 20, corner.y + 10, 0});
  Tick(2);
  EXPECT_EQ(R().HsiData[0].Map.LayerCstr, 1);
  EXPECT_TRUE(Shows("Buttons/Cstr/OnOut.bmp", corner.x, corner.y));
}
}  // namespace
