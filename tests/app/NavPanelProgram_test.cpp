// The EFIS control panel in the real pelmora program on a virtual X display:
// clicks by xdotool held for two steps, the screen read back and compared
// with the bundled bitmaps, the panel's EFIS block read from the program's
// shared record. The test powers the panel lights as the initial position
// does (lights buses on, the lamp-test pulse) through that record.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lib/OV_P_0001_02_Shm.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "tests/app/RealProgramTest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/WindowState.h"
#include "tests/support/XvfbScreen.h"

namespace {

using test_support::ChildProcess;
using test_support::PollUntil;
using test_support::WindowState;

constexpr int kTimeoutMs = 20000;
using test_support::kXdotool;
const std::string kBitmaps = PELMORA_SOURCE_DIR "/data/Bitmaps/";
constexpr int kBaroWindowX = 16;  // the captain's panel at the picture's origin, baro offset on
constexpr int kBaroWindowY = 55;
constexpr int kCellWidth = 11;

class NavPanelProgramTest : public RealProgramTest {
 protected:
  void SetUp() override {
    RealProgramTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    StartProgram("navpanel", 1600, 1000, kTimeoutMs);
    if (HasFatalFailure()) return;
    OpenRecord();
  }

  // The left button held at a picture point for two 30 ms steps and more.
  void ClickAt(int x, int y) {
    Xdotool({"mousemove", std::to_string(originX_ + x), std::to_string(originY_ + y)});
    Xdotool({"mousedown", "1"});
    usleep(150 * 1000);
    Xdotool({"mouseup", "1"});
    Xdotool({"mousemove", "1590", "990"});  // the server draws the pointer into its screen
  }
  // Whether the screen shows the bitmap with its top-left at a picture point.
  bool ScreenShows(const std::string& file, int x, int y) const {
    const platform::Image expected = platform::Image::Load(kBitmaps + file);
    if (expected.IsNull()) return false;
    for (int row = 0; row < expected.Height(); ++row) {
      for (int column = 0; column < expected.Width(); ++column) {
        const platform::ColourRef c = expected.PixelAt(column, row);
        const long rgb = (platform::RedOf(c) << 16) | (platform::GreenOf(c) << 8) | platform::BlueOf(c);
        if (screen_.PixelAt(originX_ + x + column, originY_ + y + row) != rgb) return false;
      }
    }
    return true;
  }
  bool WindowShows(const std::vector<std::string>& glyphs) const {
    for (size_t cell = 0; cell < glyphs.size(); ++cell) {
      if (!ScreenShows("DigitalDisplay/" + glyphs[cell], kBaroWindowX + kCellWidth * static_cast<int>(cell),
                       kBaroWindowY)) {
        return false;
      }
    }
    return true;
  }
  bool WaitForWindow(const std::vector<std::string>& glyphs) const {
    return PollUntil([&] { return WindowShows(glyphs); }, kTimeoutMs);
  }
  EfisControlBlock Block() const {
    EfisControlBlock block;
    std::memcpy(&block, record_->EfisControl[0], sizeof block);
    return block;
  }

  int originX_ = 0, originY_ = 0;
};

TEST_F(NavPanelProgramTest, ThePanelInTheRealWindowDrivesTheNdRecordAndShowsItsLights) {
  // The picture is on the screen once the panel's buttons show where the
  // window has been placed.
  ASSERT_TRUE(PollUntil(
      [&] {
        std::sscanf(State().LineValue("screen", "screen").c_str(), "%d,%d", &originX_, &originY_);
        return ScreenShows("Buttons/Cstr/OffOut.bmp", 96, 28);
      },
      kTimeoutMs));
  // Unpowered: a dark window, though the block already holds STD.
  EXPECT_TRUE(WaitForWindow({"blank.bmp", "blank.bmp", "blank.bmp", "blank.bmp"}));
  EXPECT_FLOAT_EQ(Block().BaroReference, 1013.25f);

  // Powered with the lamp test: 8 in every digit, then the setting.
  record_->ElectricalBuses[2].Powered = 1;
  record_->LampTest = 1;
  EXPECT_TRUE(WaitForWindow({"eight.bmp", "eight.bmp", "eight.bmp", "eight.bmp"}));
  EXPECT_TRUE(WaitForWindow({"blank.bmp", "s.bmp", "t.bmp", "d.bmp"}));
  EXPECT_EQ(generic_sim::RecordText(Block().WindowText), " Std");

  // The baro knob's right half: the window and the block take 1014.
  const platform::Image knob = platform::Image::Load(kBitmaps + "RotaryKnobs/BaroKnob.bmp");
  ASSERT_FALSE(knob.IsNull());
  ClickAt(16 + knob.Width() * 3 / 4, 90 + knob.Height() / 2);
  // The knob steps on the press and on every second step it is held.
  ASSERT_TRUE(PollUntil([&] { return Block().BaroReference > 1013.5f; }, kTimeoutMs));
  const int hpa = static_cast<int>(Block().BaroReference);
  EXPECT_GT(hpa, 1013);
  EXPECT_LT(hpa, 1030);
  const char* const names[10] = {"zero.bmp", "one.bmp", "two.bmp", "three.bmp", "four.bmp",
                                 "five.bmp", "six.bmp", "seven.bmp", "eight.bmp", "nine.bmp"};
  EXPECT_TRUE(WaitForWindow({names[hpa / 1000], names[hpa / 100 % 10], names[hpa / 10 % 10], names[hpa % 10]}));
  EXPECT_EQ(generic_sim::RecordText(Block().WindowText), std::to_string(hpa));

  // CSTR: the ND record takes the layer and the button lights.
  ClickAt(96 + 20, 28 + 10);
  EXPECT_TRUE(PollUntil([&] { return ScreenShows("Buttons/Cstr/OnOut.bmp", 96, 28); }, kTimeoutMs));
  EXPECT_EQ(record_->HsiData[0].Map.LayerCstr, 1);
}
}  // namespace
