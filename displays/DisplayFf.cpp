#include "displays/DisplayFf.h"

#include "displays/GaugeDrawing.h"
#include "ui/CockpitColours.h"

DisplayFf::DisplayFf() : CBaseDisplayItem("%Z% DisplayFf.cpp $Revision: 1.0 $", "%Z% DisplayFf.h $Revision: 1.0 $") {}

void DisplayFf::Layout() { PercentToPoint(50, 0, &number_); }

void DisplayFf::Update(float value, int32_t state) {
  CBaseDisplay* display = GetDisplay();
  if (display == nullptr || state == 1) return;
  gauge::DrawNumber(*display, number_, value, state, kColourBlack, kTextCentred | kTextFont213);
}
