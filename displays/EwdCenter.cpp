#include "displays/EwdCenter.h"

#include "displays/GaugeDrawing.h"
#include "ui/CockpitColours.h"

using platform::Point;

namespace {
constexpr double kLegendHeights[] = {10.0, 30.0, 40.0, 48.0, 58.0};  // percent of the page
}  // namespace

EwdCenter::EwdCenter() : CBaseDisplayItem("%Z% EwdCenter.cpp $Revision: 1.0 $", "%Z% EwdCenter.h $Revision: 1.0 $") {}

void EwdCenter::Layout() {
  for (size_t i = 0; i < legends_.size(); ++i) {
    PercentToPoint(50, kLegendHeights[i], &legends_[i]);
    units_[i] = {legends_[i].x, legends_[i].y + ScaleLength(30)};
  }
}

void EwdCenter::Draw() {
  if (GetDisplay() == nullptr) return;
  if (eprStyle_) {
    Label(0, "EPR", nullptr);
    Label(1, "EGT", GetDisplay()->GetMarker(1));  // the degree ring and C
    Label(3, "N1", "%");
    return;
  }
  Label(0, "N1", "%");
  Label(1, "EGT", "C");
  Label(2, "N2", "%");
  Label(3, "FF", "kg/hr");
  SlantedLines(2, 30, 35);
  SlantedLines(3, 30, 35);
}

void EwdCenter::Label(int i, const char* legend, const char* unit) {
  CBaseDisplay& display = *GetDisplay();
  gauge::DrawText(display, legends_[static_cast<size_t>(i)], legend, kColourWhite, kTextCentred | kTextFont213);
  if (unit != nullptr) {
    gauge::DrawText(display, units_[static_cast<size_t>(i)], unit, kColourCyan, kTextCentred | kTextFont160);
  }
}

// A pair of lines either side of a legend, from L(30) beside it outward to L(80).
void EwdCenter::SlantedLines(int i, int nearDrop, int farDrop) {
  const Point c = legends_[static_cast<size_t>(i)];
  const int near = ScaleLength(30), far = ScaleLength(80);
  const int y1 = c.y + ScaleLength(nearDrop), y2 = c.y + ScaleLength(farDrop);
  const LineCoords left{c.x - near, y1, c.x - far, y2};
  const LineCoords right{c.x + near, y1, c.x + far, y2};
  GetDisplay()->DrawLine(&left, GetLineWidth(), kColourWhite);
  GetDisplay()->DrawLine(&right, GetLineWidth(), kColourWhite);
}
