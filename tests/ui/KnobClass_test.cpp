/*
 * Checks two mouse-driven controls: a knob whose eight positions lie in the outer cells of a three
 * by three grid, and a rotary knob that steps a value or reports wheel turns. Each suite writes
 * coloured bitmaps to a folder, initialises a knob from them and passes it records made by Mouse.
 * Mouse also publishes its point class-wide, so the record made last decides the published point.
 * The rotary knob keeps state between calls, which is why its tests release the button between
 * presses and count calls.
 */
#include "ui/KnobClass.h"

#include "ControlFixtures.h"
#include "platform/Image.h"
#include "platform/RecordingDeviceContext.h"
#include "ui/RotaryKnobClass.h"

#include <gtest/gtest.h>

#include <string>

using controls_test::ImageFolder;
using controls_test::Mouse;
using controls_test::SlotColour;

namespace {

// A 90 x 90 knob at (200, 100) (origin (0, 0), design (200, 100), scale 1):
// cells of 30 x 30.
class KnobTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new ImageFolder("knobs");
    for (int i = 0; i < kKnobPositions; ++i) {
      // The image files are named by angle in steps of 45 degrees, so position 6 reads
      // Knob270.bmp. The slot colour matches the position.
      folder_->Write(std::string("Knobs\\Test") + KnobClass::kImageFiles[i], 90, 90, SlotColour(i));
    }
  }
  static void TearDownTestSuite() { delete folder_; }

  static KnobData Data(std::array<bool, kKnobPositions> enabled, int verticalMargin = 0, int horizontalMargin = 0) {
    KnobData data;
    data.positionEnabled = enabled;
    data.imageFolder = folder_->Root().c_str();
    data.knobName = "Knobs\\Test";
    data.x = 200;
    data.y = 100;
    data.verticalMargin = verticalMargin;
    data.horizontalMargin = horizontalMargin;
    return data;
  }

  static constexpr std::array<bool, kKnobPositions> kAll = {true, true, true, true, true, true, true, true};
  static constexpr std::array<bool, kKnobPositions> kRange = {true, true, true, true, false, false, true, true};
  static inline ImageFolder* folder_ = nullptr;
};

// Because the knob starts at 2, an expected 2 also stands for a press that selected nothing.
struct CellRow {
  const char* name;
  int mouseState;
  int x, y;       // relative to the knob
  int margin;     // both margins
  bool rangeKnob; // positions 4 and 5 disabled
  int expected;   // position after the click (the knob starts at 2)
};

class KnobCells : public KnobTest, public ::testing::WithParamInterface<CellRow> {};

TEST_P(KnobCells, ClickSelectsThePositionOfItsCell) {
  const CellRow& row = GetParam();
  KnobClass knob;
  const KnobData data = row.rangeKnob ? Data(kRange, row.margin, row.margin) : Data(kAll, row.margin, row.margin);
  ASSERT_TRUE(row.margin ? knob.InitialiseWithMargins(&data) : knob.Initialise(&data));
  knob.SetPosition(2);
  const MouseRecord mouse = Mouse(row.mouseState, 200 + row.x, 100 + row.y);
  knob.SelectPositionAt(&mouse);
  EXPECT_EQ(knob.GetPosition(), row.expected);
}

