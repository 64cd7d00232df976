/*
 * Checks cockpit switches and lights from image loading to drawing. A folder of small test bitmaps
 * is written once per suite; each test fills a data record, initialises a control from it, then
 * feeds mouse records or inputs and reads back the position, outputs, light state or logged bitmap
 * calls. A switch has positions 0, 1 and 2: output 0 is on in position 0, output 1 in position 2,
 * and neither in the middle. Initialisation has to succeed first, since a failed switch ignores
 * later positions and writes no outputs.
 */
#include "ui/SwitchClass.h"

#include "ControlFixtures.h"
#include "platform/RecordingDeviceContext.h"
#include "ui/LightClass.h"

#include <gtest/gtest.h>

#include <string>

using controls_test::ImageFolder;
using controls_test::Mouse;
using controls_test::SlotColour;

namespace {

// Switch images 33 x 30 (thirds of the height cut at 10 and 20, of the width
// at 11 and 22; halves at 15 and 16); the switch sits at (100, 200).
class SwitchTest : public ::testing::Test {
 protected:
  // Runs once before the first test of a suite. `SwitchThresholds` inherits this function and the
  // static pointer but counts as a suite of its own, so it creates and deletes its own folder
  // object.
  static void SetUpTestSuite() {
    folder_ = new ImageFolder("switches");
    for (int i = 0; i < 3; ++i) folder_->Write("Switches\\Pos" + std::to_string(i) + ".bmp", 33, 30, SlotColour(i));
  }
  static void TearDownTestSuite() { delete folder_; }

  // The scale applies to x and y but not to the origin: 80 + 40 x 0.5 = 100 and 180 + 40 x 0.5 =
  // 200, the place that the mouse coordinates in these tests assume.
  static SwitchData Data(int type) {
    SwitchData data;
    data.imageFolder = folder_->Root().c_str();
    data.type = type;
    for (int i = 0; i < 3; ++i) data.imageNames[i] = "Pos" + std::to_string(i) + ".bmp";
    data.originX = 80;
    data.originY = 180;
    data.x = 40;
    data.y = 40;
    data.scale = 0.5;
    return data;
  }

