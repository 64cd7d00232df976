#include "displays/nd/PfdDev.h"

#include <cmath>

#include "lib/EngineeringFunctions.h"
#include "ui/CockpitColours.h"

PfdDev::PfdDev() : CBaseDisplayItem("%Z% PfdDev.cpp $Revision: 1.0 $", "%Z% PfdDev.h $Revision: 1.0 $") {}

void PfdDev::SetScale(double minimum, double maximum, double divisions) {
  divisions_ = Limit(1.0, divisions, 100.0);
  minimum_ = minimum;
  maximum_ = maximum;
  range_ = maximum_ - minimum_;
  step_ = range_ / divisions_;
}

void PfdDev::Layout() {
  laidOut_ = IsVertical();
  if (!laidOut_) return;
  const platform::Rect& r = GetItemRect();
  const int a = ScaleLength(8);
  unit_ = a;
  markInset_ = a;
  const int yc = r.top + (r.bottom - r.top) / 2;
  zeroMark_ = {r.left + markInset_, yc, r.right - markInset_, yc};
  const int height = r.bottom - r.top;
  const int q = height / 4;
  const int xd = r.left + 2 * a;
  int i = 0;
  for (const int k : {-2, -1, 1, 2}) {
    const int y = yc + k * q;
    dots_[static_cast<size_t>(i++)] = {xd - a, y - a, xd + a, y + a};
  }
  // An empty range would put the pointer nowhere: it stays at the zero mark.
  pixelsPerUnit_ = range_ != 0.0 && std::isfinite(range_) ? height / range_ : 0.0;
  baselineAcross_ = xd;
  baselineAlong_ = yc;
}

void PfdDev::Draw(double value, bool showPointer) {
  CBaseDisplay* display = GetDisplay();
  if (display == nullptr || !laidOut_) return;
  for (const platform::Rect& dot : dots_) display->DrawEllipse(&dot, 1, kColourWhite);
  display->DrawLine(&zeroMark_, ScaleLength(10), kColourYellow);
  if (!showPointer || std::isnan(value)) return;
  const double v = Limit(minimum_, value, maximum_);
  const int y = static_cast<int>(v * pixelsPerUnit_) + baselineAlong_;
  const int x = baselineAcross_, a = unit_;
  const platform::Point top{x, y - 3 * a}, left{x - 2 * a, y}, bottom{x, y + 3 * a}, right{x + 2 * a, y};
  pointer_ = {LineCoords{top.x, top.y, left.x, left.y}, LineCoords{left.x, left.y, bottom.x, bottom.y},
              LineCoords{bottom.x, bottom.y, right.x, right.y}, LineCoords{right.x, right.y, top.x, top.y}};
  const bool below = value < minimum_, above = value > maximum_;
  for (size_t i = 0; i < pointer_.size(); ++i) {
    // Beyond the end only the half towards it: the lower half past the
    // maximum, the upper half past the minimum.
    const bool lower = i == 1 || i == 2;
    if ((above && !lower) || (below && lower)) continue;
    display->DrawWideLine(&pointer_[i], 2, kColourMagenta);
  }
}
