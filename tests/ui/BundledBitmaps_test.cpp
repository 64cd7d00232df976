// The bitmaps bundled under data/Bitmaps load into the controls under the
// names and folders the panels compose, and have the sizes the panel layouts
// are drawn for.
#include "platform/Application.h"
#include "platform/Image.h"
#include "ui/CButtonClass.h"
#include "ui/CPanelDisplay.h"
#include "ui/KnobClass.h"
#include "ui/LightClass.h"
#include "ui/RotaryKnobClass.h"
#include "ui/SwitchClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The string lives as long as the program, so the c_str() pointers placed in the data records
// below stay valid.
const std::string kFolder = std::string(PELMORA_SOURCE_DIR) + "/data/Bitmaps";

// A key's folder name under Buttons and the pixel size its images must have.
struct KeyRow {
  std::string name;
  int width;
  int height;
};

class BundledButtons : public ::testing::TestWithParam<KeyRow> {
 protected:
  void SetUp() override { platform::EnsureApplication(); }
};

TEST_P(BundledButtons, OneAndTwoLightSetsLoad) {
  const KeyRow& row = GetParam();
  // Each key is loaded both ways, so its folder must hold the images for the one-light set as well
  // as for the two-light set.
  for (bool oneLight : {true, false}) {
    CButtonClass button;
    ButtonData data;
    data.imageFolder = kFolder.c_str();
    // The record holds only a pointer into this string, so the string must stay alive until
    // Initialise has returned.
    const std::string name = "Buttons\\" + row.name;
    data.buttonName = name.c_str();
    data.oneLight = oneLight;
    // A failed load ends the test here, since the sizes below mean nothing without an image.
    ASSERT_TRUE(button.Initialise(&data)) << button.GetMessage();
    EXPECT_EQ(button.GetImageWidth(), row.width);
    EXPECT_EQ(button.GetImageHeight(), row.height);
  }
}

// Builds the rows for the parameterised test: 30 listed keys, 26 letters and 10 digits, 66 in all.
// Each name also becomes a test name, so names must be unique and contain only letters and digits,
// hence the Buttons folder is added later.
std::vector<KeyRow> AllKeys() {
  std::vector<KeyRow> keys = {{"Lsk", 24, 16},      {"McduLeft", 36, 24},  {"McduUp", 36, 24},
                              {"McduRight", 36, 24}, {"McduDown", 36, 24},  {"McduDir", 36, 24},
                              {"McduProg", 36, 24},  {"McduPerf", 36, 24},  {"McduInit", 36, 24},
                              {"McduData", 36, 24},  {"McduFPlan", 36, 24}, {"McduRadNav", 36, 24},
                              {"McduFuel", 36, 24},  {"McduSec", 36, 24},   {"McduBlank", 36, 24},
                              {"McduMenu", 36, 24},  {"McduAprt", 36, 24},  {"McduMinus", 27, 25},
                              {"McduPlus", 27, 25},  {"McduOvfy", 27, 25},  {"McduPoint", 26, 24},
                              {"McduSlash", 26, 24}, {"McduClr", 27, 25},   {"Cstr", 40, 30},
                              {"Wpt", 40, 30},       {"VorD", 40, 30},      {"Ndb", 40, 30},
                              {"Aprt", 40, 30},      {"Fd", 40, 30},        {"Ls", 40, 30}};
  // Adding a char to a std::string appends the character, so 'A' gives McduA. The digits in the
  // next loop are one pixel smaller each way than the letters.
  for (char c = 'A'; c <= 'Z'; ++c) keys.push_back({std::string("Mcdu") + c, 27, 25});
  for (char c = '0'; c <= '9'; ++c) keys.push_back({std::string("Mcdu") + c, 26, 24});
  return keys;
}

INSTANTIATE_TEST_SUITE_P(Panels, BundledButtons, ::testing::ValuesIn(AllKeys()),
                         [](const ::testing::TestParamInfo<KeyRow>& info) { return info.param.name; });

