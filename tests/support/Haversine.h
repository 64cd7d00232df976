#pragma once
// Independent great-circle reference for the tests: the haversine formula on
// a sphere of 6378137 m, worked here rather than taken from the code under test.
#include <cmath>

inline double HaversineMetres(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kRadius = 6378137.0;
  constexpr double kRad = 3.14159265358979323846 / 180.0;
  const double dlat = (lat2 - lat1) * kRad;
  const double dlon = (lon2 - lon1) * kRad;
  const double a = std::sin(dlat / 2) * std::sin(dlat / 2) +
                   std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dlon / 2) * std::sin(dlon / 2);
  return 2.0 * kRadius * std::asin(std::sqrt(a));
}

// The textbook initial great-circle bearing from point 1 to point 2, radians
// clockwise from north (-pi..pi): the direction in which 2 is seen from 1.
inline double InitialBearingRadians(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kRad = 3.14159265358979323846 / 180.0;
  const double p1 = lat1 * kRad, p2 = lat2 * kRad, dl = (lon2 - lon1) * kRad;
  return std::atan2(std::sin(dl) * std::cos(p2), std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
}

// The textbook cross-track distance of point 3 from the great circle from 1
// to 2, metres, positive right of 1->2: the arc sine of the sine of the
// haversine arc from 1 to 3 times the sine of the bearing gap at 1.
inline double CrossTrackMetres(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3) {
  constexpr double kRadius = 6378137.0;
  const double d13 = HaversineMetres(lat1, lon1, lat3, lon3) / kRadius;
  const double gap = InitialBearingRadians(lat1, lon1, lat3, lon3) - InitialBearingRadians(lat1, lon1, lat2, lon2);
  return kRadius * std::asin(std::sin(d13) * std::sin(gap));
}
