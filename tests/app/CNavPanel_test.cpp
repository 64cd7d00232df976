#include "app/CNavPanel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "displays/CHsi.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "tests/support/SystemsRecordFixture.h"
#include "ui/CScreenPosition.h"

namespace {
const std::string kBitmaps = std::string(PELMORA_SOURCE_DIR) + "/data/Bitmaps";

class NavPanelTest : public SystemsRecordTest {
 protected:
  NavPanelTest() : hsi_(0, record_.get()) {
    platform::EnsureApplication();
    CScreenPosition::ResetClassWide();
    CBasePanel::SetSharedRecord(record_.get());
    panel_.EnableBaroOffset();
    initialised_ = panel_.Initialise(kBitmaps.c_str(), 0, 0, 0, 1.0);
    panel_.SetDefaults({7, 2, 2, 2, -1, false, false, 1018});
  }
  ~NavPanelTest() override {
    CBasePanel::SetSharedRecord(nullptr);
    CScreenPosition::ResetClassWide();
  }

  // One simulation step: the panel reads the mouse, then the ND data runs.
  void Step(int state, platform::Point at) {
    CScreenPosition::SetMouse(0, 0, at.x, at.y);
    const MouseRecord mouse{state, at.x, at.y};
    panel_.Update(&mouse);
    hsi_.Update();
  }
  void Step() { Step(MOUSE_NONE, last_); }
  // A press held for one step, then released.
  void Click(platform::Point at, int state = MOUSE_LEFT) {
    last_ = at;
    Step(state, at);
    Step(MOUSE_NONE, at);
  }
  static platform::Point Centre(const platform::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  platform::Point KnobPosition(const KnobClass& knob, int position) const {
    platform::Rect area;
    knob.GetClickArea(&area, position);
    const platform::Point origin = knob.GetControlPosition();
    const platform::Point c = Centre(area);
    return {origin.x + c.x, origin.y + c.y};
  }
  platform::Point BaroHalf(bool increase) const {
    const RotaryKnobClass& knob = panel_.BaroKnob();
    platform::Rect half;
    if (increase) {
      knob.GetIncreaseArea(&half);
    } else {
      knob.GetDecreaseArea(&half);
    }
    const platform::Point origin = knob.GetControlPosition();
    const platform::Point c = Centre(half);
    return {origin.x + c.x, origin.y + c.y};
  }
  platform::Point ButtonCentre(int k) const {
    platform::Rect r;
    panel_.Button(k).GetRect(&r);
    return Centre(r);
  }
  EfisControlBlock Block() const {
    EfisControlBlock block;
    std::memcpy(&block, record_->EfisControl[0], sizeof block);
    return block;
  }
  std::string WindowAfterPaint() {
    platform::Image image(350, 225);
    panel_.Draw(&image.Context());
    return std::string(generic_sim::RecordText(Block().WindowText));
  }

  // Amber pixels in the baro window after a paint.
  int LitWindowPixels() {
    platform::Image image(350, 225);
    image.Fill(0);
    panel_.Draw(&image.Context());
    int lit = 0;
    for (int y = 55; y < 80; ++y) {
      for (int x = 16; x < 16 + 4 * 11; ++x) {
        const platform::ColourRef c = image.PixelAt(x, y);
        if (platform::RedOf(c) > 200 && platform::BlueOf(c) < 100) ++lit;
      }
    }
    return lit;
  }

  CHsi hsi_;
  CNavPanel panel_;
  bool initialised_ = false;
  platform::Point last_{0, 0};
};

TEST_F(NavPanelTest, InitialisesOnTheBundledBitmapsAndTheFirstA330Blocks) {
  ASSERT_TRUE(initialised_) << panel_.GetErrorText();
  EXPECT_FALSE(panel_.IsNarrowBody());
  EXPECT_TRUE(panel_.HasBackground());
  EXPECT_EQ(panel_.RangeKnob().GetPosition(), 7);
  EXPECT_EQ(panel_.ModeKnob().GetPosition(), 2);
  Step();
  EXPECT_EQ(Block().Range, 7);
  EXPECT_EQ(Block().Mode, 2);
  EXPECT_EQ(Block().PointerSelect[0][1], 1);  // both switches on VOR
  EXPECT_EQ(Block().PointerSelect[1][1], 1);
  EXPECT_EQ(Block().PointerSelect[0][0], 0);
}

TEST_F(NavPanelTest, InitialiseNeedsTheRecordAndAKnownFit) {
  CNavPanel unbound;
  CBasePanel::SetSharedRecord(nullptr);
  EXPECT_FALSE(unbound.Initialise(kBitmaps.c_str(), 0, 0, 0, 1.0));
  EXPECT_EQ(std::string(unbound.GetErrorText()), "CNavPanel::Initialise --> SharedMemory ptr not set");
  CBasePanel::SetSharedRecord(record_.get());
  unbound.SetAircraftFit(5);
  EXPECT_FALSE(unbound.Initialise(kBitmaps.c_str(), 0, 0, 0, 1.0));
  EXPECT_EQ(std::string(unbound.GetErrorText()), "CNavPanel::Initialise --> Incorrect aircraft fit");
  CNavPanel missing;
  EXPECT_FALSE(missing.Initialise("/nonexistent", 0, 0, 0, 1.0));
  EXPECT_EQ(std::string(missing.GetErrorText()), "CNavPanel::Initialise --> Could not set up panel buttons");
}

struct BaroStep {
  const char* action;
  const char* window;
  float sent;
};

TEST_F(NavPanelTest, BaroSequenceOfWindowTextAndSentValue) {
  ASSERT_TRUE(initialised_);
  const BaroStep steps[] = {{"start", " Std", 1013.25f},      {"right half", "1014", 1014.0f},
                            {"right click", "2994", 2994.0f}, {"left half twice", "2992", 2992.0f},
                            {"right click", "1013", 1013.0f}, {"wheel towards", " Std", 1013.25f}};
  for (const BaroStep& step : steps) {
    const std::string action = step.action;
    if (action == "start") {
      Step();
    } else if (action == "right half") {
      Click(BaroHalf(true));
    } else if (action == "right click") {
      Click(BaroHalf(true), MOUSE_RIGHT);
    } else if (action == "left half twice") {
      Click(BaroHalf(false));
      Click(BaroHalf(false));
    } else {
      Click(BaroHalf(true), MOUSE_WHEEL_TOWARDS);
    }
    EXPECT_EQ(WindowAfterPaint(), step.window) << action;
    EXPECT_FLOAT_EQ(Block().BaroReference, step.sent) << action;
  }
}

TEST_F(NavPanelTest, LeavingStandardSendsTheNewValueFromTheNextStep) {
  ASSERT_TRUE(initialised_);
  Step();
  Step(MOUSE_LEFT, BaroHalf(true));  // 1014 on the step that leaves STD
  EXPECT_FALSE(panel_.IsStandard());
  EXPECT_FLOAT_EQ(Block().BaroReference, 1013.25f);
  Step(MOUSE_NONE, BaroHalf(true));
  EXPECT_FLOAT_EQ(Block().BaroReference, 1014.0f);
  Click(BaroHalf(false));  // back to 1013 stays out of STD
  EXPECT_EQ(panel_.GetHpa(), 1013);
  EXPECT_FALSE(panel_.IsStandard());
  EXPECT_EQ(WindowAfterPaint(), "1013");
}

TEST_F(NavPanelTest, KnobsDriveTheNdRangeAndPageRefusingPositionsFourAndFive) {
  ASSERT_TRUE(initialised_);
  Click(KnobPosition(panel_.ModeKnob(), 0));  // ROSE NAV, the map ranges
  const int ranges[8] = {20, 40, 80, 160, 0, 0, 5, 10};
  for (int position : {0, 1, 2, 3, 6, 7}) {
    Click(KnobPosition(panel_.RangeKnob(), position));
    EXPECT_EQ(record_->HsiData[0].Map.Range, ranges[position]) << position;
  }
  for (int refused : {4, 5}) {
    Click(KnobPosition(panel_.RangeKnob(), refused));
    EXPECT_EQ(Block().Range, 7);
    EXPECT_EQ(record_->HsiData[0].Map.Range, 10);
  }
  const int pages[8] = {ND_ROSE_NAV, ND_ARC, ND_PLAN, ND_ENGINE, 0, 0, ND_ROSE_ILS, ND_ROSE_VOR};
  for (int position : {0, 1, 2, 3, 6, 7}) {
    Click(KnobPosition(panel_.ModeKnob(), position));
    EXPECT_EQ(record_->HsiData[0].nd_page, pages[position]) << position;
  }
  for (int refused : {4, 5}) {
    Click(KnobPosition(panel_.ModeKnob(), refused));
    EXPECT_EQ(Block().Mode, 7);
    EXPECT_EQ(record_->HsiData[0].nd_page, ND_ROSE_VOR);
  }
}

TEST_F(NavPanelTest, TheWheelOverASelectorKnobStepsItOneDetentAndStopsAtItsEnds) {
  ASSERT_TRUE(initialised_);
  const auto centre = [](const KnobClass& knob) {
    platform::Rect size;
    knob.GetSize(&size);
    const platform::Point origin = knob.GetControlPosition();
    return platform::Point{origin.x + size.right / 2, origin.y + size.bottom / 2};
  };
  const auto wheel = [&](const KnobClass& knob, int state) {
    panel_.OnWheel(state, centre(knob));
    Step();
  };
  Click(KnobPosition(panel_.ModeKnob(), 0));  // ROSE NAV
  Click(KnobPosition(panel_.RangeKnob(), 3));  // 160 NM, the clockwise end
  wheel(panel_.RangeKnob(), MOUSE_WHEEL_TOWARDS);
  EXPECT_EQ(Block().Range, 2);
  EXPECT_EQ(record_->HsiData[0].Map.Range, 80);
  wheel(panel_.RangeKnob(), MOUSE_WHEEL_AWAY);
  wheel(panel_.RangeKnob(), MOUSE_WHEEL_AWAY);
  EXPECT_EQ(Block().Range, 3) << "no detent beyond 160 NM";
  Click(KnobPosition(panel_.RangeKnob(), 6));  // 5 NM, the anticlockwise end
  wheel(panel_.RangeKnob(), MOUSE_WHEEL_TOWARDS);
  EXPECT_EQ(Block().Range, 6);
  wheel(panel_.RangeKnob(), MOUSE_WHEEL_AWAY);
  EXPECT_EQ(Block().Range, 7);
  EXPECT_EQ(record_->HsiData[0].Map.Range, 10);
  // The mode knob steps from ROSE VOR through north to ROSE NAV; the wheel
  // beside the knobs turns neither.
  Click(KnobPosition(panel_.ModeKnob(), 7));
  wheel(panel_.ModeKnob(), MOUSE_WHEEL_AWAY);
  EXPECT_EQ(Block().Mode, 0);
  EXPECT_EQ(record_->HsiData[0].nd_page, ND_ROSE_NAV);
  panel_.OnWheel(MOUSE_WHEEL_AWAY, {centre(panel_.ModeKnob()).x, centre(panel_.ModeKnob()).y + 200});
  Step();
  EXPECT_EQ(Block().Mode, 0);
  EXPECT_EQ(Block().Range, 7);
}

TEST_F(NavPanelTest, ALayerButtonIsLitATickAfterItsClickAndStaysPressedWhileHeld) {
  ASSERT_TRUE(initialised_);
  Click(KnobPosition(panel_.ModeKnob(), 1));  // ARC
  const platform::Point cstr = ButtonCentre(EFIS_CSTR);
  last_ = cstr;
  for (int tick = 0; tick < 3; ++tick) {
    Step(MOUSE_LEFT, cstr);
    EXPECT_EQ(Block().Buttons[EFIS_CSTR], 1) << tick;
  }
  Step(MOUSE_NONE, cstr);
  EXPECT_EQ(Block().Buttons[EFIS_CSTR], 0);
  EXPECT_EQ(record_->HsiData[0].Map.LayerCstr, 1);
  EXPECT_EQ(panel_.Button(EFIS_CSTR).GetLightState(), LIGHT_TOP);
  EXPECT_EQ(panel_.Button(EFIS_WPT).GetLightState(), LIGHT_NONE);
}

TEST_F(NavPanelTest, UnpoweredWindowIsBlankAndTheLampTestShowsEights) {
  ASSERT_TRUE(initialised_);
  Step();
  EXPECT_GT(LitWindowPixels(), 20);  // " Std" in amber segments
  record_->ElectricalBuses[2].Powered = 0;  // the panel lights' supply
  Step();
  ASSERT_EQ(record_->EfisLights[0][kEfisPanelUnpowered], 1);
  EXPECT_EQ(LitWindowPixels(), 0);
  record_->ElectricalBuses[2].Powered = 1;
  record_->LampTest = 1;
  Step();
  EXPECT_EQ(panel_.BaroWindowText(), "88888");
  EXPECT_EQ(WindowAfterPaint(), "8888");
}

TEST_F(NavPanelTest, InputModeMirrorsTheRecord) {
  ASSERT_TRUE(initialised_);
  EfisControlBlock block{};
  block.Range = 1;
  block.Mode = 6;
  block.PointerSelect[0][0] = 1;
  std::memcpy(record_->EfisControl[0], &block, sizeof block);
  panel_.SetInputMode(true);
  Step();
  EXPECT_EQ(panel_.RangeKnob().GetPosition(), 1);
  EXPECT_EQ(panel_.ModeKnob().GetPosition(), 6);
  panel_.Reset();
  panel_.SetInputMode(false);
  Step();
  EXPECT_EQ(Block().PointerSelect[0][1], 1);  // reset to VOR
  EXPECT_EQ(Block().PointerSelect[0][0], 0);
}
}  // namespace

namespace {
TEST_F(NavPanelTest, AWheelTurnInInHgModeReturnsToStandardInHectopascals) {
  ASSERT_TRUE(initialised_);
  Step();
  Click(BaroHalf(true), MOUSE_RIGHT);
  ASSERT_TRUE(panel_.IsInHgMode());
  Click(BaroHalf(false));
  EXPECT_FALSE(panel_.IsStandard());
  Click(BaroHalf(true), MOUSE_WHEEL_TOWARDS);
  EXPECT_FALSE(panel_.IsInHgMode());
  EXPECT_TRUE(panel_.IsStandard());
  EXPECT_EQ(panel_.GetHpa(), 1013);
  EXPECT_FLOAT_EQ(Block().BaroReference, 1013.25f);
}
}  // namespace
