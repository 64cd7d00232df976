/*
 * Runs buttons on bitmaps written to a test folder and checks placing, image loading, press logic
 * and lights. Data fills a ButtonData, Initialise loads the images and places the button, and each
 * update then takes a mouse record and the light flags. The press state and the light state
 * together pick the image slot that GetState returns. Updates show a changed state one call late,
 * while the direct setters show it at once, so tests that read the slot after an update may need
 * one more call.
 */
#include "ui/CButtonClass.h"

#include "ControlFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using controls_test::ImageFolder;
using controls_test::Mouse;
using controls_test::SlotColour;

namespace {

// A 30 x 20 button at (100, 50): origin (90, 40) plus design (20, 20) at scale 0.5.
class ButtonTest : public ::testing::Test {
 protected:
  // Runs once per test suite, so ButtonPress, which inherits it, gets a folder of its own after
  // this suite's has been deleted. Slots have a colour each, eight for a two-light button and four
  // for a one-light button.
  static void SetUpTestSuite() {
    folder_ = new ImageFolder("buttons");
    for (int i = 0; i < 8; ++i) {
      folder_->Write(std::string("Buttons\\Two") + CButtonClass::kTwoLightFiles[i], 30, 20, SlotColour(i));
    }
    for (int i = 0; i < 4; ++i) {
      folder_->Write(std::string("Buttons\\One") + CButtonClass::kOneLightFiles[i], 30, 20, SlotColour(i));
    }
  }
  static void TearDownTestSuite() { delete folder_; }

  static ButtonData Data(bool oneLight, bool momentary) {
    ButtonData data;
    data.itemId = 7;
    data.imageFolder = folder_->Root().c_str();
    // A path prefix and not a file: the entries of the file tables begin with a backslash and are
    // appended to it.
    data.buttonName = oneLight ? "Buttons\\One" : "Buttons\\Two";
    data.originX = 90;
    data.originY = 40;
    data.x = 20;
    data.y = 20;
    data.momentary = momentary;
    data.oneLight = oneLight;
    data.scale = 0.5;
    return data;
  }