// Positions count clockwise from the top centre: (75, 15) falls in the column 60 to 90 and the row
// 0 to 30, which is position 1. Borders belong to no cell, so x = 30 selects nothing. A margin of
// 10 lets the outer cells reach beyond the image, so y = -5 still counts as the top row. The mouse
// states 1, 2 and 3 select alike.
INSTANTIATE_TEST_SUITE_P(
    Presses, KnobCells,
    ::testing::Values(CellRow{"TopCentreIsZero", 1, 45, 15, 0, false, 0},
                      CellRow{"TopRightIsOne", 1, 75, 15, 0, false, 1},
                      CellRow{"RightIsTwo", 1, 75, 45, 0, false, 2},
                      CellRow{"BottomRightIsThree", 1, 75, 75, 0, false, 3},
                      CellRow{"BottomIsFour", 1, 45, 75, 0, false, 4},
                      CellRow{"BottomLeftIsFive", 1, 15, 75, 0, false, 5},
                      CellRow{"LeftIsSix", 1, 15, 45, 0, false, 6},
                      CellRow{"TopLeftIsSeven", 1, 15, 15, 0, false, 7},
                      CellRow{"CentreCellSelectsNothing", 1, 45, 45, 0, false, 2},
                      CellRow{"VerticalCellBorderSelectsNothing", 1, 30, 15, 0, false, 2},
                      CellRow{"HorizontalCellBorderSelectsNothing", 1, 15, 30, 0, false, 2},
                      CellRow{"DisabledPositionIsSkipped", 1, 45, 75, 0, true, 2},
                      CellRow{"AboveTheImageWithoutMargin", 1, 45, -5, 0, false, 2},
                      CellRow{"AboveTheImageInsideTheMargin", 1, 45, -5, 10, false, 0},
                      CellRow{"LeftOfTheImageInsideTheMargin", 1, -5, 45, 10, false, 6},
                      CellRow{"NoButtonSelectsNothing", 0, 45, 15, 0, false, 2},
                      CellRow{"RightButtonSelectsToo", 2, 45, 15, 0, false, 0},
                      CellRow{"WheelSelectsToo", 3, 15, 45, 0, false, 6}),
    [](const ::testing::TestParamInfo<CellRow>& info) { return std::string(info.param.name); });

TEST_F(KnobTest, SetPositionRefusesOutOfRangeAndDisabledPositions) {
  KnobClass knob;
  const KnobData data = Data(kRange);
  ASSERT_TRUE(knob.Initialise(&data));
  knob.SetPosition(7);
  for (int bad : {8, -1, 4, 5}) {
    knob.SetPosition(bad);
    EXPECT_EQ(knob.GetPosition(), 7) << bad;
  }
  // The click area is relative to the knob, so its place at (200, 100) is not added. An index out
  // of range leaves the rectangle as it was.
  platform::Rect area{1, 2, 3, 4};
  knob.GetClickArea(&area, 8);
  EXPECT_EQ(area, (platform::Rect{1, 2, 3, 4}));
  knob.GetClickArea(&area, 3);
  EXPECT_EQ(area, (platform::Rect{60, 60, 90, 90}));
}

TEST_F(KnobTest, OnlyEnabledPositionsNeedImages) {
  ImageFolder partial("knobpartial");
  partial.Write("Knobs\\Range\\Knob000.bmp", 60, 60, SlotColour(0));
  partial.Write("Knobs\\Range\\Knob270.bmp", 60, 60, SlotColour(6));
  KnobClass knob;
  KnobData data = Data({true, false, false, false, false, false, true, false});
  data.imageFolder = partial.Root().c_str();
  data.knobName = "Knobs\\Range";
  EXPECT_TRUE(knob.Initialise(&data));
  // Enabling position 1 calls for an image the folder lacks, and this single missing file fails
  // the whole initialisation.
  data.positionEnabled[1] = true;  // Knob045.bmp is missing
  KnobClass missing;
  EXPECT_FALSE(missing.Initialise(&data));
  EXPECT_EQ(missing.GetMessage(), "CBaseCockpitControl::Initialise ... No image was loaded ");
}

// Rotary knob: 40 x 20 at (50, 60); halves split at x = 20.
class RotaryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new ImageFolder("rotary");
    folder_->Write("RotaryKnobs\\Turn.bmp", 40, 20, SlotColour(0));
    folder_->Write("RotaryKnobs\\Rest.bmp", 40, 20, SlotColour(2));
  }
  static void TearDownTestSuite() { delete folder_; }

  void SetUp() override {
    RotaryKnobData data;
    data.imageFolder = folder_->Root().c_str();
    data.imageNames[0] = "Turn.bmp";
    data.imageNames[1] = "Turn.bmp";
    data.imageNames[2] = "Rest.bmp";
    data.originX = 30;
    data.originY = 40;
    data.x = 40;
    data.y = 40;
    // The scale applies to the design position but not to the origin: 30 + 40 * 0.5 = 50 and 40 +
    // 40 * 0.5 = 60.
    data.scale = 0.5;
    data.step = 1;
    data.minimum = 0;
    data.maximum = 10;
    // A failed assertion here makes GoogleTest skip the test body, so the tests can rely on an
    // initialised knob.
    ASSERT_TRUE(knob_.Initialise(&data));
  }

  static inline ImageFolder* folder_ = nullptr;
  RotaryKnobClass knob_;
};

