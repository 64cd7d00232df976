#include "displays/DisplayN3.h"

#include "displays/GaugeDrawing.h"
#include "ui/CockpitColours.h"

namespace {
constexpr float kShownFrom = 2.0f;
constexpr float kStartingUpTo = 36.0f;  // the grey box shows up to this value
}  // namespace

DisplayN3::DisplayN3() : CBaseDisplayItem("%Z% DisplayN3.cpp $Revision: 1.0 $", "%Z% DisplayN3.h $Revision: 1.0 $") {}

void DisplayN3::Layout() {
  PercentToPoint(40, 0, &label_);
  PercentToPoint(80, 0, &unit_);
  PercentToPoint(50, 45, &number_);
  const int left = number_.x - ScaleLength(20);
  const int top = number_.y - ScaleLength(5);
  greyBox_ = {left, top, left + ScaleLength(50), top + ScaleLength(40)};
}

void DisplayN3::UpdateLabelled(float value, int32_t state, const char* label) {
  CBaseDisplay* display = GetDisplay();
  if (display == nullptr) return;
  gauge::DrawText(*display, label_, label, kColourWhite, kTextCentred | kTextFont213);
  gauge::DrawText(*display, unit_, "%", kColourCyan, kTextCentred | kTextFont160);
  if (state == 1) {
    gauge::DrawText(*display, number_, "XX", kColourAmber, kTextCentred | kTextFont160);
    return;
  }
  if (value < kShownFrom) return;
  platform::ColourRef background = kColourBlack;
  if (value <= kStartingUpTo) {
    display->FillRect(&greyBox_, kColourGrey);
    background = kColourGrey;
  }
  gauge::DrawNumber(*display, number_, value, state, background, kTextCentred | kTextFont213 | kNumberTenths);
}