  static inline ImageFolder* folder_ = nullptr;
};

// One press and the position it must lead to. The name becomes part of the test's name, so it has
// to be unique and made of letters and digits.
struct ThresholdRow {
  const char* name;
  int type;
  int x, y;  // relative to the switch
  int expected;  // the switch starts in position 1
};

class SwitchThresholds : public SwitchTest, public ::testing::WithParamInterface<ThresholdRow> {};

TEST_P(SwitchThresholds, PressSelectsThePositionOfItsArea) {
  const ThresholdRow& row = GetParam();
  SwitchClass sw;
  const SwitchData data = Data(row.type);
  ASSERT_TRUE(sw.Initialise(&data));
  // Starting in the middle means that an expected 1 covers two outcomes: the press chose the
  // middle, or it fell on a border or outside and changed nothing.
  sw.SetPosition(1);
  const MouseRecord mouse = Mouse(MOUSE_LEFT, 100 + row.x, 200 + row.y);
  sw.HandleMouse(&mouse);
  EXPECT_EQ(sw.GetPosition(), row.expected);
}

// Limits are exclusive. With thirds, y = 10 and y = 20 still belong to the middle. With halves,
// the dividing pixel itself selects nothing: y = 15 of 30, or x = 33 / 2 = 16, leaves the switch
// where it was. x = 0 counts as outside, although y = 5 alone would select the upper position. The
// spring types 5 and 6 are pressed in their outer thirds.
INSTANTIATE_TEST_SUITE_P(
    Presses, SwitchThresholds,
    ::testing::Values(ThresholdRow{"VerticalThreeUpper", 1, 16, 5, 0},
                      ThresholdRow{"VerticalThreeMiddle", 1, 16, 15, 1},
                      ThresholdRow{"VerticalThreeLower", 1, 16, 25, 2},
                      ThresholdRow{"VerticalThreeBorderAtTen", 1, 16, 10, 1},
                      ThresholdRow{"VerticalThreeBorderAtTwenty", 1, 16, 20, 1},
                      ThresholdRow{"VerticalThreeLeftEdge", 1, 0, 5, 1},
                      ThresholdRow{"VerticalTwoUpper", 2, 16, 14, 0},
                      ThresholdRow{"VerticalTwoBorder", 2, 16, 15, 1},
                      ThresholdRow{"VerticalTwoLower", 2, 16, 16, 2},
                      ThresholdRow{"HorizontalThreeLeft", 3, 5, 15, 0},
                      ThresholdRow{"HorizontalThreeMiddle", 3, 16, 15, 1},
                      ThresholdRow{"HorizontalThreeRight", 3, 30, 15, 2},
                      ThresholdRow{"HorizontalThreeBorder", 3, 22, 15, 1},
                      ThresholdRow{"HorizontalTwoLeft", 4, 15, 15, 0},
                      ThresholdRow{"HorizontalTwoBorder", 4, 16, 15, 1},
                      ThresholdRow{"HorizontalTwoRight", 4, 17, 15, 2},
                      ThresholdRow{"VerticalSpringUpper", 5, 16, 5, 0},
                      ThresholdRow{"HorizontalSpringRight", 6, 30, 15, 2},
                      ThresholdRow{"OutsideTheSwitch", 3, 40, 15, 1}),
    [](const ::testing::TestParamInfo<ThresholdRow>& info) { return std::string(info.param.name); });

TEST_F(SwitchTest, OnlyTheLeftButtonMovesIt) {
  SwitchClass sw;
  const SwitchData data = Data(SWITCH_HORIZONTAL_THREE);
  ASSERT_TRUE(sw.Initialise(&data));
  sw.SetPosition(1);
  // The point lies 5 pixels into the switch, in its left third, so a left press there would move
  // it to position 0; the button state alone makes the difference.
  for (int state : {0, 2, 3, 4}) {
    const MouseRecord mouse = Mouse(state, 105, 215);
    sw.HandleMouse(&mouse);
    EXPECT_EQ(sw.GetPosition(), 1) << state;
  }
}

// Presses at heights 5 and 25 pick the two halves.
TEST_F(SwitchTest, TwoPositionOutputsAndTheMiddleFromInputs) {
  SwitchClass sw;
  const SwitchData data = Data(SWITCH_VERTICAL_TWO);
  ASSERT_TRUE(sw.Initialise(&data));
  bool out[2] = {false, false};
  MouseRecord mouse = Mouse(MOUSE_LEFT, 110, 205);
  sw.HandleMouse(&mouse);
  sw.GetOutputs(out);
  EXPECT_TRUE(out[0]);
  EXPECT_FALSE(out[1]);
  mouse = Mouse(MOUSE_LEFT, 110, 225);
  sw.HandleMouse(&mouse);
  sw.GetOutputs(out);
  EXPECT_FALSE(out[0]);
  EXPECT_TRUE(out[1]);
  const bool none[2] = {false, false};
  // Inputs can bring a two-position switch to the middle, which a press in either half does not
  // do.
  sw.SetPositionFromInputs(none);
  EXPECT_EQ(sw.GetPosition(), 1);
  sw.GetOutputs(out);
  EXPECT_FALSE(out[0]);
  EXPECT_FALSE(out[1]);
  // When both inputs are on, the first one wins.
  const bool both[2] = {true, true};
  sw.SetPositionFromInputs(both);
  EXPECT_EQ(sw.GetPosition(), 0);
}

// The delay is counted in calls, not in time, so how long a spring switch stays over depends on
// how often the caller reads it.
TEST_F(SwitchTest, SpringSwitchReturnsToTheMiddleTenReadsAfterRelease) {
  SwitchClass sw;
  const SwitchData data = Data(SWITCH_VERTICAL_SPRING);
  ASSERT_TRUE(sw.Initialise(&data));
  sw.SetPosition(1);
  bool out[2] = {false, false};
  // Held for three ticks: the switch stays up while the button is held.
  const MouseRecord held = Mouse(MOUSE_LEFT, 110, 205);
  for (int tick = 0; tick < 3; ++tick) {
    sw.HandleMouse(&held);
    sw.GetOutputs(out);
    EXPECT_TRUE(out[0]) << tick;
  }
  // Released: ten more reads up, then back in the middle.
  const MouseRecord released = Mouse(MOUSE_NONE, 110, 205);
  int readsUp = 0;
  // Each tick handles the mouse once and reads once, as in the held phase. Fifteen ticks exceed
  // the ten that are expected, so the loop also sees the outputs after the return.
  for (int tick = 0; tick < 15; ++tick) {
    sw.HandleMouse(&released);
    sw.GetOutputs(out);
    if (out[0]) ++readsUp;
  }
  EXPECT_EQ(readsUp, 10);
  EXPECT_FALSE(out[0]);
  EXPECT_FALSE(out[1]);
  EXPECT_EQ(sw.GetPosition(), 1);
}

// Thirty reads are three times the spring delay, and the switch is still in position 2.
TEST_F(SwitchTest, PlainSwitchNeverSpringsBack) {
  SwitchClass sw;
  const SwitchData data = Data(SWITCH_VERTICAL_THREE);
  ASSERT_TRUE(sw.Initialise(&data));
  const MouseRecord press = Mouse(MOUSE_LEFT, 110, 225);
  sw.HandleMouse(&press);
  bool out[2] = {false, false};
  for (int tick = 0; tick < 30; ++tick) sw.GetOutputs(out);
  EXPECT_EQ(sw.GetPosition(), 2);
  EXPECT_TRUE(out[1]);
}

// One missing image out of three is enough to fail the whole switch, and the message gives the
// full path of that image.
TEST_F(SwitchTest, FailedSwitchIgnoresPositionsAndWritesNoOutputs) {
  SwitchClass sw;
  SwitchData data = Data(SWITCH_HORIZONTAL_THREE);
  data.imageNames[2] = "Missing.bmp";
  EXPECT_FALSE(sw.Initialise(&data));
  EXPECT_FALSE(sw.IsValid());
  EXPECT_EQ(sw.GetMessage(), "CBaseCockpitControl::IsSwitchValid \n\n" + folder_->Root() + "\\Switches\\Missing.bmp");
  sw.SetPosition(2);
  EXPECT_EQ(sw.GetPosition(), 0);
  // Both start true because position 0 would write true and false: a second value that is still
  // true shows that the array was not touched. Callers therefore need to give it starting values
  // themselves.
  bool out[2] = {true, true};
  sw.GetOutputs(out);
  EXPECT_TRUE(out[0]);
  EXPECT_TRUE(out[1]);
}

// The bitmap keeps its full 33 x 30 pixels at scale 0.5; the scale moves the switch but does not
// shrink it. Position 2 is accepted by `SetPosition`, yet logs no bitmap.
TEST_F(SwitchTest, TypeTwoDrawsNothingInPositionTwoWithoutItsImage) {
  SwitchClass sw;
  SwitchData data = Data(SWITCH_VERTICAL_TWO);
  data.imageNames[2] = "";
  ASSERT_TRUE(sw.Initialise(&data));
  platform::RecordingDeviceContext dc;
  sw.SetPosition(0);
  sw.Draw(&dc);
  EXPECT_EQ(dc.CallsStartingWith("DrawBitmap"), std::vector<std::string>{"DrawBitmap(100,200,133,230,0,0,33x30)"});
  dc.Clear();
  sw.SetPosition(2);
  sw.Draw(&dc);
  EXPECT_TRUE(dc.CallsStartingWith("DrawBitmap").empty());
}

// Here the scale covers the sum of both pairs: (100 + 20) x 0.5 = 60 and (200 + 40) x 0.5 = 120.
// The same numbers in a `SwitchData` would give 110 and 220, so the two records are not
// interchangeable.
TEST_F(SwitchTest, ItemRecordScalesItsFirstPairAsTheOrigin) {
  SwitchClass sw;
  SwitchItemRecord item;
  item.itemId = 12;
  item.imageFolder = folder_->Root().c_str();
  item.type = SWITCH_HORIZONTAL_THREE;
  for (int i = 0; i < 3; ++i) item.imageNames[i] = "Pos" + std::to_string(i) + ".bmp";
  item.originX = 100;
  item.originY = 200;
  item.x = 20;
  item.y = 40;
  item.scale = 0.5;
  ASSERT_TRUE(sw.InitialiseFromItem(&item));
  EXPECT_EQ(sw.GetId(), 12);
  EXPECT_EQ(sw.GetControlPosition(), (platform::Point{60, 120}));
}

// The inputs of one lamp update and whether it must be lit.
struct LampRow {
  const char* name;
  bool powered, input1, input2;
  bool lit;
};

// Has its own static folder, separate from that of the switches. A lamp is a directory holding
// On.bmp and Off.bmp, and `buttonName` is the path of that directory below the image folder.
class LightStates : public ::testing::TestWithParam<LampRow> {
 protected:
  static void SetUpTestSuite() {
    folder_ = new ImageFolder("lights");
    folder_->Write("Lights\\Lamp\\On.bmp", 8, 8, SlotColour(0));
    folder_->Write("Lights\\Lamp\\Off.bmp", 8, 8, SlotColour(1));
  }
  static void TearDownTestSuite() { delete folder_; }
  static inline ImageFolder* folder_ = nullptr;
};

TEST_P(LightStates, PoweredLightFollowsItsInputs) {
  const LampRow& row = GetParam();
  LightClass light;
  ButtonData data;
  data.itemId = 43;
  data.imageFolder = folder_->Root().c_str();
  data.buttonName = "Lights\\Lamp";
  ASSERT_TRUE(light.Initialise(&data));
  EXPECT_EQ(light.GetItemId(), 43);
  light.UpdatePowered(row.powered, row.input1, row.input2);
  EXPECT_EQ(light.IsLit(), row.lit);
  EXPECT_EQ(light.GetLightState(), row.lit ? LIGHT_TOP : LIGHT_NONE);
}

// The rows fit lit = second input or (powered and first input): the second input works without
// power, the first does not.
INSTANTIATE_TEST_SUITE_P(Inputs, LightStates,
                         ::testing::Values(LampRow{"UnpoweredIgnoresTheFirstInput", false, true, false, false},
                                           LampRow{"UnpoweredShowsTheSecondInput", false, false, true, true},
                                           LampRow{"PoweredFirstInput", true, true, false, true},
                                           LampRow{"PoweredSecondInput", true, false, true, true},
                                           LampRow{"PoweredNoInput", true, false, false, false}),
                         [](const ::testing::TestParamInfo<LampRow>& info) { return std::string(info.param.name); });

// This fixture takes parameters, but a plain `TEST_F` has none, so `GetParam` must not be called
// here.
TEST_F(LightStates, DrawIfAndTheOnImageElsewhere) {
  LightClass light;
  ButtonData data;
  data.imageFolder = folder_->Root().c_str();
  data.buttonName = "Lights\\Lamp";
  data.x = 5;
  data.y = 6;
  ASSERT_TRUE(light.Initialise(&data));
  // The light is off from here on, yet `DrawOnImageAt` still draws, at the place given to it and
  // not at the light's own (5,6).
  light.UpdateLight(false, false);
  platform::RecordingDeviceContext dc;
  light.DrawIf(false, &dc);
  EXPECT_TRUE(dc.Calls().empty());
  light.DrawIf(true, &dc);
  light.DrawOnImageAt(&dc, 40, 50);
  EXPECT_EQ(dc.CallsStartingWith("DrawBitmap"),
            (std::vector<std::string>{"DrawBitmap(5,6,13,14,0,0,8x8)", "DrawBitmap(40,50,48,58,0,0,8x8)"}));
}

// Neither image exists in that directory; the message names Off.bmp.
TEST_F(LightStates, MissingLampReportsThePath) {
  LightClass light;
  ButtonData data;
  data.imageFolder = folder_->Root().c_str();
  data.buttonName = "Lights\\Nothing";
  EXPECT_FALSE(light.Initialise(&data));
  EXPECT_EQ(light.GetMessage(),
            "CBaseCockpitControl::Initialise\n This image was not loaded\n\n" + folder_->Root() + "\\Lights\\Nothing\\Off.bmp");
}

}  // namespace