struct HalfRow {
  const char* name;
  int x, y;  // relative to the knob
  // What IsMouseOver must return; it is false on the split line too, although that point lies
  // within the bitmap.
  bool over;
  int change;  // of one press from value 5
};

class RotaryHalves : public RotaryTest, public ::testing::WithParamInterface<HalfRow> {};

TEST_P(RotaryHalves, PressOnAHalfStepsTheValue) {
  const HalfRow& row = GetParam();
  knob_.SetValue(5);
  const MouseRecord mouse = Mouse(MOUSE_LEFT, 50 + row.x, 60 + row.y);
  EXPECT_EQ(knob_.IsMouseOver(&mouse), row.over);
  knob_.HandleMouse(&mouse);
  EXPECT_EQ(knob_.GetValue(), 5 + row.change);
  EXPECT_EQ(knob_.WasChanged(), row.change != 0);
}

// The halves leave out their borders: x = 20 belongs to neither, and x = 0 and y = 20 are outside.
// So a press at x = 30 gives 5 + 1 = 6 and one at x = 10 gives 4.
INSTANTIATE_TEST_SUITE_P(Points, RotaryHalves,
                         ::testing::Values(HalfRow{"RightHalfRaises", 30, 10, true, 1},
                                           HalfRow{"LeftHalfLowers", 10, 10, true, -1},
                                           HalfRow{"SplitLineIsNeither", 20, 10, false, 0},
                                           HalfRow{"LeftEdgeIsOutside", 0, 10, false, 0},
                                           HalfRow{"BottomEdgeIsOutside", 30, 20, false, 0},
                                           HalfRow{"OutsideTheKnob", 60, 10, false, 0}),
                         [](const ::testing::TestParamInfo<HalfRow>& info) { return std::string(info.param.name); });

TEST_F(RotaryTest, ValueIsHeldAtItsLimitsOrWraps) {
  const MouseRecord right = Mouse(MOUSE_LEFT, 80, 70);
  const MouseRecord up = Mouse(MOUSE_NONE, 80, 70);
  knob_.SetValue(10);
  // A step from 10 to 11 is held at 10 by HandleMouse, whereas HandleMouseWrapping goes round to
  // 0. Below the minimum the same holds the other way: 0 stays 0 or becomes 10.
  knob_.HandleMouse(&right);
  EXPECT_EQ(knob_.GetValue(), 10);
  // The release ends the hold, so the next call counts as a new press.
  knob_.HandleMouse(&up);
  knob_.HandleMouseWrapping(&right);
  EXPECT_EQ(knob_.GetValue(), 0);
  knob_.HandleMouse(&up);
  // Made only now, because Mouse would otherwise publish the left point before the presses on the
  // right half.
  const MouseRecord left = Mouse(MOUSE_LEFT, 55, 70);
  knob_.SetValue(0);
  knob_.HandleMouse(&left);
  EXPECT_EQ(knob_.GetValue(), 0);
  knob_.HandleMouse(&up);
  knob_.HandleMouseWrapping(&left);
  EXPECT_EQ(knob_.GetValue(), 10);
  knob_.SetValue(-4);
  EXPECT_EQ(knob_.GetValue(), 0);
  knob_.SetValue(99);
  EXPECT_EQ(knob_.GetValue(), 10);
}

TEST_F(RotaryTest, HeldButtonRepeatsEverySecondTickUnlessFast) {
  // Comes before SetValue, since under the limits from SetUp the value 100 would be held at 10.
  // The maximum is the first argument.
  knob_.SetLimits(1000, 0);
  knob_.SetValue(100);
  const MouseRecord held = Mouse(MOUSE_LEFT, 80, 70);
  for (int tick = 0; tick < 10; ++tick) knob_.HandleMouse(&held);
  // acts on the press (call 1) and then on the even calls 2, 4, 6, 8, 10
  EXPECT_EQ(knob_.GetValue(), 106);

  const MouseRecord up = Mouse(MOUSE_NONE, 80, 70);
  knob_.HandleMouse(&up);
  knob_.SetValue(100);
  // In fast mode each of the ten calls steps the value, so it ends at 110 instead of 106.
  knob_.SetFast();
  for (int tick = 0; tick < 10; ++tick) knob_.HandleMouse(&held);
  EXPECT_EQ(knob_.GetValue(), 110);
}

