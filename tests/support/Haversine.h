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