TEST(BundledBitmaps, EfisKnobsLoadTheirEnabledPositions) {
  platform::EnsureApplication();
  struct Knob {
    const char* name;
    std::array<bool, kKnobPositions> enabled;
  };
  // The flags are indexed by knob position. Positions 4 and 5 are off on all three knobs, and the
  // A320 knob has position 3 off as well.
  const std::vector<Knob> knobs = {{"Knobs\\RangeKnob", {true, true, true, true, false, false, true, true}},
                                   {"Knobs\\NavDisplayKnob", {true, true, true, true, false, false, true, true}},
                                   {"Knobs\\A320NavDisplayKnob", {true, true, true, false, false, false, true, true}}};
  for (const Knob& k : knobs) {
    KnobClass knob;
    KnobData data;
    data.positionEnabled = k.enabled;
    data.imageFolder = kFolder.c_str();
    data.knobName = k.name;
    EXPECT_TRUE(knob.Initialise(&data)) << k.name << ": " << knob.GetMessage();
    EXPECT_EQ(knob.GetImageWidth(), 90);
    EXPECT_EQ(knob.GetImageHeight(), 60);
  }
}

TEST(BundledBitmaps, EfisSwitchesBaroKnobsAndLights) {
  platform::EnsureApplication();
  SwitchClass adfVor;
  SwitchData s;
  s.imageFolder = kFolder.c_str();
  // The three-position type is given all three pictures, in the order of its image slots.
  s.type = SWITCH_HORIZONTAL_THREE;
  s.imageNames[0] = "SwitchAdf.bmp";
  s.imageNames[1] = "SwitchNoVorAdf.bmp";
  s.imageNames[2] = "SwitchVOR.bmp";
  EXPECT_TRUE(adfVor.Initialise(&s)) << adfVor.GetMessage();

  // Both barometer knobs use one picture for their first two slots and share the pulled picture in
  // the third.
  for (const char* turned : {"BaroKnob.bmp", "BaroKnobHg.bmp"}) {
    RotaryKnobClass baro;
    RotaryKnobData r;
    r.imageFolder = kFolder.c_str();
    r.imageNames[0] = turned;
    r.imageNames[1] = turned;
    r.imageNames[2] = "BaroKnobPull.bmp";
    ASSERT_TRUE(baro.Initialise(&r));
    // Each slot is checked separately, so a failure names the picture set and the slot.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(baro.IsImageLoaded(i)) << turned << " " << i;
  }

  for (const char* name : {"Lights\\Baro", "Blanks\\NavPanel", "Lights\\McduTopLeft", "Lights\\McduBotLeft",
                           "Lights\\McduTopRight", "Lights\\McduBotRight"}) {
    LightClass light;
    ButtonData b;
    b.imageFolder = kFolder.c_str();
    b.buttonName = name;
    EXPECT_TRUE(light.Initialise(&b)) << name;
    // A light can be valid with just one of its images, so the result of Initialise alone would
    // not show that both are present.
    EXPECT_TRUE(light.IsImageLoaded(0) && light.IsImageLoaded(1)) << name;
  }
}

TEST(BundledBitmaps, BaroWindowShowsItsDigits) {
  platform::EnsureApplication();
  // The glyph table is shared by all segments. Clearing it first makes this window load the
  // bundled digits, and clearing it again at the end keeps them from later tests.
  CDisplaySegment::ResetGlyphTable();
  CPanelDisplay window;
  PanelDisplayData d;
  d.numberOfChars = 4;
  d.imageFolder = kFolder.c_str();
  d.x = 16;
  d.y = 55;
  ASSERT_TRUE(window.Initialise(&d)) << window.GetMessage();
  EXPECT_EQ(CDisplaySegment::CellWidth(), 11);
  // Four cells of 11 pixels starting at x = 16 end at 60, so the text fits within the 80-pixel
  // image.
  platform::Image image(80, 80);
  ASSERT_TRUE(window.SetDisplay("1018", &image.Context()));
  // The lit segments are amber: the right-hand upright of the first "1".
  const platform::ColourRef c = image.PixelAt(16 + 9, 55 + 5);
  EXPECT_GT(platform::RedOf(c), 200);
  EXPECT_LT(platform::BlueOf(c), 100);
  CDisplaySegment::ResetGlyphTable();
}

}  // namespace