TEST_F(RotaryTest, StepCanBeChangedAndRestored) {
  knob_.SetLimits(1000, 0);
  knob_.SetValue(100);
  knob_.SetStep(10);
  const MouseRecord held = Mouse(MOUSE_LEFT, 80, 70);
  const MouseRecord up = Mouse(MOUSE_NONE, 80, 70);
  knob_.HandleMouse(&held);
  knob_.HandleMouse(&up);
  EXPECT_EQ(knob_.GetValue(), 110);
  // Goes back to the step of 1 given at initialisation, so the next press takes 110 to 111.
  knob_.RestoreStep();
  knob_.HandleMouse(&held);
  EXPECT_EQ(knob_.GetValue(), 111);
}

TEST_F(RotaryTest, WheelTurnIsReportedAtMostEveryFifthCall) {
  bool first = false;
  bool second = false;
  const MouseRecord towards = Mouse(MOUSE_WHEEL_TOWARDS, 60, 70);
  std::string reported;
  // A report silences the next four calls, so calls 1, 6 and 11 report. The last of them ends the
  // loop, which leaves first set for the checks below.
  for (int call = 0; call < 11; ++call) reported += knob_.GetTurn(&towards, &first, &second) ? 'T' : '.';
  EXPECT_EQ(reported, "T....T....T");
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(knob_.GetImage(), RotaryKnobClass::kImageTurnedFirst);

  const MouseRecord away = Mouse(MOUSE_WHEEL_AWAY, 60, 70);
  // The pause holds across directions: four calls after the last report stay silent although the
  // wheel now turns the other way, and the fifth reports it.
  for (int call = 0; call < 4; ++call) EXPECT_FALSE(knob_.GetTurn(&away, &first, &second));
  EXPECT_TRUE(knob_.GetTurn(&away, &first, &second));
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  EXPECT_EQ(knob_.GetImage(), RotaryKnobClass::kImageTurnedSecond);

  const MouseRecord still = Mouse(MOUSE_NONE, 60, 70);
  for (int call = 0; call < 5; ++call) EXPECT_FALSE(knob_.GetTurn(&still, &first, &second));
  EXPECT_EQ(knob_.GetImage(), RotaryKnobClass::kImageAtRest);
  const MouseRecord elsewhere = Mouse(MOUSE_WHEEL_TOWARDS, 10, 10);
  EXPECT_FALSE(knob_.GetTurn(&elsewhere, &first, &second));
}

TEST(RotaryKnob, FailedKnobNeverReportsATurn) {
  ImageFolder empty("rotaryempty");
  RotaryKnobClass knob;
  RotaryKnobData data;
  data.imageFolder = empty.Root().c_str();
  data.imageNames[0] = "BaroKnob.bmp";
  EXPECT_FALSE(knob.Initialise(&data));
  bool first = false;
  bool second = false;
  const MouseRecord towards = Mouse(MOUSE_WHEEL_TOWARDS, 1, 1);
  // Twelve calls outlast the pause between reports more than once, so the false results come from
  // the failed initialisation and not from the pause.
  for (int call = 0; call < 12; ++call) EXPECT_FALSE(knob.GetTurn(&towards, &first, &second));
  EXPECT_FALSE(first);
}

TEST_F(RotaryTest, DrawsTheRestImageUntilTurned) {
  platform::RecordingDeviceContext dc;
  knob_.Draw(&dc);
  ASSERT_EQ(dc.CallsStartingWith("DrawBitmap").size(), 1u);
  platform::Image image(120, 100);
  knob_.Draw(&image.Context());
  EXPECT_EQ(image.PixelAt(50, 60), SlotColour(2));
  knob_.SetImage(0);
  knob_.Draw(&image.Context());
  // This is the last pixel of the bitmap, 50 + 40 - 1 and 60 + 20 - 1, which shows that the image
  // keeps its own size at scale 0.5.
  EXPECT_EQ(image.PixelAt(89, 79), SlotColour(0));
}

}  // namespace
