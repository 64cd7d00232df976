// The four annunciators: latched from the light words of the screen image,
// switched off together by CLR until their request rises again.
#include "mcdu/CMcduPanel.h"

namespace {

struct LightText {
  const char* on;
  const char* off;
};

// In light_index order.
constexpr LightText kLightTexts[mcdu_panel::kLights] = {
    {"##MCDU PANEL Top Left Light Requested On", "##MCDU PANEL Top Left Light Requested Off"},
    {"##MCDU PANEL Top Right Light Requested On", "##MCDU PANEL Top Right Light Requested Off"},
    {"##MCDU PANEL Bottom Left Light Requested On", "##MCDU PANEL Bottom Left Light Requested Off"},
    {"##MCDU PANEL Bottom Right Light Requested On", "##MCDU PANEL Bottom Right Light Requested Off"},
};

// The value 3 asks for both lights of a side, so going from 3 to 1 drops only the bottom one.
bool TopRequested(int32_t word) { return word == 1 || word == 3; }
bool BottomRequested(int32_t word) { return word == 2 || word == 3; }

}  // namespace

// Needs screen_ set beforehand. The left word drives the two left lights, the right word the two
// right ones.
void CMcduPanel::UpdateLights() {
  using namespace mcdu_panel;
  const int32_t left = screen_->LeftLights;
  const int32_t right = screen_->RightLights;
  std::array<bool, kLights> conditions{};
  conditions[LIGHT_TOP_LEFT] = TopRequested(left);
  conditions[LIGHT_TOP_RIGHT] = TopRequested(right);
  conditions[LIGHT_BOTTOM_LEFT] = BottomRequested(left);
  conditions[LIGHT_BOTTOM_RIGHT] = BottomRequested(right);

  for (size_t i = 0; i < lights_.size(); ++i) {
    OV_Remember& detector = lightConditions_[i];
    detector.SetBool(conditions[i]);
    // The latch follows the request only when it changes, so a light put out by SwitchAllLightsOff
    // stays dark while its word still asks for it.
    if (detector.HasChanged()) {
      lightStates_[i] = conditions[i];
      log_.Printf("%s", conditions[i] ? kLightTexts[i].on : kLightTexts[i].off);
    }
    lights_[i].UpdateLight(lightStates_[i], false);
  }
}

// Leaves lightConditions_ untouched; resetting the detectors here would make a standing request
// look new and relight the lamp.
void CMcduPanel::SwitchAllLightsOff() {
  for (size_t i = 0; i < lights_.size(); ++i) {
    lightStates_[i] = false;
    lights_[i].UpdateLight(false, false);
  }
}

bool CMcduPanel::IsLightOn(int index) const {
  // Checked before the cast, which would turn a negative index into a huge one. The answer is the
  // latched state, not the current request.
  if (index < 0 || index >= mcdu_panel::kLights) return false;
  return lightStates_[static_cast<size_t>(index)];
}