  static inline ImageFolder* folder_ = nullptr;
};

TEST_F(ButtonTest, InitialisesAtItsScaledPositionWithItsId) {
  CButtonClass button;
  const ButtonData data = Data(false, true);
  ASSERT_TRUE(button.Initialise(&data));
  EXPECT_EQ(button.GetItemId(), 7);
  platform::Rect rect;
  button.GetRect(&rect);
  // The corner is 90 + 20 * 0.5 = 100 and 40 + 20 * 0.5 = 50. The size is that of the 30 x 20
  // bitmap, which the scale doesn't touch.
  EXPECT_EQ(rect, (platform::Rect{100, 50, 130, 70}));
  EXPECT_EQ(button.GetLightState(), LIGHT_NONE);
  EXPECT_FALSE(button.IsPressed());
}

TEST_F(ButtonTest, MissingImageKeepsTheIdAndReportsThePath) {
  CButtonClass button;
  for (int i = 0; i < 8; ++i) {
    // Leaves out slot 5, the "\BotOut.bmp" file. One missing image is enough to make Initialise
    // return false, though the item id has been stored by then.
    if (i != 5) folder_->Write(std::string("Buttons\\Part") + CButtonClass::kTwoLightFiles[i], 30, 20, SlotColour(i));
  }
  ButtonData data = Data(false, true);
  data.buttonName = "Buttons\\Part";
  EXPECT_FALSE(button.Initialise(&data));
  EXPECT_EQ(button.GetItemId(), 7);
  EXPECT_EQ(button.GetMessage(), "CBaseCockpitControl::Initialise ... No image was loaded from file :\n" +
                                     folder_->Root() + "\\Buttons\\Part\\BotOut.bmp");

  CButtonClass none;
  data.buttonName = "Buttons\\Nothing";  // no image at all: the last load failure stays
  EXPECT_FALSE(none.Initialise(&data));
  EXPECT_EQ(none.GetMessage(), "CBaseCockpitControl::Initialise\n This image was not loaded\n\n" + folder_->Root() +
                                   "\\Buttons\\Nothing\\NoneOut.bmp");
}

// One tick of the panel: the mouse as the dialog publishes it, then the update.
struct Tick {
  // Mouse button: 0 for none, 1 for left, 2 for right.
  int state;
  int x;
  int y;
  bool pressedAfter;
  int imageAfter;  // the control state (image slot) after the update
};

struct PressRow {
  const char* name;
  bool momentary;
  std::vector<Tick> ticks;
};

class ButtonPress : public ButtonTest, public ::testing::WithParamInterface<PressRow> {};

// One-light button, unlit: images 1 (in) and 3 (out). The image follows the
// press state one tick late.
TEST_P(ButtonPress, FollowsTheMouseTickByTick) {
  const PressRow& row = GetParam();
  CButtonClass button;
  const ButtonData data = Data(true, row.momentary);
  ASSERT_TRUE(button.Initialise(&data));
  int tickNumber = 0;
  for (const Tick& tick : row.ticks) {
    ++tickNumber;
    const MouseRecord mouse = Mouse(tick.state, tick.x, tick.y);
    button.UpdateLight(&mouse, false, false);
    EXPECT_EQ(button.IsPressed(), tick.pressedAfter) << "tick " << tickNumber;
    EXPECT_EQ(button.GetState(), tick.imageAfter) << "tick " << tickNumber;
  }
}

// In the first row the press at tick 2 sets the state but slot 1 shows from tick 3, and the
// release at tick 5 shows at tick 6. An alternate button changes when the mouse goes down, so the
// release at tick 2 keeps it in and the press at tick 4 lets it out. Both corners, (100, 50) and
// (130, 70), count as inside, while x 131 and y 71 are out. A momentary press ends as soon as the
// mouse leaves, even with the button still held.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ButtonPress,
    ::testing::Values(
        PressRow{"MomentaryPressHoldRelease",
                 true,
                 {{0, 110, 60, false, 3},
                  {1, 110, 60, true, 3},
                  {1, 110, 60, true, 1},
                  {1, 110, 60, true, 1},
                  {0, 110, 60, false, 1},
                  {0, 110, 60, false, 3}}},
        PressRow{"AlternateLatchesThenReleasesOnTheNextPress",
                 false,
                 {{1, 110, 60, true, 3},
                  {0, 110, 60, true, 1},
                  {0, 110, 60, true, 1},
                  {1, 110, 60, false, 1},
                  {0, 110, 60, false, 3},
                  {0, 110, 60, false, 3}}},
        PressRow{"EdgesOfTheImageCountAsInside",
                 true,
                 {{1, 100, 50, true, 3}, {0, 100, 50, false, 1}, {1, 130, 70, true, 3}}},
        PressRow{"PressHeldOutsideDoesNotPress",
                 true,
                 {{1, 99, 60, false, 3}, {1, 99, 60, false, 3}, {1, 131, 60, false, 3}, {1, 110, 71, false, 3}}},
        PressRow{"RightButtonNeverPresses", false, {{2, 110, 60, false, 3}, {0, 110, 60, false, 3}, {2, 110, 60, false, 3}}},
        PressRow{"MomentaryGoesOutWhenThePressMovesOff",
                 true,
                 {{1, 110, 60, true, 3}, {1, 200, 60, false, 1}, {0, 200, 60, false, 3}}}),
    [](const ::testing::TestParamInfo<PressRow>& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, DisabledInputIgnoresTheMouse) {
  CButtonClass button;
  const ButtonData data = Data(true, true);
  ASSERT_TRUE(button.Initialise(&data));
  button.SetInputDisabled(true);
  const MouseRecord press = Mouse(MOUSE_LEFT, 110, 60);
  button.UpdateLight(&press, false, false);
  EXPECT_FALSE(button.IsPressed());
  button.SetInputDisabled(false);
  // The same held press now counts, which shows that the disabled update did not note the mouse
  // button as already down.
  button.UpdateLight(&press, false, false);
  EXPECT_TRUE(button.IsPressed());
}

struct LightRow {
  const char* name;
  bool top, bottom, both;
  int state;
};

class ButtonLights : public ::testing::TestWithParam<LightRow> {};

TEST_P(ButtonLights, ComputeLightState) {
  const LightRow& row = GetParam();
  EXPECT_EQ(CButtonClass::ComputeLightState(row.top, row.bottom, row.both), row.state);
}

// The third flag alone is enough for LIGHT_BOTH, whatever the other two say; top and bottom
// together give the same state.
INSTANTIATE_TEST_SUITE_P(Inputs, ButtonLights,
                         ::testing::Values(LightRow{"None", false, false, false, LIGHT_NONE},
                                           LightRow{"TopOnly", true, false, false, LIGHT_TOP},
                                           LightRow{"BottomOnly", false, true, false, LIGHT_BOTTOM},
                                           LightRow{"TopAndBottom", true, true, false, LIGHT_BOTH},
                                           LightRow{"TopAndBoth", true, false, true, LIGHT_BOTH},
                                           LightRow{"BothAlone", false, false, true, LIGHT_BOTH}),
                         [](const ::testing::TestParamInfo<LightRow>& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, TwoLightLatchedWithBottomLightShowsBotIn) {
  CButtonClass button;
  const ButtonData data = Data(false, false);
  ASSERT_TRUE(button.Initialise(&data));
  MouseRecord mouse = Mouse(MOUSE_LEFT, 110, 60);
  // The press sets the button and the release with the next update leaves it latched. A third
  // update is needed before the slot shows it.
  button.UpdateTwoLight(&mouse, false, true, false);
  mouse = Mouse(MOUSE_NONE, 110, 60);
  button.UpdateTwoLight(&mouse, false, true, false);
  EXPECT_EQ(button.GetPressState(), BUTTON_LATCHED);
  button.UpdateTwoLight(&mouse, false, true, false);
  EXPECT_EQ(button.GetState(), 1);  // "\BotIn.bmp"
  // Without a mouse record the press state is left as it is. The light state changes at once, but
  // the slot still shows the bottom light until a later update.
  button.UpdateTwoLight(nullptr, true, false, false);  // lights only
  EXPECT_EQ(button.GetLightState(), LIGHT_TOP);
  EXPECT_EQ(button.GetState(), 1);
}

TEST_F(ButtonTest, OneLightTableForLightInputsAndPressedDefaults) {
  CButtonClass button;
  const ButtonData data = Data(true, false);
  ASSERT_TRUE(button.Initialise(&data));
  // The setters pick the slot directly. One-light slots are ordered in and lit 0, in and unlit 1,
  // out and lit 2, out and unlit 3, so an out slot is its in slot plus 2.
  button.SetLightInputs(true, false);
  EXPECT_EQ(button.GetState(), 2);  // out and lit
  button.SetPressed(true);
  EXPECT_EQ(button.GetState(), 0);  // in and lit
  button.SetLightInputs(false, false);
  EXPECT_EQ(button.GetState(), 1);  // in and unlit
  button.SetPressed(false);
  EXPECT_EQ(button.GetState(), 3);  // out and unlit: a slot a one-light button has

  CButtonClass twoLight;
  const ButtonData two = Data(false, false);
  ASSERT_TRUE(twoLight.Initialise(&two));
  // With no lights set, a two-light button uses slot 7 when out and 3 when in, so here the out
  // slot is the in slot plus 4.
  twoLight.SetPressed(false);
  EXPECT_EQ(twoLight.GetState(), 7);  // "\NoneOut.bmp"
  twoLight.SetPressed(true);
  EXPECT_EQ(twoLight.GetState(), 3);  // "\NoneIn.bmp"
}

}  // namespace
