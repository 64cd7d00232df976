#include "displays/DisplayN2.h"

#include "displays/GaugeDrawing.h"
#include "ui/CockpitColours.h"

namespace {
constexpr float kShownFrom = 2.0f;
constexpr float kStartingUpTo = 36.0f;  // the grey box shows up to this value
}  // namespace

DisplayN2::DisplayN2() : CBaseDisplayItem("%Z% DisplayN2.cpp $Revision: 1.0 $", "%Z% DisplayN2.h $Revision: 1.0 $") {}

void DisplayN2::Layout() {
  PercentToPoint(50, 0, &number_);
  const platform::Rect& r = GetItemRect();
  greyBox_ = {r.left, r.top, r.right, r.top + ScaleLength(35)};
}

void DisplayN2::Update(float value, int32_t state) {
  CBaseDisplay* display = GetDisplay();
  if (display == nullptr || value < kShownFrom || state == 1) return;
  platform::ColourRef background = kColourBlack;
  if (value <= kStartingUpTo) {
    display->FillRect(&greyBox_, kColourGrey);
    background = kColourGrey;
  }
  gauge::DrawNumber(*display, number_, value, state, background, kTextCentred | kTextFont213 | kNumberTenths);
}
