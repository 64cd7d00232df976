#include "displays/nd/AcSymbol.h"

#include <cmath>

#include "ui/CockpitColours.h"

namespace {
constexpr double kRadPerDegree = 3.14159265358979323846 / 180.0;
constexpr double kTailAngle = 155.0;
}  // namespace

AcSymbol::AcSymbol() : CBaseDisplayItem("%Z% AcSymbol.cpp $Revision: 1.0 $", "%Z% AcSymbol.h $Revision: 1.0 $") {}

void AcSymbol::Layout() {
  const platform::Rect& r = GetItemRect();
  size_ = r.right - r.left;
  tail_ = size_;
  half_ = size_ / 2;
  lineWidth_ = size_ / 4;
}

void AcSymbol::Draw(int x, int y, double heading) {
  CBaseDisplay* display = GetDisplay();
  if (display == nullptr || !std::isfinite(heading)) return;
  const auto at = [&](int r, double degrees) {
    const double t = degrees * kRadPerDegree;
    return platform::Point{x + static_cast<int>(r * std::sin(t)), y - static_cast<int>(r * std::cos(t))};
  };
  const auto stroke = [&](platform::Point a, platform::Point b) {
    const LineCoords line{a.x, a.y, b.x, b.y};
    display->DrawWideLine(&line, lineWidth_, kColourYellow);
  };
  const int arm = size_ + half_;  // one and a half sizes, in integers
  stroke(at(arm, heading), at(-arm, heading));
  stroke(at(arm, heading + 90.0), at(-arm, heading + 90.0));
  stroke(at(tail_, heading + kTailAngle), at(tail_, heading - kTailAngle));
}
