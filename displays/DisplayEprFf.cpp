#include "displays/DisplayEprFf.h"

#include "displays/GaugeDrawing.h"
#include "ui/CockpitColours.h"

namespace {
constexpr float kShownAbove = 1.0f;
}  // namespace

DisplayEprFf::DisplayEprFf()
    : CBaseDisplayItem("%Z% DisplayEprFf.cpp $Revision: 1.0 $", "%Z% DisplayEprFf.h $Revision: 1.0 $") {}

void DisplayEprFf::Layout() {
  PercentToPoint(35, 0, &label_);
  PercentToPoint(94, 10, &unit_);
  PercentToPoint(50, 45, &number_);
}

void DisplayEprFf::Update(float value, int32_t state) {
  CBaseDisplay* display = GetDisplay();
  if (display == nullptr) return;
  gauge::DrawText(*display, label_, "FF", kColourWhite, kTextCentred | kTextFont213);
  gauge::DrawText(*display, unit_, "KG/H", kColourCyan, kTextCentred | kTextFont160);
  if (state == 1) {
    gauge::DrawText(*display, number_, "XX", kColourAmber, kTextCentred | kTextFont160);
    return;
  }
  if (value > kShownAbove) {
    gauge::DrawNumber(*display, number_, value, state, kColourBlack, kTextCentred | kTextFont213);
  }
}
