#include <cmath>

#include "displays/nd/BaseMap.h"

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kHalfPi = 1.5707963267948966;
// Offsets are truncated toward zero; a pixel offset this large lies far off
// any screen, so a bound keeps the int conversion defined.
constexpr double kLargestOffset = 1.0e9;
}  // namespace

bool BaseMap::PolarToScreen(PolarPoint& point) const {
  if (!(point.range > 0.0)) return false;
  const GeoPosition position{point.longitude, point.latitude, 0.0};
  const double bearing = CourseBetween(centre_, position);
  const double distance = GreatCircleDistance(centre_, position);
  const double angle = point.heading * kRadiansPerDegree + kHalfPi - bearing;
  const double dx = std::cos(angle) * distance;
  const double dy = std::sin(angle) * distance;
  const double metresPerPixel = point.range / rangePixels_;
  const double px = dx / metresPerPixel;
  const double py = dy / metresPerPixel;
  if (!std::isfinite(px) || !std::isfinite(py)) return false;
  point.x = screenX_ + static_cast<int32_t>(std::fmax(-kLargestOffset, std::fmin(kLargestOffset, px)));
  point.y = screenY_ - static_cast<int32_t>(std::fmax(-kLargestOffset, std::fmin(kLargestOffset, py)));
  return true;
}
