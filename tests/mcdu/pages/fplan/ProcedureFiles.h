#pragma once
// SID and STAR files for the procedure-page tests, written into the test's
// temporary directory with fixes placed by a sphere destination-point formula
// worked here (radius 6378137 m).
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

struct TestPoint {
  double latitude;
  double longitude;
};

// The sphere on which projections along a course turn metres into arc at
// one nautical mile (1851.60413505 m) per arc minute.
inline constexpr double kArcMinuteSphereRadius = 1851.60413505 * 10800.0 / 3.14159265358979323846;

// The point reached from (latitude, longitude) along the initial course
// after the distance, on a sphere of the radius.
inline TestPoint DestinationPoint(double latitude, double longitude, double courseDegrees, double metres,
                                  double radius = 6378137.0) {
  constexpr double kRad = 3.14159265358979323846 / 180.0;
  const double d = metres / radius;
  const double p1 = latitude * kRad;
  const double l1 = longitude * kRad;
  const double c = courseDegrees * kRad;
  const double p2 = std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(c));
  const double l2 = l1 + std::atan2(std::sin(c) * std::sin(d) * std::cos(p1), std::cos(d) - std::sin(p1) * std::sin(p2));
  return {p2 / kRad, l2 / kRad};
}

// One leg line of a procedure section at a fixed position.
inline std::string LegLine(int number, const char* fix, const TestPoint& p, double course) {
  char line[160];
  std::snprintf(line, sizeof(line), "%d,TF,0,%s,%.6f,%.6f,WPT,,F,%03.0f,,,%.1f,,5.0,,,0\n", number, fix, p.latitude,
                p.longitude, course, course);
  return line;
}

inline std::string WriteTestFile(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream out(path, std::ios::trunc);
  out << text;
  return path;
}
