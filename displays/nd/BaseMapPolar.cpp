#include <algorithm>
#include <cmath>
#include <numbers>

#include "displays/nd/BaseMap.h"
#include "lib/Units.h"

namespace {
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = std::numbers::pi;
// Offsets are truncated toward zero; a pixel offset this large lies far off
// any screen, so a bound keeps the int conversion defined.
constexpr double kLargestOffset = 1.0e9;
}  // namespace

// CourseAtStart(centre, p) term for term, with the centre's sines and
// cosines taken once: the same operations in the same order give the same
// bearing to the last bit. The map places a point by the direction in which
// it is seen from the centre, the course where the great circle leaves the
// centre, not where it arrives at the point.
double BaseMap::BearingFromCentre(const GeoPosition& p, double sinLatitude, double cosLatitude) const {
  const double dlon = (centre_.longitude - p.longitude) * units::kRadiansPerDegree;
  const double sinDlon = std::sin(dlon), cosDlon = std::cos(dlon);
  const double y = sinDlon * cosLatitude;
  const double x = sinLatitude * trig_.cosLatitude - cosDlon * trig_.sinLatitude * cosLatitude;
  double angle;
  if (x == 0.0) {
    angle = y < 0.0 ? -kPi / 2.0 : kPi / 2.0;
  } else {
    angle = std::atan2(y, x);
  }
  return std::fmod(kPi - angle + kPi, 2.0 * kPi);
}

// GreatCircleDistance(centre, p) term for term, in the same way.
double BaseMap::DistanceFromCentre(const GeoPosition& p, double sinLatitude, double cosLatitude) const {
  if (std::fabs(centre_.latitude - p.latitude) < 1e-7 && std::fabs(centre_.longitude - p.longitude) < 1e-7)
    return 0.0;
  if (centre_.latitude == p.latitude && centre_.longitude == p.longitude) return 0.0;
  const double lon = p.longitude * units::kRadiansPerDegree;
  const double cosine = trig_.cosLatitude * cosLatitude *
                            (trig_.cosLongitude * std::cos(lon) + trig_.sinLongitude * std::sin(lon)) +
                        trig_.sinLatitude * sinLatitude;
  return kEarthRadius * std::acos(std::clamp(cosine, -1.0, 1.0));
}

bool BaseMap::PolarToScreen(PolarPoint& point) const {
  if (!(point.range > 0.0)) return false;
  const GeoPosition position{point.longitude, point.latitude, 0.0};
  const double lat = position.latitude * units::kRadiansPerDegree;
  const double sinLatitude = std::sin(lat), cosLatitude = std::cos(lat);
  const double bearing = BearingFromCentre(position, sinLatitude, cosLatitude);
  const double distance = DistanceFromCentre(position, sinLatitude, cosLatitude);
  const double angle = point.heading * units::kRadiansPerDegree + kHalfPi - bearing;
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
